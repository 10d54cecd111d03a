// The BIOS keyboard buffer: keys as (character, scan code) with PC XT scan codes.
#pragma once

#include <cstdint>

namespace keyboard {

// Scan codes the programs compare (the key's place on a PC keyboard).
enum Scan : uint8_t {
    ScanEsc = 1,
    Scan1 = 2,  // the digits 1..9: 2..10
    Scan2 = 3,
    Scan0 = 11,
    ScanBackspace = 14,
    ScanTab = 15,
    ScanE = 18,
    ScanI = 23,
    ScanP = 25,
    ScanReturn = 28,
    ScanA = 30,
    ScanD = 32,
    ScanF = 33,
    ScanG = 34,
    ScanH = 35,
    ScanC = 46,
    ScanB = 48,
    ScanF1 = 59,
    ScanF2 = 60,
    ScanF6 = 64,
    ScanF7 = 65,
    ScanF8 = 66,
    ScanF9 = 67,
    ScanF10 = 68,
    ScanHome = 71,
    ScanUp = 72,
    ScanPgUp = 73,
    ScanLeft = 75,
    ScanRight = 77,
    ScanEnd = 79,
    ScanDown = 80,
    ScanPgDn = 81,
    ScanIns = 82,
    ScanDel = 83,
    ScanShiftF1 = 84,  // Shift+F1..F10: 84..93
    ScanShiftF10 = 93,
    ScanCtrlF1 = 94,  // Ctrl+F1..F10: 94..103
    ScanAltF1 = 104,  // Alt+F1..F10: 104..113
};

struct Key {
    uint8_t ch;    // CP437 character, 0 for keys without one
    uint8_t scan;  // scan code
};

// Wait for the next key (the backend pumps host events and presents the screen meanwhile).
Key readKey();
// True when a key is waiting; lets the host breathe instead of spinning.
bool keyPressed();
// Empty the buffer (only keys already in it).
void flush();

// Backends put keys in. The buffer holds 15 keys like the BIOS; more are dropped.
void push(Key key);
bool bufferEmpty();
void reset();

// Called once for each key when the program first sees it (read, or reported by keyPressed);
// keys that flush empties before that are never reported. The window's --record uses it.
void setSeenHandler(void (*handler)(Key key));

}  // namespace keyboard
