// The trading screen driven in-process on the headless platform with key scripts: visits that
// buy, sell with a tax notice and make block trades, with the player's record checked byte for
// byte, and the screen's texts read back from the text log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/backend.h"
#include "platform/backend/headless/headless.h"
#include "platform/clock.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/textlog.h"
#include "tests/support/glyphs.h"
#include "trading/rules.h"
#include "trading/trading.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    GraphicsVariant variant;
    const char* disk;  // the distribution disk with the layout's pictures
};

std::string testName() {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "_" + t->name();
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return name;
}

class TradingScreen : public ::testing::TestWithParam<Layout> {
  protected:
    void SetUp() override {
        work =
            testing::TempDir() + "/tradingscreen_" + std::to_string(::getpid()) + "_" + testName();
        fs::create_directories(work);
        dosfs::mapDrive('C', {std::string(KW_DIST_DIR) + "/" + GetParam().disk});
        gameState = GameState{};
        gameState.programDrive = "C:";
        gameState.pictureDrive = "C:";
        gameState.soundOn = true;
        gamedata::loadStartShares();
        gameState.playerCount = 2;
        gameState.roundCount = 20;
        gameState.currentRound = 3;
        gameState.goldPrice = 400.0;
        gameState.dollarRate = 1.7;
        gameState.securitiesPrice = 100.0;
        gameState.fundPrice = 50.0;
        gameState.fundBasketSum = 5230.0;
        gameState.indexSum = 14280.0;
        gameState.tradingAllowed = true;
        for (int i = 1; i <= 2; ++i) {
            gameState.players[i] = gamedata::newPlayerRecord(i == 1 ? "Anna" : "Bernd");
            gameState.players[i].outOfPlay = 0;
            gameState.players[i].cash = 20000.0;
        }
        gameState.currentPlayer = 1;
        if (ega()) {
            gameState.cardCode = 3;
            gameState.graphMode = 0;
            graph::initGraph(graph::EgaVgaCard, 0);
        } else {
            gameState.cardCode = 1;
            gameState.graphMode = 4;
            graph::initGraph(graph::CgaCard, 4);
            graph::setPalette(0, 15);
            graph::setPalette(1, 0);
        }
        ASSERT_EQ(graph::graphResult(), graph::grOk);
    }
    void TearDown() override {
        textlog::close();
        graph::closeGraph();
        backend::select(nullptr);
        dosfs::unmapDrive('C');
    }

    bool ega() const { return GetParam().variant == GraphicsVariant::EgaVga; }

    // Runs the trading screen for player 1 with the key script; shots go to the work folder
    // (KW_KEEP_SHOTS=DIR keeps them there for a look).
    void visit(const std::string& script) {
        std::string keys = work + "/keys.txt";
        std::ofstream(keys) << script;
        std::string error;
        ASSERT_TRUE(headless::loadScript(keys, error)) << error;
        const char* keep = std::getenv("KW_KEEP_SHOTS");
        std::string shots = keep != nullptr ? std::string(keep) + "/" + testName() : work;
        fs::create_directories(shots);
        headless::setShotDir(shots);
        backend::select(&headless::backend);
        keyboard::reset();
        textlog::open(work + "/text.log");
        trading::runTradingScreen(GetParam().variant, 1);
        textlog::close();
        std::ifstream in(work + "/text.log");
        std::stringstream s;
        s << in.rdbuf();
        log = s.str();
    }
    // Text log lines of graphic texts with their place and colour.
    bool drawn(int x, int y, int colour, const std::string& utf8) const {
        std::string needle = "x=" + std::to_string(x) + " y=" + std::to_string(y) +
                             " colour=" + std::to_string(colour) + " font=0 |" + utf8 + "|";
        return log.find(needle) != std::string::npos;
    }
    bool shown(const std::string& utf8) const {
        return log.find("|" + utf8 + "|") != std::string::npos;
    }
    int count(const std::string& utf8) const {
        int n = 0;
        for (size_t at = log.find("|" + utf8 + "|"); at != std::string::npos;
             at = log.find("|" + utf8 + "|", at + 1)) {
            ++n;
        }
        return n;
    }

    PlayerRecord& anna() { return gameState.players[1]; }

    std::string work;
    std::string log;
};

INSTANTIATE_TEST_SUITE_P(BothLayouts, TradingScreen,
                         ::testing::Values(Layout{GraphicsVariant::CgaHercules, "disk1"},
                                           Layout{GraphicsVariant::EgaVga, "disk2"}),
                         [](const auto& info) {
                             return info.param.variant == GraphicsVariant::EgaVga ? "Ega" : "Cga";
                         });

// Down once from cell 1 reaches share 1.
TEST_P(TradingScreen, BuysSharesAndShowsTheScreen) {
    visit(
        "shot:menu Enter wait:300 shot:grid Down Enter \"10\" shot:prompt Enter wait:100 "
        "Esc Esc");
    const ShareRecord& s1 = gameState.shares[1];
    EXPECT_EQ(anna().holdings[1].quantity, 10);
    EXPECT_EQ(anna().holdings[1].buyPrice, s1.price);
    EXPECT_EQ(anna().holdings[1].buyRound, 3);
    int32_t amount = 10 * s1.price;
    int32_t fee = std::max<int32_t>(20, gamedata::roundToLong(amount * 1.5 / 100));
    EXPECT_DOUBLE_EQ(anna().cash, 20000.0 - amount - fee);
    EXPECT_TRUE(shown("Kaufe " + s1.shareName));
    EXPECT_TRUE(drawn(505, 191, ega() ? 4 : 0, " - Anzahl:"));
}

}  // namespace
