// Rounds and market: game start, the round loop, effects and drift, boards and valuation.
#pragma once

#include "gamedata/gamestate.h"

namespace market {

// The resume dialogue's hand-over after a new game or a resumption: loads the game files and
// runs the rounds until the game ends; returns to the main menu.
void startGame(GraphicsVariant variant);

}  // namespace market
