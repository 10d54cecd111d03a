// kwsim's strategies as the game loop calls them.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "tools/kwsim/kwsim.h"

namespace kwsim {

// What a strategy keeps between turns.
struct StrategyState {
    std::mt19937_64 rng;  // the strategy's own decisions, apart from the market's draws
    std::array<bool, maxPlayers + 1> invested{};  // hold: the spread has been bought
};

// Starts the strategy for a new game.
void startStrategy(StrategyState& state, uint64_t seed);
// The player's step under gameState.currentNews, before it takes effect: true when the player
// went to the trading screen, which ends the turn as it does in the game.
bool playNewsItem(Strategy strategy, StrategyState& state, int player);

// What gameState.currentNews will do to a holding of each share (entry s: value afterwards over
// value before, 1 for an unchanged share), found by running the game's effects, cuts and
// splits on the market and putting everything back.
using Outlook = std::array<double, shareCount + 1>;
Outlook newsOutlook(int player);

}  // namespace kwsim
