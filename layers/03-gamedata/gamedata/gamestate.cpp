// The one process-wide GameState.
#include "gamedata/gamestate.h"

GameState gameState;
