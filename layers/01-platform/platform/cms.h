// The sound card's resident music driver, our own: it plays MB.CMS pieces (several square-wave
// and noise voices with simple envelopes) through the backend's audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cms {

// ---- The piece format MB.CMS (little-endian) ----
// 0  "KWMB"  magic
// 4  u8      format version (1)
// 5  u8      voice count V (1..MaxVoices)
// 6  u16     milliseconds per step
// 8  u16     note count N
// 10 V voice records of 9 bytes: wave u8 (0 square, 1 noise), volume u8 (0..15),
//            attack u16 ms, decay u16 ms, sustain u8 (0..15, level of the peak volume),
//            release u16 ms
// .. N note records of 6 bytes, sorted by start: start u16 (steps), length u16 (steps),
//            voice u8 (0..V-1), note u8 (semitones, 69 = A4 = 440 Hz; noise: its clock)
constexpr int MaxVoices = 6;
constexpr size_t HeaderSize = 10;
constexpr size_t VoiceSize = 9;
constexpr size_t NoteSize = 6;

enum Wave : uint8_t { Square = 0, Noise = 1 };

struct Voice {
    uint8_t wave = Square;
    uint8_t volume = 15;
    uint16_t attackMs = 0;
    uint16_t decayMs = 0;
    uint8_t sustain = 15;
    uint16_t releaseMs = 0;
};

struct Note {
    uint16_t start = 0;   // steps
    uint16_t length = 0;  // steps
    uint8_t voice = 0;
    uint8_t note = 69;
};

struct Piece {
    uint16_t stepMs = 100;
    std::vector<Voice> voices;
    std::vector<Note> notes;
};

// Reads a piece from the driver's music memory (at most `size` bytes are looked at). False with
// a reason when the bytes are no piece this driver can play.
bool parsePiece(const uint8_t* data, size_t size, Piece& piece, std::string& error);
std::vector<uint8_t> encodePiece(const Piece& piece);
// Length of the piece until its last note has faded out.
uint32_t durationMs(const Piece& piece);
double noteHz(uint8_t note);
// Loudness 0..1 of a note of the voice that sounds for lengthMs, t ms after its start: attack
// to full volume, decay to the sustain level, release after the note's end.
double envelope(const Voice& voice, uint32_t lengthMs, double tMs);

// ---- The driver ----

// How a backend plays pieces: set by the window backend when its audio works and sound is on,
// or by the headless backend on request (--cms); absent otherwise.
struct Output {
    bool (*start)(const Piece& piece);  // false: cannot play it
    uint32_t (*playedMs)();             // how far the piece has come
    void (*stop)();
};
void setOutput(const Output* output);
// Plays pieces on the virtual clock and writes each note into the sound log through `logLine`
// ("start_ms hz length_ms cmsN"); for headless runs.
void useVirtualOutput(void (*logLine)(const std::string& line));

// True when the driver is resident (an output is set).
bool detectDriver();
// Starts playing the piece in the driver's music memory (at most 65536 bytes); false when the
// driver rejects it (no piece, or no driver). The busy word is then non-zero until it ends.
bool startMusic(const uint8_t* memory, size_t size);
// The driver's busy word: non-zero while the piece plays.
uint16_t busyWord();
// Stops the piece and releases the card.
void stopMusic();

}  // namespace cms
