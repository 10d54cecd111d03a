// The process-wide game state: start-up fields, game records and counters, news state.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The two graphics layouts of every game screen.
enum class GraphicsVariant { CgaHercules, EgaVga };

// Numbering: players 1..4, shares 1..50, history entries 1..10, news messages 1..131. The arrays
// below are indexed by those numbers directly; their entry 0 is unused.
constexpr int maxPlayers = 4;
constexpr int shareCount = 50;
constexpr int historyLength = 10;
constexpr int newsCount = 131;

// One share in a player's depot (27 bytes in SPIELER.DAT).
struct HoldingEntry {
    int32_t quantity = 0;
    int32_t buyPrice = 0;    // share price at the last purchase; halved by a split
    double gainTotal = 0.0;  // gains from sales of this share
    double lossTotal = 0.0;  // losses from sales of this share
    uint8_t buyRound = 0;    // round of the last purchase (speculation period)
    double cutLoss = 1.0;    // book loss left by a capital cut; a new record holds 1.0
};

// One player (1452 bytes in SPIELER.DAT). Texts are CP437 bytes.
struct PlayerRecord {
    std::string name;  // at most 10 characters
    double cash = 0.0;
    double startCapital = 0.0;
    double credit = 0.0;
    double savings = 0.0;
    double savingsWithdrawn = 0.0;
    uint8_t savingsPeriodStart = 0;
    uint8_t federalBondsPeriodStart = 0;
    uint8_t depositPeriodStart = 0;
    double fixedDeposit = 0.0;
    double depositWithdrawn = 0.0;
    uint16_t dollars = 0;
    double dollarBuyRate = 0.0;
    uint16_t goldOunces = 0;
    double goldBuyPrice = 0.0;
    double federalBonds = 0.0;
    double federalBondsWithdrawn = 0.0;
    double fundBuyPrice = 0.0;
    int16_t fundUnits = 0;
    int16_t securities = 0;
    double dividends = 0.0;
    uint8_t testScore = 0;
    std::array<HoldingEntry, shareCount + 1> holdings{};  // by share number 1..50
    uint8_t outOfPlay = 0;  // 1: takes no turns (test pending or eliminated)
};

// One share (29 bytes in AKTIERUN.DAT and AKTIEN-1.DAT).
struct ShareRecord {
    std::string shareName;  // at most 26 characters
    int16_t price = 0;      // whole DM
};

// The single record of STEUERNG.DAT (40 bytes). In gameState its values are separate fields.
struct GameControl {
    uint8_t playerCount = 0;
    uint8_t roundCount = 0;
    uint8_t currentRound = 0;  // last round begun; 101 marks a game that ended normally
    uint8_t lastPlayer = 0;    // the game continues after this player
    double goldPrice = 0.0;
    double dollarRate = 0.0;
    double securitiesPrice = 0.0;
    double fundBasketSum = 0.0;
    double fundPrice = 0.0;
    double indexSum = 0.0;
};

// A record of the news index MELDUNG.DAT (139 bytes); read and shown by the news subsystem.
struct NewsMessage {
    uint16_t textOffset = 0;  // 0-based offset into newsText
    uint16_t textLength = 0;
    uint8_t medium = 0;   // 1..6
    std::string effects;  // run of 9-character effect codes, at most 120 characters
    std::string topics;   // two-digit topic numbers, at most 12 characters
};

struct GameState {
    // Start-up (filled from the command line).
    std::string programDrive;  // e.g. "C:"
    std::string pictureDrive;
    bool hardDiskInstall = false;
    bool singleDiskInstall = false;
    int16_t cardCode = 0;  // 1 CGA, 3 EGA/VGA, 7 Hercules, 0 none
    int16_t graphMode = 0;
    uint8_t activePage = 0;
    bool soundOn = true;
    std::vector<uint8_t> newsText;  // MELDUNG.TXT

    // The game records (SPIELER.DAT, AKTIEN-1.DAT), by number; entry 0 unused.
    std::array<PlayerRecord, maxPlayers + 1> players{};
    std::array<ShareRecord, shareCount + 1> shares{};

    // The GameControl values (STEUERNG.DAT).
    uint8_t playerCount = 0;
    uint8_t roundCount = 0;
    uint8_t currentRound = 0;
    uint8_t lastPlayer = 0;
    double goldPrice = 0.0;        // dollars per ounce
    double dollarRate = 0.0;       // DM per dollar
    double securitiesPrice = 0.0;  // DM per securities unit
    double fundBasketSum = 0.0;    // fund-basket price sum at the last fund update
    double fundPrice = 0.0;        // DM per fund unit
    double indexSum = 0.0;         // sum of all share prices at the last index report

    // Round loop and valuation (kept in memory only).
    uint8_t currentPlayer = 0;
    // priceHistory[share][entry], share 1..50, entry 1..historyCount.
    std::array<std::array<int16_t, historyLength + 1>, shareCount + 1> priceHistory{};
    int historyCount = 0;
    std::array<double, maxPlayers + 1> worth{};       // by player
    std::array<double, maxPlayers + 1> shareValue{};  // by player
    double federalBondRate = 0.0;                     // percent per round; 0.1 at every game start
    bool millionaireReached = false;
    bool gameOver = false;

    // News state.
    NewsMessage currentNews;
    std::array<bool, newsCount + 1> usedNews{};  // by message number 1..131
    bool tradingAllowed = true;
};

extern GameState gameState;

inline GraphicsVariant graphicsVariant() {
    return gameState.cardCode == 3 ? GraphicsVariant::EgaVga : GraphicsVariant::CgaHercules;
}

// The players of the game, 1..playersInGame(): playerCount, never more than the table holds.
inline int playersInGame() {
    return std::min<int>(gameState.playerCount, maxPlayers);
}

// The market value of a player's shares: quantity x today's price over shares 1..50.
inline double sharesValue(const PlayerRecord& player) {
    double total = 0.0;
    for (int s = 1; s <= shareCount; ++s) {
        total += static_cast<double>(player.holdings[s].quantity) * gameState.shares[s].price;
    }
    return total;
}
