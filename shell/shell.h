// Game shell: start-up and main menu, exit handler, the services of all graphic screens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/gamestate.h"

namespace shell {

// The program: DOS parameters after the platform options. Returns the exit code.
int runMain(const std::vector<std::string>& dosArgs);

// The exit handler: ends the program with the German message of a fatal IO result
// (101 disk full, 150 write-protected, anything else unknown), exit code 0.
[[noreturn]] void fatalIoError(int ioResult);

// Opens the file for reading with errors suppressed; true when that worked.
bool fileExists(const std::string& path);
// Beep (3600 Hz, 40 ms) and wait for character 13 (text-mode disk prompts).
void waitForReturn();

// Services of the graphic screens.
struct KeyScan {
    uint8_t ch;    // character code, 0 for function and cursor keys
    uint8_t scan;  // PC scan code: the screens decide by it
};
// Waits for a key; Ctrl+F1 toggles soundOn and is returned all the same.
KeyScan readKeyScan();
// Reads keys until the Return key (scan code 28).
void waitForReturnKey();
// Discards the keys waiting in the keyboard buffer (before questions).
void flushKeyboard();
// A tone of hz for ms, then silence; nothing and no delay while soundOn is off.
void beep(uint32_t hz, uint32_t ms);
// Writes text to the console while soundOn is on (callers pass the bell character).
void bellText(const std::string& text);
// Draws a CP437 text in the current colour, centred on the 640-pixel line at y.
void centerText(const std::string& cp437, int y);
// The system-message strip over rows 0-35: black band, frames and heading in colour 1 / 4.
// Afterwards the current colour is the strip's.
void blueMessageStrip();
void redMessageStrip();
// With scroll set, first moves the whole screen down by 32 pixel rows, then the red strip.
void redMessageStripScrolled(bool scroll);
// The credits screen; the caller waits for Return.
void showCredits(GraphicsVariant variant);

// The game behind main-menu key "1": offers a saved game or starts a new one.
void resumeOrNewGame(GraphicsVariant variant);

}  // namespace shell
