// One game without screens: the game's own round loop and turn with hooks that show nothing,
// played by a strategy instead of key presses.
#include <algorithm>
#include <chrono>

#include "game/turn.h"
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "news/news.h"
#include "platform/dosfs.h"
#include "platform/random.h"
#include "tools/kwsim/internal.h"
#include "tools/kwsim/kwsim.h"

namespace kwsim {

namespace {

// The drive the content folder is mapped as; nothing is ever written to it.
const char kDrive = 'K';
const char* const kRequiredFiles[] = {"MELDUNG.DAT", "MELDUNG.TXT", "AKTIERUN.DAT"};

// The share list and news text of the content, loaded once; every game starts from them.
std::array<ShareRecord, shareCount + 1> startShares{};
std::vector<uint8_t> newsText;
// The records of MELDUNG.DAT by message number, decoded by the game's own decoder; the game
// reads one per news item from the file, which would cost more than the rest of a turn here.
std::array<NewsMessage, newsCount + 1> messages{};

// A new game as the player data entry and the entry test leave it: the new-game control
// values, fresh players with `capital` each, the starting shares.
void newGame(int rounds, int players, double capital, GraphicsVariant variant) {
    gameState.players = {};
    gamedata::applyControl(
        gamedata::newGameControl(static_cast<uint8_t>(players), static_cast<uint8_t>(rounds)));
    gameState.cardCode = variant == GraphicsVariant::EgaVga ? 3 : 1;
    for (int i = 1; i <= players; ++i) {
        PlayerRecord& p = gameState.players[i];
        p = gamedata::newPlayerRecord("Spieler " + std::to_string(i));
        p.cash = capital;
        p.startCapital = capital;
        p.outOfPlay = 0;
    }
    gameState.shares = startShares;
    for (int s = 1; s <= shareCount; ++s) {
        gameState.priceHistory[s][1] = gameState.shares[s].price;
    }
    // As startGame: no news drawn yet, one history entry, the bond rate of a game start.
    news::clearUsedNews();
    gameState.historyCount = 1;
    gameState.federalBondRate = 0.1;
    gameState.millionaireReached = false;
    gameState.currentPlayer = gameState.lastPlayer;
    gameState.gameOver = false;
    market::updateFundPrice();
}

// The game being played, for the hooks.
struct Playing {
    Strategy strategy = Strategy::Cash;
    StrategyState* state = nullptr;
    GameOutcome* outcome = nullptr;
};
Playing playing;

void valued(const game::Turn& turn, market::NetWorthVerdict verdict) {
    if (verdict == market::NetWorthVerdict::Eliminated) {
        PlayerOutcome& p = playing.outcome->players[turn.player - 1];
        p.eliminated = true;
        p.eliminatedRound = gameState.currentRound;
    }
}

void drawNews(const game::Turn&, bool& catastrophe) {
    gameState.currentNews = messages[news::drawNewsNumber(catastrophe)];
}

game::TurnStep playerStep(const game::Turn& turn) {
    return playNewsItem(playing.strategy, *playing.state, turn.player)
               ? game::TurnStep::TradingVisit
               : game::TurnStep::Done;
}

void settled(const game::Turn&, const market::SettledNews& settled, bool) {
    playing.outcome->cuts += settled.cuts.count;
    playing.outcome->splits += settled.splits.count;
}

void crashEnds(const game::Turn&) {
    playing.outcome->crash = true;
}

// The game's turn with the strategy as the player and nothing shown.
const game::TurnHooks kSimulationHooks = {
    .valued = valued,
    .drawNews = drawNews,
    .playerStep = playerStep,
    .settled = settled,
    .crashBegins = nullptr,
    .crashEnds = crashEnds,
};

double netWorth(int player) {
    market::assessNetWorth(player, false);
    const PlayerRecord& p = gameState.players[player];
    return gameState.worth[player] + p.cash - p.credit;
}

}  // namespace

bool prepareContent(const std::string& contentDir, std::string& error) {
    dosfs::mapDrive(kDrive, {contentDir});
    gameState = GameState{};
    gameState.programDrive = std::string(1, kDrive) + ":";
    for (const char* name : kRequiredFiles) {
        uint32_t size = 0;
        if (dosfs::fileSize(gameState.programDrive + name, size) != dosfs::ioOk) {
            error = std::string(name) + " missing in " + contentDir;
            return false;
        }
    }
    // MELDUNG.TXT only for the length check of the message records: nothing is shown.
    if (dosfs::readAll(gameState.programDrive + "MELDUNG.TXT", newsText) != dosfs::ioOk) {
        error = "MELDUNG.TXT in " + contentDir + " cannot be read";
        return false;
    }
    gameState.newsText = newsText;
    std::vector<uint8_t> records;
    const uint32_t needed = news::newsRecordSize * (newsCount + 1);
    if (dosfs::readAll(gameState.programDrive + "MELDUNG.DAT", records, needed) != dosfs::ioOk ||
        records.size() < needed) {
        error = "MELDUNG.DAT in " + contentDir + " holds fewer than " + std::to_string(newsCount) +
                " messages";
        return false;
    }
    for (int n = 0; n <= newsCount; ++n) {
        messages[n] = news::decodeNewsRecord(records.data() + news::newsRecordSize * n);
    }
    gamedata::loadStartShares();
    startShares = gameState.shares;
    return true;
}

GameOutcome playGame(Strategy strategy, int rounds, int players, double capital,
                     GraphicsVariant variant, uint32_t seed) {
    newGame(rounds, players, capital, variant);
    pcrandom::setSeed(seed);
    StrategyState state;
    startStrategy(state, seed);
    const double startSum = market::sharePriceSum();

    GameOutcome outcome;
    outcome.players.resize(static_cast<size_t>(players));
    playing = {strategy, &state, &outcome};
    game::playRounds(variant, kSimulationHooks);
    playing = {};
    outcome.lastRound = gameState.currentRound;
    outcome.millionaire = gameState.millionaireReached;
    if (outcome.millionaire) {
        outcome.millionaireRound = gameState.currentRound;
    }
    outcome.indexRatio = startSum > 0 ? market::sharePriceSum() / startSum : 0.0;
    for (int i = 1; i <= players; ++i) {
        outcome.players[i - 1].netWorth = netWorth(i);
    }
    return outcome;
}

bool run(const Options& options, std::vector<Summary>& summaries, std::string& error) {
    if (!prepareContent(options.contentDir, error)) {
        return false;
    }
    std::vector<Strategy> strategies = options.strategies;
    if (strategies.empty()) {
        for (int s = 0; s < strategyCount; ++s) {
            strategies.push_back(static_cast<Strategy>(s));
        }
    }
    summaries.clear();
    for (Strategy strategy : strategies) {
        for (int rounds : options.rounds) {
            std::vector<GameOutcome> games;
            games.reserve(static_cast<size_t>(options.games));
            auto start = std::chrono::steady_clock::now();
            for (int g = 0; g < options.games; ++g) {
                // Game g of every strategy starts from the same seed.
                uint32_t seed = options.seed * 1000003u + static_cast<uint32_t>(g);
                games.push_back(playGame(strategy, rounds, options.players, options.capital,
                                         options.variant, seed));
            }
            std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            Summary summary = summarize(strategy, rounds, games);
            if (options.timing && took.count() > 0) {
                summary.gamesPerSecond = options.games / took.count();
            }
            summaries.push_back(summary);
        }
    }
    return true;
}

}  // namespace kwsim
