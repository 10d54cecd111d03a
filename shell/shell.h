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
    uint8_t ch;
    uint8_t scan;
};
KeyScan readKeyScan();  // waits; Ctrl+F1 toggles soundOn and is returned all the same
void waitForReturnKey();
void flushKeyboard();
void beep(uint32_t hz, uint32_t ms);
void bellText(const std::string& text);
void centerText(const std::string& cp437, int y);
void blueMessageStrip();
void redMessageStrip();
void redMessageStripScrolled(bool scroll);
void showCredits(GraphicsVariant variant);

// The game behind main-menu key "1": offers a saved game or starts a new one.
void resumeOrNewGame(GraphicsVariant variant);

}  // namespace shell
