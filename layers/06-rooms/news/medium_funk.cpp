// The radio: Morse signals at 2000 Hz before every third byte while the message is written.
#include <array>

#include "news/internal.h"
#include "screens/screens.h"

namespace news {

namespace {

// What the radio taps: "BOERSENFUNK KURSE", letter by letter.
constexpr const char morseCode[] = "-... --- . .-. ... . -. ..-. ..- -. -.- -.- ..- .-. ... .";

constexpr uint32_t dot = 60;
constexpr uint32_t dash = 220;
constexpr uint32_t signalGap = 30;   // between the signals of one letter
constexpr uint32_t letterGap = 110;  // after the last signal of a letter

struct Signal {
    uint32_t tone;
    uint32_t gap;
};

constexpr bool isSignal(char c) {
    return c == '.' || c == '-';
}

constexpr int countSignals() {
    int n = 0;
    for (char c : morseCode) {
        n += isSignal(c) ? 1 : 0;
    }
    return n;
}

constexpr int signalCount = countSignals();

constexpr std::array<Signal, signalCount> buildMorseTable() {
    std::array<Signal, signalCount> table{};
    int k = 0;
    for (size_t i = 0; morseCode[i] != '\0'; ++i) {
        if (isSignal(morseCode[i])) {
            bool lastOfLetter = !isSignal(morseCode[i + 1]);
            table[static_cast<size_t>(k++)] = {morseCode[i] == '.' ? dot : dash,
                                               lastOfLetter ? letterGap : signalGap};
        }
    }
    return table;
}

// Tone and gap, alternating, in milliseconds.
constexpr std::array<Signal, signalCount> morseTable = buildMorseTable();

// Signals sound before byte positions 0, 3, ... 114: the CGA/Hercules layout, which starts at 1,
// plays 38 of them, the EGA/VGA layout 39.
constexpr int lastSignalPosition = 116;
static_assert(signalCount >= 39, "the table covers every signal position");

void place(const Walk& w, int& x, int& y) {
    x = 90 + 8 * w.column;
    y = 24 + 9 * w.line;
}

// The gap is waited also with the sound off, so the message keeps its pace.
void beforeByte(Walk& w, int j) {
    if (j % 3 != 0 || j > lastSignalPosition) {
        return;
    }
    const Signal& s = morseTable[static_cast<size_t>(w.signal++)];
    screens::beep(2000, s.tone);
    pause(s.gap);
}

}  // namespace

const Medium funkMedium = {
    "FUNK", 0, 0, {true, true}, place, beforeByte, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace news
