// The game's screens side by side in the three layouts: each scenario brings a screen up in the
// real program, headless, and every shot must match its golden (tests/support/goldens.h);
// KW_TEST_SHOTS=folder keeps every shot as <screen>-<layout>.png for a look. The other checks
// guard what a look at the screens found wrong once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "tests/support/goldens.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

// The golden set of the running test in one layout: qa-<test>-<layout>.
std::string goldenSet(const std::string& layout) {
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    return "qa-" + test.substr(0, test.find('/')) + "-" + layout;
}

// Compares the run's shots with their goldens, and keeps them for a look when KW_TEST_SHOTS
// names a folder.
void keepShots(const scenario::Result& r, const std::string& layout, goldens::Set& golden) {
    golden.checkFolder(r.shots);
    const char* keep = std::getenv("KW_TEST_SHOTS");
    if (keep == nullptr || *keep == '\0') {
        return;
    }
    fs::create_directories(keep);
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::ofstream(fs::path(keep) / (test.substr(0, test.find('/')) + "-" + layout + ".log"))
        << r.textlog;
    for (const auto& e : fs::directory_iterator(r.shots)) {
        if (e.path().extension() == ".png") {
            std::error_code ec;
            fs::copy_file(e.path(),
                          fs::path(keep) / (e.path().stem().string() + "-" + layout + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
    }
}

// Two shots of a run show the same screen, pixel for pixel (the PNG encoder is deterministic).
bool sameShot(const scenario::Result& r, const std::string& a, const std::string& b) {
    std::string pa = scenario::readHost(fs::path(r.shots) / (a + ".png"));
    return !pa.empty() && pa == scenario::readHost(fs::path(r.shots) / (b + ".png"));
}

class Screens : public ::testing::TestWithParam<const char*> {};

// The boards of a capital cut and a split after the first news item, and the board that
// follows the end of a game.
TEST_P(Screens, CutSplitAndEndBoards) {
    goldens::Set golden(goldenSet(GetParam()));
    std::string dir = scenario::gameDrive({{{"Anna", 5000, 5000}, {"Bernd", 5000, 5000}}, 0}, [] {
        gameState.shares[3].price = 20;
        gameState.shares[19].price = 1200;
        gameState.players[1].holdings[3] = {7, 60};
        gameState.players[1].holdings[19] = {5, 801};
        gameState.players[1].savings = 1234.5;
    });
    scenario::Result r = scenario::runGame(
        dir, {"HD", "C", GetParam()},
        "\"1\" \"J\" wait:100 F9 wait:50 shot:cut Enter wait:50 shot:split Enter wait:3000 "
        "shot:afterboards F9 wait:3000 shot:e1 F9 wait:3000 shot:e2 F9 wait:3000 shot:e3 F9 "
        "wait:3000 shot:e4 wait:5000 shot:e5 Enter wait:500 shot:menu Esc");
    keepShots(r, GetParam(), golden);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The vulture's warning (a quarter of the starting capital) and its elimination (below a
// tenth), at the start of the players' turns.
TEST_P(Screens, VultureWarningAndElimination) {
    goldens::Set golden(goldenSet(GetParam()));
    std::string dir = scenario::gameDrive(
        {{{"Anna", 400, 20000}, {"Bernd", 5000, 20000}, {"Clara", 20000, 20000}}, 3});
    scenario::Result r =
        scenario::runGame(dir, {"HD", "C", GetParam()},
                          "\"1\" \"J\" wait:100 shot:eliminated Enter wait:3000 "
                          "shot:afterout F9 wait:3000 shot:warning Enter "
                          "wait:3000 shot:afterwarning wait:60000 Esc wait:200 \"J\" wait:100 Esc");
    keepShots(r, GetParam(), golden);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The millionaire end before a turn and its depot board.
TEST_P(Screens, MillionaireEnd) {
    goldens::Set golden(goldenSet(GetParam()));
    std::string dir = scenario::gameDrive({{{"Anna", 20000, 20000}, {"Bernd", 1000000, 20000}}, 5});
    scenario::Result r = scenario::runGame(
        dir, {"HD", "C", GetParam()},
        "\"1\" \"J\" wait:100 F9 wait:3000 shot:endemill wait:7000 shot:milldepot Enter wait:300 "
        "Esc");
    keepShots(r, GetParam(), golden);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The bank windows over the trading screen and the two paid services of the Infothek.
TEST_P(Screens, BankWindowsAndServices) {
    goldens::Set golden(goldenSet(GetParam()));
    std::string dir =
        scenario::gameDrive({{{"Anna", 30000, 30000}, {"Bernd", 30000, 30000}}, 9}, [] {
            gameState.players[1].holdings[10] = {12, 300};
        });
    const std::string keys =
        "\"1\" \"J\" wait:100 F10 wait:3000 shot:stock "
        "Down Enter wait:50 shot:credit F1 shot:creditf1 \"3000\" Enter shot:credit2 F2 "
        "\"1000\" Enter shot:credit3 Esc wait:50 shot:creditclosed "
        "Down Down Enter wait:50 shot:savings F2 \"500\" Enter shot:savings2 Esc "
        "Right Down Down Enter wait:50 shot:fixed F2 \"10000\" Enter shot:fixed2 Esc "
        "Enter Right Right Right Down Down Down Down Down Down Down Down Down Down Enter "
        "wait:50 shot:bonds \"100\" Enter shot:bonds2 Esc wait:50 shot:afterbonds "
        "Right Down Enter wait:200 shot:infothek Down Enter wait:200 shot:aktienseller Enter "
        "wait:200 shot:afterseller Up Up Enter wait:200 shot:chartrefused wait:3000 Enter "
        "Esc wait:3000 wait:60000 Esc wait:200 \"J\" wait:100 Esc";
    scenario::Result r = scenario::runGame(dir, {"--seed", "5", "HD", "C", GetParam()}, keys);
    keepShots(r, GetParam(), golden);
    // A closed bank window leaves nothing of itself on the trading screen.
    EXPECT_TRUE(sameShot(r, "stock", "creditclosed"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The depot cards of a player with shares, and the sale notice of a sale from the trade grid.
TEST_P(Screens, DepotCardsAndSaleNotice) {
    goldens::Set golden(goldenSet(GetParam()));
    std::string dir =
        scenario::gameDrive({{{"Anna", 30000, 30000}, {"Bernd", 30000, 30000}}, 9}, [] {
            gameState.players[1].holdings[10] = {12, 300};
            gameState.players[1].holdings[9] = {1234, 5};
            gameState.players[1].goldOunces = 12;
            gameState.players[1].goldBuyPrice = 380.5;
            gameState.players[1].fundUnits = 250;
        });
    const std::string keys =
        "\"1\" \"J\" wait:100 F10 wait:3000 shot:stock F2 wait:100 PgUp PgUp wait:100 "
        "shot:cardsheld Esc "
        "wait:100 shot:cardsclosed Right Enter wait:100 shot:selling Down Down Down Down Down "
        "Down Down Down Down Down Down Enter wait:100 shot:sellprompt \"5\" Enter wait:6000 "
        "shot:salenotice Enter wait:500 shot:aftersale Esc wait:100 shot:aftersell Esc wait:3000 "
        "wait:60000 Esc wait:200 \"J\" wait:100 Esc";
    scenario::Result r = scenario::runGame(dir, {"--seed", "5", "HD", "C", GetParam()}, keys);
    keepShots(r, GetParam(), golden);
    EXPECT_TRUE(sameShot(r, "stock", "cardsclosed")) << "the depot cards put the screen back";
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The Chartdienst's chart once the history holds five entries.
TEST_P(Screens, Chart) {
    goldens::Set golden(goldenSet(GetParam()));
    std::string dir = scenario::gameDrive({{{"Anna", 30000, 30000}, {"Bernd", 30000, 30000}}, 9});
    std::string keys = "\"1\" \"J\" wait:100 ";
    for (int i = 0; i < 4; ++i) {
        keys += "F9 wait:100 Enter wait:100 Enter wait:100 Enter wait:100 ";
    }
    keys +=
        "F10 wait:3000 Right Down Enter wait:200 Down Enter wait:200 shot:movers Enter wait:200 "
        "Up Up Enter wait:100 shot:chartmenu \"b\" wait:100 shot:chart Enter wait:100 \"i\" "
        "wait:100 shot:chart2 Enter wait:100 Esc wait:200 shot:afterchart Left Up Up Enter "
        "wait:200 shot:infodepot Enter wait:200 Left Enter wait:200 shot:credits Enter wait:200 "
        "Enter wait:3000 Esc wait:60000 Esc wait:200 \"J\" wait:100 Esc";
    scenario::Result r = scenario::runGame(dir, {"--seed", "5", "HD", "C", GetParam()}, keys);
    keepShots(r, GetParam(), golden);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// Every medium with its longest message, while it writes and when it is done.
TEST_P(Screens, NewsMedia) {
    goldens::Set golden(goldenSet(GetParam()));
    const char* const names[] = {"", "notiz", "zeitung", "zeit2", "telex", "funk", "writer"};
    for (int medium = 1; medium <= 6; ++medium) {
        std::string dir =
            scenario::gameDrive({{{"Anna", 20000, 20000}, {"Bernhard", 20000, 20000}}, 3});
        scenario::onlyMessageOf(dir, medium);
        const std::string m = names[medium];
        scenario::Result r = scenario::runGame(
            dir, {"--seed", "3", "HD", "C", GetParam()},
            "\"1\" \"J\" wait:900 shot:" + m + "-typing wait:120000 shot:" + m +
                "-done F1 wait:200 shot:" + m + "-info Down Down Down Down wait:100 shot:" + m +
                "-info5 Esc wait:200 shot:" + m + "-back Esc \"J\" Esc");
        keepShots(r, GetParam(), golden);
        EXPECT_TRUE(sameShot(r, m + "-done", m + "-back")) << m << ": the info screen closes clean";
        EXPECT_EQ(r.exitCode, 0) << m << r.err;
    }
}

// The messages KW_QA_MESSAGES names ("4,11,47" or "all") on their media, for an editor's look
// after a change of the texts: each alone in the drive's MELDUNG.DAT, shot while it writes, when
// it is done and on its info screen, kept in KW_TEST_SHOTS as message-NNN-*-<layout>.png.
TEST_P(Screens, ChosenMessages) {
    const char* chosen = std::getenv("KW_QA_MESSAGES");
    const char* keep = std::getenv("KW_TEST_SHOTS");
    if (chosen == nullptr || *chosen == '\0' || keep == nullptr || *keep == '\0') {
        GTEST_SKIP() << "KW_QA_MESSAGES and KW_TEST_SHOTS name the messages and the folder";
    }
    std::vector<int> numbers;
    if (std::string(chosen) == "all") {
        for (int k = 1; k <= 131; ++k) {
            numbers.push_back(k);
        }
    } else {
        std::stringstream list(chosen);
        for (std::string n; std::getline(list, n, ',');) {
            numbers.push_back(std::atoi(n.c_str()));
        }
    }
    fs::create_directories(keep);
    for (int n : numbers) {
        ASSERT_TRUE(n >= 1 && n <= 131) << n;
        std::string dir =
            scenario::gameDrive({{{"Anna", 20000, 20000}, {"Bernhard", 20000, 20000}}, 3});
        scenario::onlyMessage(dir, n);
        scenario::Result r = scenario::runGame(
            dir, {"--seed", "3", "HD", "C", GetParam()},
            "\"1\" \"J\" wait:900 shot:typing wait:120000 shot:done F1 wait:200 shot:info "
            "Esc wait:200 shot:back Esc \"J\" Esc");
        EXPECT_EQ(r.exitCode, 0) << "message " << n << r.err;
        EXPECT_TRUE(sameShot(r, "done", "back")) << "message " << n << ": the info screen";
        std::string name = std::to_string(n);
        name = "message-" + std::string(3 - name.size(), '0') + name + "-";
        for (const char* shot : {"typing", "done", "info"}) {
            std::error_code ec;
            fs::copy_file(fs::path(r.shots) / (std::string(shot) + ".png"),
                          fs::path(keep) / (name + shot + "-" + GetParam() + ".png"),
                          fs::copy_options::overwrite_existing, ec);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeLayouts, Screens, ::testing::Values("VGA", "CGA", "HGC"));

}  // namespace
