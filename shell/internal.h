// Shared between the files of the game shell.
#pragma once

#include <string>

namespace shell {

// The exit handler's end: text mode, cleared screen, bell, `line`, exit code 0.
[[noreturn]] void exitWithLine(const std::string& cp437Line);

// Graphics start-up for gameState.cardCode; ends the program on failure.
void initGraphics();

}  // namespace shell
