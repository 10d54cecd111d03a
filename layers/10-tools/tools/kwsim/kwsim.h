// kwsim: many seeded games without screens through the game's own rules, one strategy per game,
// and the balance figures of each strategy and game length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/gamestate.h"

namespace kwsim {

// The strategies a game can be played with; every player of a game plays the same one.
// TaxFree is Skilled selling in lots small enough to escape the speculation tax.
enum class Strategy { Cash, Hold, Random, Securities, Skilled, TaxFree };
constexpr int strategyCount = 6;
// "cash", "hold", "random", "securities", "skilled", "taxfree".
const char* strategyName(Strategy strategy);
// False for a name that is none of the above.
bool strategyFromName(const std::string& name, Strategy& strategy);

struct Options {
    int games = 200;                  // per strategy and game length
    std::vector<int> rounds = {100};  // game lengths (roundCount), 1..250
    int players = 4;                  // 1..4
    uint32_t seed = 1;
    std::vector<Strategy> strategies;  // empty: all
    std::string contentDir;            // folder with MELDUNG.DAT, MELDUNG.TXT, AKTIERUN.DAT
    double capital = 20000.0;          // every player's starting cash
    GraphicsVariant variant = GraphicsVariant::EgaVga;  // decides the effect text length
    bool timing = true;  // games per second in the report (false: 0, for tests)
};

// What one player ended a game with.
struct PlayerOutcome {
    double netWorth = 0.0;  // assets + cash - credit after the last turn played
    bool eliminated = false;
    int eliminatedRound = 0;
};

// What one game ended with.
struct GameOutcome {
    int lastRound = 0;  // the round the game ended in
    bool millionaire = false;
    int millionaireRound = 0;
    bool crash = false;       // the market crash ended it
    double indexRatio = 1.0;  // sum of all share prices at the end / at the start
    int cuts = 0;
    int splits = 0;
    std::vector<PlayerOutcome> players;
};

// The figures of one strategy at one game length.
struct Summary {
    Strategy strategy = Strategy::Cash;
    int rounds = 0;
    int games = 0;
    double millionaireShare = 0.0;  // of games
    double millionaireMedianRound = 0.0;
    double eliminationShare = 0.0;      // of players
    double eliminationGameShare = 0.0;  // of games with at least one player eliminated
    double eliminationMedianRound = 0.0;
    int firstEliminationRound = 0;                                      // 0: none
    double crashShare = 0.0;                                            // of games
    double netWorthMedian = 0.0, netWorthP10 = 0.0, netWorthP90 = 0.0;  // of players
    double indexMedian = 0.0, indexP5 = 0.0, indexP95 = 0.0;            // of games
    double cutsPerGame = 0.0, splitsPerGame = 0.0;
    double gamesPerSecond = 0.0;
};

// The q-quantile (0..1) of `values` by linear interpolation between the order statistics; 0 for
// no values. Median: q = 0.5.
double quantile(std::vector<double> values, double q);
// The figures of a set of games of one strategy and length (gamesPerSecond stays 0).
Summary summarize(Strategy strategy, int rounds, const std::vector<GameOutcome>& games);

// Maps the content folder as the program drive and loads what a game needs once. False with
// `error` set when the folder lacks a file.
bool prepareContent(const std::string& contentDir, std::string& error);
// Plays one game of `rounds` rounds with `players` players all playing `strategy`; the market
// and the news are drawn from `seed`. prepareContent must have succeeded.
GameOutcome playGame(Strategy strategy, int rounds, int players, double capital,
                     GraphicsVariant variant, uint32_t seed);

// Every strategy and length of the options, in that order. False with `error` set on bad
// content.
bool run(const Options& options, std::vector<Summary>& summaries, std::string& error);

// The report as a table for the terminal, and as one JSON object.
std::string formatTable(const Options& options, const std::vector<Summary>& summaries);
std::string formatJson(const Options& options, const std::vector<Summary>& summaries);

}  // namespace kwsim
