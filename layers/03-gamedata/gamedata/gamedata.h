// Game data: the 6-byte real, number text rules, the game records' bytes and the four game files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace gamedata {

// ---- Real48: the 6-byte real of every money value, rate and price in the game files ----

constexpr int real48Size = 6;
using Real48Bytes = std::array<uint8_t, real48Size>;

// Reads a stored 6-byte real (byte 0 first). Exponent byte 0 is 0.0 whatever the other bytes.
double real48ToDouble(const uint8_t* bytes);
// Writes a double as a 6-byte real: 39 fraction bits rounded to nearest (ties to even), zero and
// minus zero as six zero bytes, magnitudes below the smallest real as zero, above the largest
// (and infinities) as the largest real of that sign, NaN as zero.
void doubleToReal48(double value, uint8_t* bytes);
Real48Bytes toReal48(double value);

// ---- Numbers and their texts: the rules every screen formats and reads with ----

// Nearest whole number; an exact half rounds away from zero. Saturates at the 32-bit range
// (NaN gives 0).
int32_t roundToLong(double x);
// Whole part towards zero, saturating like roundToLong.
int32_t truncToLong(double x);

// Fixed-point text with exactly `decimals` digits after a "." (no point for 0), rounded half away
// from zero on the value's 12 significant decimal digits (1.005 -> "1.01"), a leading "-" for
// negative values (minus zero prints as zero), right-aligned with blanks to `width`. A longer
// text is not cut. Negative decimals count as 0.
std::string formatReal(double x, int width, int decimals);
// Decimal text of a whole number right-aligned with blanks to `width`; never cut.
std::string formatInt(int64_t n, int width);

// Reads a real: leading blanks skipped, optional sign, digits with an optional "." and fraction
// (at least one digit), optional exponent "E"/"e" with optional sign and digits; the whole text
// must be consumed. errorPos is 0 on success, otherwise the 1-based index of the first character
// not accepted (text length + 1 when the text ends too early), and the value is 0.
double parseNumber(const std::string& text, int& errorPos);
// Reads a 16-bit integer the same way (optional sign and digits only). A value outside
// -32768..32767 is an error at the digit that leaves the range.
int16_t parseInt(const std::string& text, int& errorPos);

// A formatted text stored into a text field of `fieldLength` characters: the excess at the end
// is dropped ("12345678.90" in a 10-character field is "12345678.9").
std::string cutToField(const std::string& text, int fieldLength);

// ---- Record bytes (explicit little-endian, no struct packing) ----

constexpr int holdingEntrySize = 27;
constexpr int playerRecordSize = 1452;
constexpr int shareRecordSize = 29;
constexpr int gameControlSize = 40;

// Decoding never reads past the record; a text length byte above its field is clamped to it.
void encodeHolding(const HoldingEntry& entry, uint8_t* bytes);
HoldingEntry decodeHolding(const uint8_t* bytes);
void encodePlayer(const PlayerRecord& player, uint8_t* bytes);
PlayerRecord decodePlayer(const uint8_t* bytes);
void encodeShare(const ShareRecord& share, uint8_t* bytes);
ShareRecord decodeShare(const uint8_t* bytes);
void encodeControl(const GameControl& control, uint8_t* bytes);
GameControl decodeControl(const uint8_t* bytes);

// The GameControl values of gameState as one record, and back.
GameControl currentControl();
void applyControl(const GameControl& control);

// A fresh player record as a new game writes it: all numbers 0, every cutLoss 1.0, outOfPlay 1.
PlayerRecord newPlayerRecord(const std::string& name);

// ---- Built-in tables ----

struct SectorEntry {
    std::string name;  // padded with blanks to 18 characters
    uint8_t firstShare;
    uint8_t lastShare;
};
constexpr int sectorCount = 8;
// Indexed by sector number 1..8; entry 0 is empty.
extern const std::array<SectorEntry, sectorCount + 1> sectorTable;
// The sector (1..8) of a share number 1..50; 0 for other numbers.
int sectorOfShare(int share);

constexpr int fundBasketSize = 20;
// The 20 share numbers whose prices the investment fund follows, in summing order.
extern const std::array<uint8_t, fundBasketSize> fundBasket;

// ---- The game files on gameState.programDrive ----
// Fatal errors end the program through fatal::ioError.

extern const char* const playerFileName;       // "SPIELER.DAT"
extern const char* const controlFileName;      // "STEUERNG.DAT"
extern const char* const startSharesFileName;  // "AKTIERUN.DAT"
extern const char* const sharesFileName;       // "AKTIEN-1.DAT"

// New game (player data entry): SPIELER.DAT with a new record per player 1..playerCount, named
// from gameState.players[i].name; the in-memory records become the new ones too. Fatal.
void createPlayerFile();
// The control values of a new game: round 0, the market's starting prices and references.
GameControl newGameControl(uint8_t playerCount, uint8_t roundCount);
// New game: STEUERNG.DAT with playerCount and roundCount from memory and the new-game values,
// which gameState takes over as well. Fatal.
void createControlFile();
// Game start and entry test: players 1..playerCount from SPIELER.DAT. A failed open or a short
// file is fatal.
void loadPlayers();
// Resume dialogue and game start (after finishInterruptedSave). Returns 0 when loaded; otherwise
// the open's IO result and nothing changed. A file shorter than one record (or naming more than 4
// players) is fatal.
int loadControl();
// Entry test and saveGame: players 1..playerCount over the start of SPIELER.DAT (a longer tail
// stays). Returns the open's IO result (0 = written) without writing when the file cannot be
// opened; writes are fatal, and so is a write-protected disk (as its first write would be).
int savePlayers();
// saveGame: the control values into STEUERNG.DAT; as savePlayers.
int saveControl();
// New game: shares 1, 2, ... (at most 50) from AKTIERUN.DAT; the others stay as they are. Fatal.
void loadStartShares();
// New game and saveGame: AKTIEN-1.DAT with shares 1..50. Fatal.
void saveShares();
// Game start: as loadStartShares from AKTIEN-1.DAT; each share read puts its price into
// priceHistory[share][1]. Fatal.
void loadShares();
// The three exits of the round loop that save: savePlayers, saveControl, saveShares. Any
// failure, the opens' included, is fatal (a save must never be lost silently). The three files
// are written complete beside the old ones, marked, and then put in place.
void saveGame();
// A save cut off (a killed program) after its mark and before all three files were in place is
// finished: every complete new file takes its place. loadControl does this first, so the three
// game files always come from one save.
void finishInterruptedSave();

}  // namespace gamedata
