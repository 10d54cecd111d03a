// The bank windows, the paid services, the depot cards and the info screen in a real game,
// headless in both layouts, checked by the text log and the saved player record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

constexpr int kShare = 10;
constexpr int kHeld = 100;

// A hard-disk installation with a saved two-player game after round 3: Anna has 30000 DM and
// 100 shares of share 10.
std::string bankGameDrive(int& sharePrice) {
    // Round 3 was played to its end: the game goes on with Anna in round 4.
    return scenario::gameDrive({{{"Anna", 30000.0}, {"Bernd", 30000.0}}, 10, 3, 2}, [&] {
        sharePrice = gameState.shares[kShare].price;
        gameState.players[1].holdings[kShare].quantity = kHeld;
        gameState.players[1].holdings[kShare].buyPrice = sharePrice;
    });
}

PlayerRecord savedPlayer(const std::string& dir, int player) {
    dosfs::mapDrive('C', {dir});
    gameState = GameState{};
    gameState.programDrive = "C:";
    EXPECT_EQ(gamedata::loadControl(), dosfs::ioOk);
    gamedata::loadPlayers();
    dosfs::unmapDrive('C');
    return gameState.players[player];
}

bool logged(const scenario::Result& r, const std::string& text) {
    return !scenario::grepLines(r.textlog, "|" + text + "|").empty();
}

class BankingScenario : public ::testing::TestWithParam<const char*> {};

TEST_P(BankingScenario, ATurnAtTheBank) {
    int price = 0;
    std::string dir = bankGameDrive(price);
    // Resume; at the first news item the info screen and the depot cards; then the trading
    // screen: credit (take 3000, repay 1000), savings book (pay in 500), fixed deposit (pay in
    // 10000), federal bonds through the trade grid (100), the Aktienseller and the Chartdienst
    // (refused: no history yet) from the Infothek. Quit at the next news item.
    const std::string keys =
        "\"1\" \"J\" wait:100 "
        "F1 shot:info Down Esc "
        "F2 PgDn shot:cards Esc "
        "F10 wait:100 "
        "Down Enter F1 \"3000\" Enter F2 \"1000\" Enter shot:credit Esc "
        "Down Down Enter F2 \"500\" Enter Esc "
        "Right Down Down Enter F2 \"10000\" Enter Esc "
        "Enter Right Right Right Down Down Down Down Down Down Down Down Down Down Enter "
        "\"100\" Enter Esc "
        "Right Down Enter Down Enter shot:aktienseller Enter "
        "Up Up Enter wait:3000 Enter "
        "Esc wait:100 shot:after Esc \"J\" wait:100 Esc";
    scenario::Result r = scenario::runGame(dir, {"--seed", "5", "HD", "C", GetParam()}, keys);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.textlog;
    if (const char* keep = std::getenv("KW_TEST_SHOTS"); keep != nullptr && *keep != '\0') {
        for (const char* shot : {"info", "cards", "credit", "aktienseller", "after"}) {
            std::error_code ec;
            fs::copy_file(r.shots + "/" + shot + ".png",
                          std::string(keep) + "/scenario-" + shot + "-" + GetParam() + ".png",
                          fs::copy_options::overwrite_existing, ec);
        }
    }
    EXPECT_TRUE(logged(r, "--  A K T I E N S E L L E R  --")) << r.textlog;
    EXPECT_TRUE(logged(r, "Sie m\xC3\xBCssen erst 5 Runden spielen")) << r.textlog;
    EXPECT_TRUE(logged(r, "Ihr Depot")) << r.textlog;
    EXPECT_TRUE(logged(r, "- Kaufe Bundesschatzbriefe -")) << r.textlog;

    PlayerRecord anna = savedPlayer(dir, 1);
    EXPECT_DOUBLE_EQ(anna.credit, 2000);
    EXPECT_DOUBLE_EQ(anna.savings, 500);
    EXPECT_DOUBLE_EQ(anna.fixedDeposit, 10000);
    EXPECT_DOUBLE_EQ(anna.federalBonds, 100);
    EXPECT_EQ(anna.federalBondsPeriodStart, 4);
    // 30000 + 3000 - 1000 - 500 - 10000 - 100 - 1000 for the Aktienseller, and whatever the
    // news item did with the shares' dividend.
    EXPECT_NEAR(anna.cash, 20400, 0.005 + kHeld * 10.0) << anna.cash;
}

TEST_P(BankingScenario, ChartsAfterFourNewsItems) {
    int price = 0;
    std::string dir = bankGameDrive(price);
    // Four news items read with F9 give the price history its five entries (the Enters take
    // away any cut or split board and are ignored on a news screen); then the Chartdienst
    // from the Infothek: sector B (share 10's), then Esc, and quit at the next news item once
    // its boards are taken away.
    std::string keys = "\"1\" \"J\" wait:100 ";
    for (int i = 0; i < 4; ++i) {
        keys += "F9 wait:100 Enter wait:100 Enter wait:100 Enter wait:100 ";
    }
    keys +=
        "shot:fifth "
        "F10 wait:100 Right Down Enter Right Enter wait:100 shot:menu \"b\" wait:100 shot:chart "
        "Enter wait:100 Esc wait:100 Enter Esc wait:100 Enter wait:100 Enter wait:100 "
        "Esc \"J\" wait:100 Esc";
    scenario::Result r = scenario::runGame(dir, {"--seed", "5", "HD", "C", GetParam()}, keys);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.textlog;
    if (const char* keep = std::getenv("KW_TEST_SHOTS"); keep != nullptr && *keep != '\0') {
        for (const char* shot : {"fifth", "menu", "chart"}) {
            std::error_code ec;
            fs::copy_file(r.shots + "/" + shot + ".png",
                          std::string(keep) + "/scenario-" + shot + "-" + GetParam() + ".png",
                          fs::copy_options::overwrite_existing, ec);
        }
    }
    EXPECT_TRUE(logged(r, "weiter mit <ENTER>")) << r.textlog;
    // The legend of sector B: the first 16 characters of each name.
    EXPECT_FALSE(scenario::grepLines(
                     r.textlog, "x=2 y=0 colour=" + std::string(GetParam()[0] == 'V' ? "2" : "1") +
                                    " font=0 |Mainzer Handelsb|")
                     .empty())
        << r.textlog;
    EXPECT_FALSE(logged(r, "Sie m\xC3\xBCssen erst 5 Runden spielen")) << r.textlog;
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, BankingScenario, ::testing::Values("VGA", "CGA"));

}  // namespace
