// The program's top: start-up, main menu and the resume dialogue.
#pragma once

#include <string>
#include <vector>

#include "gamedata/gamestate.h"

namespace shell {

// The program: DOS parameters after the platform options. Returns the exit code.
int runMain(const std::vector<std::string>& dosArgs);

// Opens the file for reading with errors suppressed; true when that worked.
bool fileExists(const std::string& path);
// Beep (3600 Hz, 40 ms) and wait for character 13 (text-mode disk prompts).
void waitForReturn();

// The game behind main-menu key "1": offers a saved game or starts a new one.
void resumeOrNewGame(GraphicsVariant variant);

}  // namespace shell
