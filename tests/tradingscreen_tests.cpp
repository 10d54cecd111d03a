// The trading screen driven in-process on the headless platform with key scripts: visits that
// buy, sell with a tax notice and make block trades, with the player's record checked byte for
// byte, and the screen's texts read back from the text log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "trading/internal.h"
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
        // A folder left by an earlier run with the same process id starts empty again.
        fs::remove_all(work);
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
        headless::setSoundLog(work + "/sound.log");
        trading::runTradingScreen(GetParam().variant, 1);
        headless::backend.shutdown();
        textlog::close();
        log = readText(work + "/text.log");
        readSounds(readText(work + "/sound.log"));
    }
    static std::string readText(const std::string& path) {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The sound log: one (start, Hz, ms) per tone.
    struct Tone {
        uint32_t start, hz, ms;
    };
    void readSounds(const std::string& text) {
        tones.clear();
        std::stringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            Tone t{};
            if (line[0] != '#' &&
                std::sscanf(line.c_str(), "%u %u %u", &t.start, &t.hz, &t.ms) == 3) {
                tones.push_back(t);
            }
        }
    }
    int tonesOf(uint32_t hz, uint32_t ms) const {
        int n = 0;
        for (const Tone& t : tones) {
            n += t.hz == hz && t.ms == ms ? 1 : 0;
        }
        return n;
    }
    // The refusal signal of buying or selling: a beep on CGA/Hercules, the bell on EGA/VGA.
    int refusals(uint32_t cgaMs) const { return ega() ? tonesOf(800, 200) : tonesOf(4200, cgaMs); }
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
    std::vector<Tone> tones;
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
    // The price list: cell 2 has share 1, the bonds' cell 59 stays empty, 60 to 64 the quotes.
    const int c = ega() ? 14 : 0;
    EXPECT_TRUE(drawn(106, 10, c, gamedata::formatInt(s1.price, 6)));
    EXPECT_EQ(log.find("x=585 y=91 "), std::string::npos);
    EXPECT_EQ(log.find("x=585 y=118 "), std::string::npos);  // cell 62
    EXPECT_TRUE(drawn(585, 100, c, "    50"));
    EXPECT_TRUE(drawn(585, 109, c, "100.00"));
    EXPECT_TRUE(drawn(585, 127, c, "   400"));
    EXPECT_TRUE(drawn(585, 136, c, " 1.700"));
    EXPECT_TRUE(drawn(585, 82, c, gamedata::formatInt(gameState.shares[50].price, 6)));
}

// The keys that move the grid cursor from cell 1 to `cell`.
std::string toCell(int cell) {
    std::string keys;
    for (int i = 0; i < (cell - 1) / 16; ++i) {
        keys += "Right ";
    }
    for (int i = 0; i < (cell - 1) % 16; ++i) {
        keys += "Down ";
    }
    return keys;
}

std::vector<uint8_t> recordBytes(const PlayerRecord& p) {
    std::vector<uint8_t> b(gamedata::playerRecordSize);
    gamedata::encodePlayer(p, b.data());
    return b;
}

// A visit that buys 10 shares, makes a block purchase and sells a holding at a taxed profit
// with its notice; the record afterwards is the one worked out by hand.
TEST_P(TradingScreen, AVisitBuysMakesABlockTradeAndSellsWithTax) {
    gameState.shares[1].price = 392;
    gameState.shares[2].price = 365;
    gameState.shares[3].price = 170;
    anna().holdings[2].quantity = 20;
    anna().holdings[2].buyPrice = 315;
    anna().holdings[2].buyRound = 2;
    PlayerRecord expected = anna();
    visit(
        "Enter Down Enter \"10\" Enter "      // 10 of share 1
        "Down Down Down Enter \"50\" Enter "  // a block of share 3
        "Esc Right Enter shot:sell Down Down Enter \"20\" shot:sellprompt Enter "
        "shot:notice Enter shot:afternotice Esc Esc");
    // Share 1: 3920 + fee round(58.8) = 59.
    expected.holdings[1].quantity = 10;
    expected.holdings[1].buyPrice = 392;
    expected.holdings[1].buyRound = 3;
    // Share 3: the block raises 170 to round(178.5) = 179; 50 x 179 + fee round(127.5) = 128.
    expected.holdings[3].quantity = 50;
    expected.holdings[3].buyPrice = 179;
    expected.holdings[3].buyRound = 3;
    // Share 2: 20 x 365 = 7300 less the fee 109.50; gain 20 x 50 = 1000 held one round: tax
    // 500; the first sale of the game counts the book loss of 1 DM.
    expected.holdings[2].quantity = 0;
    expected.holdings[2].gainTotal = 999.0;
    expected.holdings[2].cutLoss = 0.0;
    expected.cash = 20000.0 - 3979.0 - 9078.0 + 7300.0 - 109.5 - 500.0;
    EXPECT_EQ(recordBytes(anna()), recordBytes(expected));
    EXPECT_DOUBLE_EQ(anna().cash, 13633.5);
    EXPECT_EQ(gameState.shares[3].price, 179);
    EXPECT_EQ(gameState.shares[2].price, 365);

    const int c = ega() ? 15 : 0;
    EXPECT_TRUE(drawn(142, 60, c, " Guten Tag Anna,"));
    EXPECT_TRUE(drawn(150, 68, c, "Ich gratuliere."));
    EXPECT_TRUE(drawn(150, 76, c, "Sie haben mit Gewinn verkauft."));
    EXPECT_TRUE(drawn(150, 84, c, "In DM:    889.50 Steuern:    500.00")) << log;
    EXPECT_TRUE(drawn(150, 92, c, "Machen Sie weiter so. Viel Glück"));
    EXPECT_TRUE(drawn(150, 103, c, "Auf wiederhören."));
    EXPECT_TRUE(shown("verkaufe " + gameState.shares[2].shareName));
    // The ring tune twice: 16 tones and 5 pauses each, the second 1760 ms after the first ended.
    std::vector<Tone> ring;
    for (const Tone& t : tones) {
        if (t.hz == 784 || t.hz == 880 || t.hz == 1046) {
            ring.push_back(t);
        }
    }
    ASSERT_EQ(ring.size(), 32u);
    EXPECT_EQ(ring[0].hz, 784u);
    EXPECT_EQ(ring[0].ms, 45u);
    EXPECT_EQ(ring[2].hz, 1046u);
    EXPECT_EQ(ring[2].ms, 75u);
    EXPECT_EQ(ring[15].ms, 90u);
    EXPECT_EQ(ring[16].start - ring[0].start, 1125u + 1760u);
    if (ega()) {
        EXPECT_EQ(graph::getVisualPage(), graph::getActivePage());
    }
}

// The trading screen comes back as it was after the notice.
// The loss notice over the trading screen: CGA/Hercules keeps the whole screen in memory and
// puts it back, EGA/VGA draws on the other page and returns to the trading page untouched.
TEST_P(TradingScreen, TheLossNoticeGivesTheTradingScreenBack) {
    anna().holdings[2].quantity = 5;
    anna().holdings[2].buyPrice = 1000;
    // The trading screen's page as the test leaves it: STOCK with the price list.
    visit("shot:stock Esc");
    int page = graph::getVisualPage();
    std::vector<uint8_t> before(
        graph::pagePixels(page),
        graph::pagePixels(page) + graph::screenWidth() * graph::screenHeight());
    std::string keys = work + "/notice.txt";
    std::ofstream(keys) << "shot:loss Enter";
    std::string error;
    ASSERT_TRUE(headless::loadScript(keys, error)) << error;
    textlog::open(work + "/notice.log");
    trading::SaleNotice notice = trading::applyShareSale(1, 2, 5);
    ASSERT_TRUE(notice.shown);
    ASSERT_FALSE(notice.profit);
    trading::presentSaleNotice(GetParam().variant, 1, notice);
    textlog::close();
    log = readText(work + "/notice.log");
    EXPECT_EQ(graph::getVisualPage(), page);
    EXPECT_EQ(graph::getActivePage(), page);
    std::vector<uint8_t> after(
        graph::pagePixels(page),
        graph::pagePixels(page) + graph::screenWidth() * graph::screenHeight());
    EXPECT_TRUE(before == after);
    // 5 x (1000 - price) + the book loss of 1 DM, plus the fee.
    const int price = gameState.shares[2].price;
    double loss = 5.0 * (1000 - price) + 1.0 + std::max(15.0, 5.0 * price * 1.5 / 100.0);
    const int c = ega() ? 15 : 0;
    EXPECT_TRUE(drawn(150, 68, c, "Sie haben mit Verlust verkauft."));
    EXPECT_TRUE(drawn(150, 76, c,
                      "In DM: " + gamedata::formatReal(loss, 9, 2) + " Steuern: " + "     0.00"))
        << log;
    EXPECT_TRUE(drawn(150, 84, c, "Es tut mir leid, Ihnen diese unangenehme"));
    EXPECT_TRUE(drawn(150, 92, c, "Mitteilung machen zu müssen."));
    EXPECT_TRUE(drawn(150, 103, c, "Auf wiederhören."));
}

TEST_P(TradingScreen, ClosedTradingOnlySignalsAndOpensNoGrid) {
    gameState.tradingAllowed = false;
    visit("Enter Right Enter Esc");
    EXPECT_FALSE(shown(" mit \x18"));
    EXPECT_EQ(log.find("wählen, dann"), std::string::npos);
    EXPECT_EQ(refusals(15), 2);
}

TEST_P(TradingScreen, UsedUpSelectionTimeEndsTradingForTheVisit) {
    visit("Enter wait:15000 Right Enter Left Enter Esc");
    EXPECT_TRUE(drawn(300, 191, ega() ? 14 : 0, "Ihre Transaktionszeit ist vorbei !!"));
    if (ega()) {
        // Three bells when the clock runs out, the message's bell and the two refusals.
        EXPECT_EQ(refusals(0), 6);
    } else {
        EXPECT_EQ(tonesOf(3900, 25), 1);
        EXPECT_EQ(tonesOf(4200, 15), 1);  // selling
        EXPECT_EQ(tonesOf(4200, 25), 1);  // buying
    }
    EXPECT_EQ(count(" mit \x18 \x19 \x1A \x1B wählen, dann <Enter>  - <ESC> Ende"), 0);
}

TEST_P(TradingScreen, ASaleWithoutHoldingIsRefused) {
    anna().dollars = 12;
    anna().securities = 5;
    anna().goldOunces = 3;
    anna().fundUnits = 4;
    anna().holdings[50].quantity = 20;
    visit("Right Enter Down Enter Esc Esc");
    // The holdings list in the value fields: dollars and securities with two decimals.
    const int c = ega() ? 14 : 0;
    EXPECT_TRUE(drawn(585, 136, c, " 12.00"));
    EXPECT_TRUE(drawn(585, 109, c, "  5.00"));
    EXPECT_TRUE(drawn(585, 127, c, "     3"));
    EXPECT_TRUE(drawn(585, 100, c, "     4"));
    EXPECT_TRUE(drawn(585, 82, c, "    20"));
    EXPECT_TRUE(drawn(585, 82, ega() ? 3 : 1, "    20")) << "erased on leaving";
    EXPECT_TRUE(drawn(300, 191, ega() ? 14 : 0, "Sie besitzen keine Aktien dieser AG !!"));
    EXPECT_TRUE(shown("verkaufe " + gameState.shares[1].shareName));
}

// Dollars are cell 64, gold 63, funds 60, securities 61.
TEST_P(TradingScreen, AssetPromptsAndTheFieldRangeRefusal) {
    anna().dollars = 65000;
    anna().cash = 1e6;
    visit("Enter " + toCell(64) +
          " Enter \"1000\" shot:dollarprompt Enter wait:100 \"535\" Enter " + toCell(60) +
          " Enter \"12\" shot:fundprompt Enter Esc Esc");
    EXPECT_TRUE(drawn(250, 191, ega() ? 4 : 0, "kaufe Dollar: "));
    EXPECT_TRUE(drawn(300, 191, ega() ? 14 : 0, "Ihr Bestand kann nicht so groß werden !!"));
    EXPECT_EQ(anna().dollars, 65535);
    EXPECT_EQ(anna().fundUnits, 12);
    EXPECT_TRUE(drawn(250, 191, ega() ? 4 : 0,
                      ega() ? "kaufe Investment-Fonds:" : "kaufe Investmentfonds: "));
    EXPECT_NEAR(anna().cash, 1e6 - 535 * 1.7 - 12 * 50.0, 1e-6);
}

TEST_P(TradingScreen, InfothekLinesAndEscOnBackLeavesTheScreen) {
    gameState.currentRound = 20;
    // Esc on item 1 runs the depot board (Return closes it), Esc on item 6 leaves everything.
    visit("Right Down Enter shot:infothek Esc Enter Esc");
    const int c = ega() ? 5 : 1;
    EXPECT_TRUE(drawn(167, 101, c, " Spieler..........:  Anna"));
    EXPECT_TRUE(drawn(167, 111, c, " gespielte Runden.:   20"));
    EXPECT_TRUE(drawn(167, 121, c, " noch zu spielen..:    0"));
    EXPECT_EQ(count(" Spieler..........:  Anna"), 2) << "drawn again after the depot board";
}

TEST_P(TradingScreen, CreditsComeBackToTheInfothek) {
    // Item 3 (the credits), Return, then item 6 with Return: back on STOCK; Esc leaves.
    visit(
        "Right Down Enter Down Down Enter shot:credits Enter shot:infothek2 Enter "
        "shot:stock2 Esc");
    EXPECT_TRUE(shown("K U R S W I R B E L"));
    // CGA draws the Infothek again; EGA/VGA shows the page that still holds it.
    EXPECT_EQ(count(" Spieler..........:  Anna"), ega() ? 1 : 2);
    EXPECT_GE(count("Spieler: Anna" +
                    std::string(ega() ? "         Ende mit <ESC>   " : "          Ende <ESC> ")),
              2);
}

TEST_P(TradingScreen, InformationPagesReturnToTheGamesGraphics) {
    visit("Right Down Enter Right Down Enter wait:100 shot:pages Esc shot:back Esc");
    EXPECT_TRUE(graph::graphicsActive());
    EXPECT_EQ(graph::getGraphMode(), gameState.graphMode);
    if (ega()) {
        EXPECT_TRUE(drawn(167, 121, 5, " noch zu Spielen..:   17"));
    } else {
        // The game's switched palette again: clear bits white, set bits black.
        EXPECT_EQ(graph::getPaletteEntry(0), 15);
        EXPECT_EQ(graph::getPaletteEntry(1), 0);
        EXPECT_EQ(count(" noch zu spielen..:   17"), 2);
    }
}

// F2 shows the depot cards over the menu; Esc closes them and the menu goes on.
TEST_P(TradingScreen, F2InTheMenusShowsTheDepotCards) {
    anna().holdings[1].quantity = 7;
    visit(
        "F2 wait:100 shot:cards Esc shot:menu Right Down Enter F2 wait:100 shot:cards2 Esc "
        "Esc Enter Esc");
    // The script ran to its end: both menus went on after the cards, which change nothing.
    EXPECT_EQ(count(" Spieler..........:  Anna"), 2);
    EXPECT_EQ(anna().holdings[1].quantity, 7);
}

}  // namespace
