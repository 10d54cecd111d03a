// The rules of the round loop that draw nothing: the turn order and the round-start updates.
// Shared by the round loop and the tools and tests that run the rules without screens.
#pragma once

#include "gamedata/gamestate.h"

namespace market {

// The updates at the start of every round after round 0, in this order: market drift,
// securities growth and their payout every 30 rounds, the federal-bond rate, credit interest
// every tenth round (a deficit moves into the credit by the layout's rule), interest on the
// savings book, the fixed deposit and the federal bonds. Works on gameState; draws nothing.
void roundStartUpdates(GraphicsVariant variant);

// Moves the turn to the next player of gameState; after the last player a new round begins
// and gets its updates. Then renews the savings period of the player whose turn it is when it
// is more than four rounds old. Returns true when a new round began.
bool advanceTurn(GraphicsVariant variant);

}  // namespace market
