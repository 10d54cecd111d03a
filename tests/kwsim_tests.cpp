// kwsim: the same seed gives the same report, the figures of a set of games, bad content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/kwdata/kwdata.h"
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
