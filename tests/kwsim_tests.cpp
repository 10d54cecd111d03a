// kwsim: the same seed gives the same report, the figures of a set of games, bad content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "market/market.h"
#include "tools/kwdata/kwdata.h"
#include "tools/kwsim/internal.h"
#include "tools/kwsim/kwsim.h"

namespace fs = std::filesystem;

namespace {

// The shipped content sources compiled once into a folder of this test run.
const std::string& content() {
    static std::string dir = [] {
        std::string d =
            (fs::temp_directory_path() / ("kwsim_tests_" + std::to_string(::getpid()))).string();
        fs::remove_all(d);
        fs::create_directories(d);
        kwdata::Options options;
        options.partial = true;
        kwdata::Report report;
        kwdata::compileContent(std::string(KW_SOURCE_DIR) + "/content", d, options, report);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(
                fs::temp_directory_path() / ("kwsim_tests_" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

kwsim::Options smallRun(uint32_t seed) {
    kwsim::Options o;
    o.games = 12;
    o.rounds = {20, 40};
    o.seed = seed;
    o.contentDir = content();
    o.timing = false;
    return o;
}

std::string jsonOf(const kwsim::Options& o) {
    std::vector<kwsim::Summary> summaries;
    std::string error;
    EXPECT_TRUE(kwsim::run(o, summaries, error)) << error;
    return kwsim::formatJson(o, summaries);
}

TEST(KwsimRun, SameSeedSameReport) {
    std::string first = jsonOf(smallRun(7));
    // Another run in between must not leave anything behind that changes the next one.
    jsonOf(smallRun(8));
    EXPECT_EQ(first, jsonOf(smallRun(7)));
}

// What the program prints for `args` on the test's content; the exit code in `code`.
std::string runProgram(const std::string& args, int& code) {
    std::string command = std::string(KW_BIN_DIR) + "/kwsim --content " + content() + " " + args;
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        code = -1;
        return out;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    code = ::pclose(pipe);
    return out;
}

// The program itself: the same seed prints the same JSON, byte for byte.
TEST(KwsimProgram, SameSeedSameJson) {
    int code = 0;
    const std::string args = "--games 8 --rounds 15,30 --seed 11 --json --no-timing";
    std::string first = runProgram(args, code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(first.front(), '{');
    EXPECT_NE(first.find("\"strategy\":\"taxfree\""), std::string::npos);
    EXPECT_EQ(runProgram(args, code), first);
    EXPECT_NE(runProgram("--games 8 --rounds 15,30 --seed 12 --json --no-timing", code), first);
}

TEST(KwsimProgram, BadArgumentsAreRefused) {
    for (const char* args : {"--games 0", "--rounds 251", "--players 5", "--strategy lucky",
                             "--layout vga", "--games", "--frobnicate 1"}) {
        int code = 0;
        runProgram(std::string(args) + " 2>/dev/null", code);
        EXPECT_NE(code, 0) << args;
    }
}

TEST(KwsimRun, OtherSeedOtherReport) {
    EXPECT_NE(jsonOf(smallRun(7)), jsonOf(smallRun(8)));
}

// Every strategy and length has its row, and the figures stay in their ranges.
TEST(KwsimRun, RowsAndRanges) {
    std::vector<kwsim::Summary> summaries;
    std::string error;
    ASSERT_TRUE(kwsim::run(smallRun(3), summaries, error)) << error;
    ASSERT_EQ(summaries.size(), 2u * kwsim::strategyCount);
    for (const kwsim::Summary& s : summaries) {
        EXPECT_EQ(s.games, 12);
        EXPECT_GE(s.millionaireShare, 0.0);
        EXPECT_LE(s.millionaireShare, 1.0);
        EXPECT_LE(s.netWorthP10, s.netWorthMedian);
        EXPECT_LE(s.netWorthMedian, s.netWorthP90);
        EXPECT_LE(s.indexP5, s.indexMedian);
        EXPECT_LE(s.indexMedian, s.indexP95);
        EXPECT_GT(s.indexP5, 0.0);
    }
}

// Doing nothing keeps the starting cash and never trades; the message effects on cash (fines,
// gifts) are all that moves it, so nobody is broke within twenty rounds.
TEST(KwsimGame, CashPlayerIsNeverBrokeEarly) {
    std::string error;
    ASSERT_TRUE(kwsim::prepareContent(content(), error)) << error;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        kwsim::GameOutcome g =
            kwsim::playGame(kwsim::Strategy::Cash, 20, 4, 20000.0, GraphicsVariant::EgaVga, seed);
        ASSERT_EQ(g.players.size(), 4u);
        for (const kwsim::PlayerOutcome& p : g.players) {
            EXPECT_FALSE(p.eliminated) << "seed " << seed;
        }
        EXPECT_LE(g.lastRound, 20);
    }
}

// The effect text of content tokens, as kwdata writes it into MELDUNG.DAT.
std::string effects(std::initializer_list<const char*> tokens) {
    std::string text;
    for (const char* t : tokens) {
        text += kwdata::effectRecord(t);
    }
    return text;
}

// A market of 50 shares at 200 DM and one player with cash, for the tests of single steps.
void smallMarket() {
    gameState.players = {};
    gameState.playerCount = 1;
    gameState.cardCode = 3;
    gamedata::applyControl(gamedata::newGameControl(1, 100));
    gameState.players[1] = gamedata::newPlayerRecord("Test");
    gameState.players[1].cash = 5000.0;
    gameState.players[1].outOfPlay = 0;
    for (int s = 1; s <= shareCount; ++s) {
        gameState.shares[s].price = 200;
    }
    gameState.historyCount = 1;
}

// The counts of cuts and splits come from what settleNews did after the effects.
TEST(KwsimGame, SettleNewsNamesTheSharesCutAndSplit) {
    smallMarket();
    gameState.shares[3].price = 60;
    gameState.shares[9].price = 780;
    gameState.shares[20].price = 50;
    // Share 3 falls to 48 and share 9 rises to 803; share 20 was at the cut line already.
    gameState.currentNews.effects = effects({"C-0320", "C+0903"});
    market::SettledNews settled = market::settleNews(1);
    ASSERT_EQ(settled.cuts.count, 2);
    EXPECT_EQ(settled.cuts.shares[0], 3);
    EXPECT_EQ(settled.cuts.shares[1], 20);
    ASSERT_EQ(settled.splits.count, 1);
    EXPECT_EQ(settled.splits.shares[0], 9);
    EXPECT_EQ(gameState.shares[3].price, 100);
    EXPECT_EQ(gameState.shares[9].price, 400);
}

// The skilled player's reading of a message leaves the market and every player as they were,
// and tells rises, falls, cuts, splits and capital increases by the value of a holding.
TEST(KwsimStrategy, OutlookReadsWithoutChangingTheGame) {
    smallMarket();
    gameState.shares[5].price = 55;
    gameState.shares[6].price = 780;
    gameState.players[1].holdings[2].quantity = 7;
    // Share 1 +10 %, share 2 -10 %, share 5 -10 % (cut), share 6 +5 % (split), 100 DM cash,
    // capital increase of share 4 at 1:1.
    gameState.currentNews.effects =
        effects({"C+0110", "C-0210", "C-0510", "C+0605", "G__100", "V_041_"});
    const auto players = gameState.players;
    const auto shares = gameState.shares;
    kwsim::Outlook outlook = kwsim::newsOutlook(1);
    EXPECT_DOUBLE_EQ(outlook[1], 1.10);
    EXPECT_DOUBLE_EQ(outlook[2], 0.90);
    EXPECT_DOUBLE_EQ(outlook[3], 1.0);
    // 55 - 6 = 49: cut to a quarter at 100 DM.
    EXPECT_NEAR(outlook[5], 250.0 * 100 / (1000.0 * 55), 1e-12);
    // 780 + 39 = 819: split, twice the shares at 400 DM.
    EXPECT_NEAR(outlook[6], 2000.0 * 400 / (1000.0 * 780), 1e-12);
    // Price 200 - 75 = 125, twice the shares, the new ones paid at 50 DM: (2000*125 - 1000*50).
    EXPECT_NEAR(outlook[4], (2000.0 * 125 - 1000.0 * 50) / (1000.0 * 200), 1e-12);
    for (int s = 1; s <= shareCount; ++s) {
        EXPECT_EQ(gameState.shares[s].price, shares[s].price) << "share " << s;
        EXPECT_EQ(gameState.players[1].holdings[s].quantity, players[1].holdings[s].quantity);
    }
    EXPECT_EQ(gameState.players[1].cash, 5000.0);
    EXPECT_EQ(gameState.players[1].credit, 0.0);
}

TEST(KwsimContent, MissingFilesAreNamed) {
    fs::path empty = fs::temp_directory_path() / ("kwsim_empty_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    std::string error;
    EXPECT_FALSE(kwsim::prepareContent(empty.string(), error));
    EXPECT_NE(error.find("MELDUNG.DAT"), std::string::npos) << error;
    fs::remove_all(empty);
}

TEST(KwsimStats, Quantiles) {
    struct Case {
        std::vector<double> values;
        double q;
        double expected;
    };
    const Case cases[] = {
        {{}, 0.5, 0.0},           {{7}, 0.9, 7.0},
        {{4, 1, 3, 2}, 0.5, 2.5},  // unsorted input, even count
        {{4, 1, 3, 2}, 0.0, 1.0}, {{4, 1, 3, 2}, 1.0, 4.0},
        {{10, 20}, 0.1, 11.0},    {{1, 2, 3}, 0.5, 2.0},
        {{1, 2, 3}, 2.0, 3.0},  // q beyond 1 is clamped
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(kwsim::quantile(c.values, c.q), c.expected)
            << "q " << c.q << " of " << c.values.size() << " values";
    }
}

// Millionaires count per game, eliminations per player, the index per game.
TEST(KwsimStats, SummaryOfAFixture) {
    auto player = [](double worth, int eliminatedRound) {
        kwsim::PlayerOutcome p;
        p.netWorth = worth;
        p.eliminated = eliminatedRound > 0;
        p.eliminatedRound = eliminatedRound;
        return p;
    };
    std::vector<kwsim::GameOutcome> games(4);
    games[0].millionaire = true;
    games[0].millionaireRound = 40;
    games[0].players = {player(1200000, 0), player(300, 12)};
    games[0].indexRatio = 0.5;
    games[0].cuts = 3;
    games[1].players = {player(20000, 0), player(400, 30)};
    games[1].indexRatio = 1.0;
    games[1].splits = 8;
    games[1].crash = true;
    games[2].players = {player(30000, 0), player(40000, 0)};
    games[2].indexRatio = 2.0;
    games[3].millionaire = true;
    games[3].millionaireRound = 60;
    games[3].players = {player(1000000, 0), player(50000, 0)};
    games[3].indexRatio = 4.0;
    kwsim::Summary s = kwsim::summarize(kwsim::Strategy::Random, 100, games);
    EXPECT_EQ(s.games, 4);
    EXPECT_DOUBLE_EQ(s.millionaireShare, 0.5);
    EXPECT_DOUBLE_EQ(s.millionaireMedianRound, 50.0);
    EXPECT_DOUBLE_EQ(s.eliminationShare, 2.0 / 8.0);
    EXPECT_DOUBLE_EQ(s.eliminationGameShare, 0.5);
    EXPECT_DOUBLE_EQ(s.eliminationMedianRound, 21.0);
    EXPECT_EQ(s.firstEliminationRound, 12);
    EXPECT_DOUBLE_EQ(s.crashShare, 0.25);
    EXPECT_DOUBLE_EQ(s.indexMedian, 1.5);
    EXPECT_DOUBLE_EQ(s.cutsPerGame, 0.75);
    EXPECT_DOUBLE_EQ(s.splitsPerGame, 2.0);
    EXPECT_DOUBLE_EQ(s.netWorthMedian, 35000.0);
}

}  // namespace
