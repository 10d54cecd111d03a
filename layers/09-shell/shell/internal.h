// Shared between the files of the game shell.
#pragma once

namespace shell {

// Graphics start-up for gameState.cardCode; ends the program on failure.
void initGraphics();

}  // namespace shell
