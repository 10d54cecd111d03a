// The market's boards in a real game, headless in both layouts: a resumed game whose share list
// holds a share to be cut and one to be split shows both boards after the first news item.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "tests/support/scenario.h"

namespace {

constexpr int kCutShare = 3;
constexpr int kSplitShare = 19;

// A hard-disk installation with a saved two-player game: player 1 holds 7 shares of the share
// at 20 DM (bought at 60) and 5 of the share at 1200 DM (bought at 801).
std::string boardGameDrive() {
    return scenario::gameDrive({{{"Anna", 5000.0}, {"Bernd", 5000.0}}, 5}, [] {
        gameState.shares[kCutShare].price = 20;
        gameState.shares[kSplitShare].price = 1200;
        HoldingEntry& cut = gameState.players[1].holdings[kCutShare];
        cut.quantity = 7;
        cut.buyPrice = 60;
        HoldingEntry& split = gameState.players[1].holdings[kSplitShare];
        split.quantity = 5;
        split.buyPrice = 801;
    });
}

bool drawn(const scenario::Result& r, int x, int y, int colour, const std::string& text) {
    std::string needle = "x=" + std::to_string(x) + " y=" + std::to_string(y) +
                         " colour=" + std::to_string(colour) + " font=0 |" + text + "|";
    return !scenario::grepLines(r.textlog, needle).empty();
}

struct Layout {
    const char* card;
    const char* wait;
    int stripColour;
    int xOffset;  // Hercules: the 640-pixel screens stand 48 pixels in
};

class MarketScenario : public ::testing::TestWithParam<Layout> {};

TEST_P(MarketScenario, CutAndSplitBoardsFollowTheFirstNewsItem) {
    std::string dir = boardGameDrive();
    // Resume, F9 under the first news item, Return on each board, then quit at the next
    // news item (before its effects).
    scenario::Result r = scenario::runGame(dir, {"--seed", "5", "HD", "C", GetParam().card},
                                           "\"1\" \"J\" wait:100 F9 shot:cut Enter shot:split "
                                           "Enter wait:100 shot:after Esc \"J\" wait:100 Esc");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string card = GetParam().card;
    EXPECT_TRUE(std::filesystem::exists(r.shots + "/cut.png"));
    // For looking at them: KW_TEST_SHOTS=folder keeps the shots.
    if (const char* keep = std::getenv("KW_TEST_SHOTS"); keep != nullptr && *keep != '\0') {
        for (const char* shot : {"cut", "split", "after"}) {
            std::error_code ec;
            std::filesystem::copy_file(r.shots + "/" + shot + ".png",
                                       std::string(keep) + "/game-" + shot + "-" + card + ".png",
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
    }
    const int dx = GetParam().xOffset;
    EXPECT_TRUE(drawn(r, 28 + dx, 19, 0, " Hanse Reederei AG")) << r.textlog;
    EXPECT_TRUE(drawn(r, 28 + dx, 19, 0, " Mikrosys Software AG")) << r.textlog;
    EXPECT_TRUE(drawn(r, 260 + dx, 15, GetParam().stripColour, GetParam().wait)) << r.textlog;
    EXPECT_EQ(r.err.find("Bilddatei fehlt"), std::string::npos) << r.err;

    // The quit saved the game as the boards left it.
    dosfs::mapDrive('C', {dir});
    gameState = GameState{};
    gameState.programDrive = "C:";
    ASSERT_EQ(gamedata::loadControl(), dosfs::ioOk);
    gamedata::loadPlayers();
    gamedata::loadShares();
    dosfs::unmapDrive('C');
    EXPECT_EQ(gameState.shares[kCutShare].price, 100);
    EXPECT_EQ(gameState.shares[kSplitShare].price, 400);
    const HoldingEntry& cut = gameState.players[1].holdings[kCutShare];
    EXPECT_EQ(cut.quantity, 1);
    EXPECT_EQ(cut.cutLoss, 7 * 60 - 100);
    const HoldingEntry& split = gameState.players[1].holdings[kSplitShare];
    EXPECT_EQ(split.quantity, 10);
    EXPECT_EQ(split.buyPrice, 400);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, MarketScenario,
                         ::testing::Values(Layout{"VGA", "bitte warten...", 4, 0},
                                           Layout{"CGA", "Bitte warten...", 1, 0},
                                           Layout{"HGC", "Bitte warten...", 1, 48}),
                         [](const auto& info) { return std::string(info.param.card); });

}  // namespace
