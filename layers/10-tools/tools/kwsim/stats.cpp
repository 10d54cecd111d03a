// kwsim's figures: quantiles and the summary of a set of games.
#include <algorithm>
#include <cmath>

#include "tools/kwsim/kwsim.h"

namespace kwsim {

// Condenses the outcomes of many games into one summary row. A single pass collects the rounds,
// net worths and index ratios into lists and counts the rest, then the lists go through the
// quantile function and the counts are divided by games or players. The quantile function sorts
// its own copy, so one list can serve several quantiles in any order.
double quantile(std::vector<double> values, double q) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    q = std::clamp(q, 0.0, 1.0);
    // For 10, 20, 30, 40 and q = 0.9 the position is 2.7, so the result lies 0.7 of the way from
    // 30 to 40, which is 37.
    double position = q * static_cast<double>(values.size() - 1);
    size_t below = static_cast<size_t>(std::floor(position));
    // At q = 1 the position is the last index, and without this limit the upper neighbour would
    // lie past the end.
    size_t above = std::min(below + 1, values.size() - 1);
    double t = position - static_cast<double>(below);
    return values[below] + (values[above] - values[below]) * t;
}

Summary summarize(Strategy strategy, int rounds, const std::vector<GameOutcome>& games) {
    Summary s;
    s.strategy = strategy;
    s.rounds = rounds;
    s.games = static_cast<int>(games.size());
    std::vector<double> millionRounds, eliminationRounds, worths, index;
    int players = 0, crashes = 0, gamesWithElimination = 0;
    double cuts = 0, splits = 0;
    for (const GameOutcome& g : games) {
        if (g.millionaire) {
            millionRounds.push_back(g.millionaireRound);
        }
        crashes += g.crash ? 1 : 0;
        index.push_back(g.indexRatio);
        cuts += g.cuts;
        splits += g.splits;
        // Adds 1 per game however many of its players were eliminated, unlike the list of rounds
        // below, which gets one entry per eliminated player.
        gamesWithElimination += std::any_of(g.players.begin(), g.players.end(),
                                            [](const PlayerOutcome& p) { return p.eliminated; });
        for (const PlayerOutcome& p : g.players) {
            ++players;
            worths.push_back(p.netWorth);
            if (p.eliminated) {
                eliminationRounds.push_back(p.eliminatedRound);
            }
        }
    }
    // Avoids dividing by zero; strategy and rounds are set, and the figures keep their defaults.
    if (s.games == 0) {
        return s;
    }
    s.millionaireShare = static_cast<double>(millionRounds.size()) / s.games;
    s.millionaireMedianRound = quantile(millionRounds, 0.5);
    // With 200 games of 4 players, 40 eliminations give 40 / 800 = 0.05. The median rounds cover
    // only the games or players that had the event.
    s.eliminationShare = players > 0 ? static_cast<double>(eliminationRounds.size()) / players : 0;
    s.eliminationGameShare = static_cast<double>(gamesWithElimination) / s.games;
    s.eliminationMedianRound = quantile(eliminationRounds, 0.5);
    // The 0-quantile is the smallest value, a whole round number, so the cast loses nothing.
    s.firstEliminationRound =
        eliminationRounds.empty() ? 0 : static_cast<int>(quantile(eliminationRounds, 0.0));
    s.crashShare = static_cast<double>(crashes) / s.games;
    s.netWorthMedian = quantile(worths, 0.5);
    s.netWorthP10 = quantile(worths, 0.1);
    s.netWorthP90 = quantile(worths, 0.9);
    s.indexMedian = quantile(index, 0.5);
    s.indexP5 = quantile(index, 0.05);
    s.indexP95 = quantile(index, 0.95);
    s.cutsPerGame = cuts / s.games;
    s.splitsPerGame = splits / s.games;
    return s;
}

}  // namespace kwsim
