// Trading in the real program, headless, in both layouts: a turn's visit to the trading screen
// that buys shares and looks into the Infothek and the information pages, checked by the text
// log and the saved game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "tests/support/scenario.h"

namespace {

struct Layout {
    const char* card;
    int listColour;    // prices on STOCK
    int promptColour;  // prompts on the message bar
    int xOffset;       // Hercules: the 640-pixel screens stand 48 pixels in
};

class Trading : public ::testing::TestWithParam<Layout> {};

INSTANTIATE_TEST_SUITE_P(Layouts, Trading,
                         ::testing::Values(Layout{"VGA", 14, 4, 0}, Layout{"CGA", 0, 0, 0},
                                           Layout{"HGC", 0, 0, 48}),
                         [](const auto& info) { return std::string(info.param.card); });

using scenario::onDrive;

// A hard-disk installation with a game of one player with 20000 DM, ready for round 1.
std::string gameDrive() {
    return scenario::gameDrive({{{"Anna", 20000.0}}, 10});
}

// The text of the first log line drawn at (x, y) in `colour`, or "" when there is none.
std::string firstDrawn(const scenario::Result& r, int x, int y, int colour) {
    std::string needle = "x=" + std::to_string(x) + " y=" + std::to_string(y) +
                         " colour=" + std::to_string(colour) + " font=0 |";
    auto lines = scenario::grepLines(r.textlog, needle);
    if (lines.empty()) {
        return "";
    }
    const std::string& line = lines.front();
    size_t open = line.find('|');
    return line.substr(open + 1, line.rfind('|') - open - 1);
}

TEST_P(Trading, ATurnsVisitBuysSharesAndReadsTheInformationPages) {
    std::string dir = gameDrive();
    // F10 at the first news item; buy 10 of share 1 (the cell below the first heading); the
    // Infothek (menu item 5), its information pages (item 5) and back; Esc on "back" leaves
    // the Infothek and the trading screen. Then the next turn's news: Esc, "J" saves and quits.
    std::string keys =
        "\"1\" \"J\" F10 wait:200 shot:stock Enter Down Enter \"10\" Enter Esc "
        "Right Down Enter shot:infothek Right Down Enter wait:200 shot:pages Esc "
        "shot:infothekagain Esc Enter Enter Enter Enter shot:nextturn Esc \"J\" Esc";
    scenario::Result r = scenario::runGame(dir, {"HD", "C", GetParam().card}, keys);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (const char* keep = std::getenv("KW_KEEP_SHOTS")) {
        std::filesystem::copy(r.shots, std::string(keep) + "/scenario_" + GetParam().card,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    const Layout& l = GetParam();
    std::string price = firstDrawn(r, 106 + l.xOffset, 10, l.listColour);
    ASSERT_EQ(price.size(), 6u) << r.textlog;
    EXPECT_EQ(firstDrawn(r, 250 + l.xOffset, 191, l.promptColour).substr(0, 6), "Kaufe ");
    EXPECT_FALSE(scenario::grepLines(r.textlog, "Infoseiten im Überblick").empty());
    EXPECT_FALSE(scenario::grepLines(r.textlog, "| Spieler..........:  Anna|").empty());
    // The round of the purchase, as the Infothek tells it.
    auto played = scenario::grepLines(r.textlog, "| gespielte Runden.:  ");
    ASSERT_FALSE(played.empty());
    int round = std::stoi(played.front().substr(played.front().rfind(':') + 1));

    onDrive(dir, [&] {
        gamedata::loadControl();
        gamedata::loadPlayers();
        const HoldingEntry& h = gameState.players[1].holdings[1];
        EXPECT_EQ(h.quantity, 10);
        EXPECT_EQ(h.buyPrice, std::stoi(price));
        EXPECT_EQ(h.buyRound, round);
        EXPECT_DOUBLE_EQ(h.cutLoss, 1.0);
    });
}

}  // namespace

namespace {

// Leaving the trade grid with Esc gives back the trading screen as it first was: the grid's
// help text does not stay under the status line.
TEST_P(Trading, GridLeftWithEscLeavesAClearStatusLine) {
    std::string drive = gameDrive();
    scenario::Result r = scenario::runGame(
        drive, {"HD", "C", GetParam().card},
        "wait:16000 \"1\" wait:500 \"j\" wait:500 Enter wait:30000 F10 wait:2000 shot:first "
        "Enter wait:500 shot:grid Esc wait:500 shot:back");
    std::string first = scenario::readHost(r.shots + "/first.png");
    ASSERT_FALSE(first.empty()) << r.err;
    EXPECT_NE(scenario::readHost(r.shots + "/grid.png"), first) << "the grid was open";
    EXPECT_EQ(scenario::readHost(r.shots + "/back.png"), first);
}

}  // namespace
