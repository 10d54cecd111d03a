// Pre-game: player data entry and the entry test that sets each player's starting cash.
#pragma once

#include "gamedata/gamestate.h"

namespace pregame {

// New game (resume dialogue): players, names and rounds on the PLAYDATA screen; writes the new
// game files.
void enterPlayerData(GraphicsVariant variant);

// After enterPlayerData, and on resuming a game in which a player's outOfPlay is set: the timed
// quiz; grants the starting cash and clears outOfPlay. Reads and writes SPIELER.DAT.
void runEntryTest(GraphicsVariant variant);

}  // namespace pregame
