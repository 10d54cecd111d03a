// The market's screens in both layouts: the cut and split boards, the vulture, the depot board
// and the mood line, drawn on the real pictures of the distribution disks; their shots must
// match the goldens (tests/support/goldens.h).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "media/media.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tests/support/glyphs.h"
#include "tests/support/goldens.h"
#include "tests/support/keyrig.h"
#include "tests/support/screenlog.h"
#include "trading/trading.h"

namespace {

// The page buffer has one byte per pixel, row after row, in both layouts. The pixel at (x, y) is
// at y * 640 + x.
constexpr int kPageBytes = 640 * 200;

class MarketScreens : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    void SetUp() override {
        keyrig::start();
        gameState = GameState{};
        // Decides the disk, the picture extension, the page and the colours in all that follows,
        // so it is set before any helper is used.
        ega = GetParam() == GraphicsVariant::EgaVga;
        disk = std::string(KW_DIST_DIR) + (ega ? "/disk2" : "/disk1");
        dosfs::mapDrive('P', {disk});
        // Both drives point to the mapped disk folder. They are set after gameState has been
        // replaced, which would have cleared them.
        gameState.pictureDrive = "P:";
        gameState.programDrive = "P:";
        gameState.cardCode = ega ? 3 : 1;
        graph::initGraph(ega ? graph::EgaVgaCard : graph::CgaCard, ega ? 0 : 4);
        if (!ega) {
            // The game's palette: clear bits white, set bits black.
            graph::setPalette(0, 15);
            graph::setPalette(1, 0);
        }
        gameState.activePage = 0;
        // Needs the disk path from above and supplies the real prices that the sums 5230 and 14280
        // further down belong to.
        loadShippedShares();
        gameState.playerCount = 4;
        const char* const names[] = {"", "Anna", "Bernhard", "Claudia", "Dieter"};
        for (int i = 1; i <= 4; ++i) {
            gameState.players[i] = gamedata::newPlayerRecord(names[i]);
            gameState.players[i].outOfPlay = 0;
        }
        gameState.goldPrice = 400.0;
        gameState.dollarRate = 1.7;
        gameState.securitiesPrice = 100.0;
        gameState.fundPrice = 50.0;
        gameState.fundBasketSum = 5230.0;
        gameState.indexSum = 14280.0;
        gameState.historyCount = 1;
    }
    void TearDown() override {
        dosfs::unmapDrive('P');
        graph::closeGraph();
        backend::select(nullptr);
    }

    void loadShippedShares() {
        std::ifstream in(disk + "/AKTIERUN.DAT", std::ios::binary);
        for (int s = 1; s <= shareCount; ++s) {
            uint8_t record[gamedata::shareRecordSize];
            // Once a read fails the stream stays failed, so this share and the ones after it get
            // 200 DM. That lies between the limits of 50 and 800, so a fallback price brings up no
            // board of its own.
            if (in.read(reinterpret_cast<char*>(record), sizeof record)) {
                gameState.shares[s] = gamedata::decodeShare(record);
            } else {
                gameState.shares[s] = ShareRecord{"Aktie " + std::to_string(s), 200};
            }
        }
    }

    std::string suffix() const { return ega ? "-ega" : "-cga"; }
    // The golden set of the running test: marketboards-<test>-<layout>.
    std::string goldenSet() const {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // GoogleTest names a parameterised test "Name/Parameter". The part from the slash on is
        // dropped and the layout's own suffix added, for example
        // marketboards-MoodLineOnTheTradingScreen-ega.
        return "marketboards-" + test.substr(0, test.find('/')) + suffix();
    }
    std::string picture(const char* base) const {
        return std::string("P:") + base + (ega ? ".PIC" : ".CGA");
    }

    // The visible page outside the rectangle equals the picture alone.
    void expectPictureOutside(const std::string& path, int x1, int y1, int x2, int y2) {
        int page = graph::getVisualPage();
        const uint8_t* shown = graph::pagePixels(page);
        // Copied first, because the picture is about to be drawn over the same page.
        std::vector<uint8_t> drawn(shown, shown + kPageBytes);
        int active = graph::getActivePage();
        // showPicture draws on the active page, so the visible page is made active for the
        // comparison and the former one is put back at the end.
        graph::setActivePage(page);
        media::showPicture(path, !ega);
        const uint8_t* fresh = graph::pagePixels(page);
        int differing = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 640; ++x) {
                // All four edges belong to the rectangle. Pixels in it are ignored, as the board
                // writes its text there.
                bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
                if (!inside && drawn[y * 640 + x] != fresh[y * 640 + x]) {
                    ++differing;
                }
            }
        }
        EXPECT_EQ(differing, 0) << path;
        // Back to what the screen showed.
        std::memcpy(const_cast<uint8_t*>(fresh), drawn.data(), kPageBytes);
        graph::setActivePage(active);
    }

    bool ega = false;
    std::string disk;
};

std::string named(int share) {
    // The boards print a blank before the name, so the text is one cell longer than the name
    // itself.
    return " " + gameState.shares[share].shareName;
}

TEST_P(MarketScreens, CutBoardAnnouncesEachShareAndClosesWithTheStrip) {
    goldens::Set golden(goldenSet());
    // A long name first, a shorter one after it.
    gameState.shares[4].shareName = "Silberflug Luftreisen";
    gameState.shares[21].shareName = "Bitwerk AG";
    gameState.shares[4].price = 50;
    gameState.shares[21].price = 12;
    // Seven shares leave one after the cut, which the last check confirms.
    gameState.players[2].holdings[4].quantity = 7;
    gameState.players[2].holdings[4].buyPrice = 60;
    // EGA/VGA shows the board on page 1, while CGA/Hercules draws it on page 0.
    const int boardPage = ega ? 1 : 0;
    const int nameLength = static_cast<int>(named(4).size());
    // Steps are only queued here. Each one runs when the board waits for a key, and it must push
    // Enter or the board would go on waiting. The local variables captured by reference are still
    // alive then, since showCapitalCuts is called further down in this function.
    keyrig::then([&] {
        EXPECT_EQ(graph::getVisualPage(), boardPage);
        EXPECT_EQ(graph::getActivePage(), boardPage);
        int colour = -1;
        EXPECT_EQ(glyphs::readText(boardPage, 28, 19, nameLength), named(4));
        // One cell to the right of 28: the first cell is the leading blank and has no ink to take
        // a colour from.
        glyphs::readCell(boardPage, 36, 19, &colour);
        EXPECT_EQ(colour, 0);
        screenlog::shot("kurs1-first" + suffix());
        expectPictureOutside(picture("KURS1"), 28, 19, 300, 28);
        keyrig::push({keyrig::kEnter});
    });
    keyrig::then([&] {
        const int length = static_cast<int>(named(21).size());
        EXPECT_EQ(glyphs::readText(boardPage, 28, 19, length), named(21));
        // The bar covers the whole field, also where the longer first name stood.
        EXPECT_EQ(glyphs::readText(boardPage, 28 + 8 * length, 19, nameLength - length),
                  std::string(nameLength - length, ' '));
        // The lower right corner of the name field; its colour shows that the bar reaches this
        // far.
        EXPECT_EQ(graph::pagePixels(boardPage)[28 * 640 + 300], ega ? 15 : 1);
        screenlog::shot("kurs1-second" + suffix());
        // The x goes in ahead of Enter so that the wait meets a key other than the one it asks
        // for.
        keyrig::push({keyrig::ch('x'), keyrig::kEnter});
    });
    game::showCapitalCuts(GetParam());
    // Both steps were used up, so the board waited once for each of the two shares.
    EXPECT_TRUE(keyrig::rig.steps.empty());
    screenlog::shot("kurs1-strip" + suffix());
    EXPECT_EQ(glyphs::readText(boardPage, 260, 15, 15),
              ega ? "bitte warten..." : "Bitte warten...");
    if (ega) {
        // The board moved down under the strip.
        EXPECT_EQ(glyphs::readText(boardPage, 28, 51, static_cast<int>(named(21).size())),
                  named(21));
    }
    EXPECT_EQ(gameState.shares[4].price, 100);
    EXPECT_EQ(gameState.players[2].holdings[4].quantity, 1);
}

TEST_P(MarketScreens, SplitBoardWaitsOncePerShareHeldOrNot) {
    goldens::Set golden(goldenSet());
    // Nobody holds any of the three shares, yet each gets its own board and its own wait.
    gameState.shares[19].price = 800;
    gameState.shares[31].price = 950;
    gameState.shares[33].price = 1200;
    int waits = 0;
    for (int k = 0; k < 3; ++k) {
        // k is captured by value because the loop is over by the time the steps run. The counter
        // is shared by reference.
        keyrig::then([&, k] {
            ++waits;
            if (k == 0) {
                screenlog::shot("kurs2" + suffix());
                expectPictureOutside(picture("KURS2"), 28, 19, 300, 28);
            }
            keyrig::push({keyrig::kEnter});
        });
    }
    game::showSplits(GetParam());
    EXPECT_EQ(waits, 3);
    // A split does not halve the price but sets it to 400; half of 1200 would be 600.
    EXPECT_EQ(gameState.shares[33].price, 400);
}

TEST_P(MarketScreens, NoBoardWithoutACutOrASplit) {
    // 51 and 799 are the nearest prices that cause neither a cut nor a split.
    gameState.shares[3].price = 51;
    gameState.shares[4].price = 799;
    // Fills the page with one colour, so anything drawn by mistake changes the comparison below.
    graph::setFillStyle(graph::SolidFill, 2);
    graph::bar(0, 0, 639, 199);
    std::vector<uint8_t> before(graph::pagePixels(0), graph::pagePixels(0) + kPageBytes);
    screenlog::start();
    // No key is scripted: a board would fail the test by waiting for one.
    game::showCapitalCuts(GetParam());
    game::showSplits(GetParam());
    EXPECT_TRUE(screenlog::stop().empty());
    EXPECT_EQ(std::memcmp(before.data(), graph::pagePixels(0), kPageBytes), 0);
    // Drawing on another page would escape the pixel check on page 0, so the page number is
    // checked as well.
    EXPECT_EQ(gameState.activePage, 0);
}

TEST_P(MarketScreens, VultureWarnsAndThenShowsTheScreenUnderIt) {
    goldens::Set golden(goldenSet());
    PlayerRecord& p = gameState.players[1];
    p.startCapital = 20000.0;
    // The cash alone is above the 500 DM limit for elimination. With the ten shares the total has
    // to stay under 10,000, half the starting capital, for the warning to appear.
    p.cash = 3000.0;
    p.holdings[1].quantity = 10;
    const int vulturePage = ega ? 1 : 0;
    const int textColour = ega ? 8 : 0;
    screenlog::start();
    keyrig::then([&] {
        EXPECT_EQ(graph::getVisualPage(), vulturePage);
        screenlog::shot("geier-warning" + suffix());
        // Only the text area may differ from the picture: three lines, 10 rows apart, starting at
        // y = 160.
        expectPictureOutside(ega ? "P:Geier.PIC" : "P:GEIER.CGA", 10, 160, 353, 187);
        keyrig::push({keyrig::kEnter});
    });
    game::checkNetWorth(GetParam(), 1, true);
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_EQ(screenlog::lastAt(texts, 10, 160), " Oh, Anna,");
    EXPECT_EQ(screenlog::lastAt(texts, 10, 170),
              " das sieht nicht gut aus f\x81"
              "r Sie");
    EXPECT_EQ(screenlog::lastAt(texts, 10, 180), " Weiter <ENTER>");
    for (const screenlog::Text& t : texts) {
        EXPECT_EQ(t.colour, textColour) << t.text;
        EXPECT_EQ(t.page, vulturePage) << t.text;
    }
    // Page 0 has to be both shown and drawn on again, or the next output would go to the vulture's
    // page.
    EXPECT_EQ(gameState.activePage, 0);
    EXPECT_EQ(graph::getVisualPage(), 0);
    EXPECT_EQ(graph::getActivePage(), 0);
    EXPECT_EQ(p.outOfPlay, 0);
}

TEST_P(MarketScreens, VultureAnnouncesTheEliminationOnItsOwnPicture) {
    goldens::Set golden(goldenSet());
    gameState.players[2].startCapital = 5000.0;
    // 400 DM is within the 500 DM limit. The credit plays no part in this decision.
    gameState.players[2].cash = 400.0;
    gameState.players[2].credit = 300.0;
    screenlog::start();
    keyrig::then([&] {
        screenlog::shot("geier-pleite" + suffix());
        expectPictureOutside(ega ? "P:Geier.PIC" : "P:Geier.CGA", 10, 160, 353, 187);
        keyrig::push({keyrig::kEnter});
    });
    game::checkNetWorth(GetParam(), 2, true);
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_EQ(screenlog::lastAt(texts, 10, 160), " Sie sind Pleite Bernhard,");
    EXPECT_EQ(screenlog::lastAt(texts, 10, 170), " Es tut mir leid, Sie sind ausgeschieden !!");
    EXPECT_EQ(screenlog::lastAt(texts, 10, 180), " Weiter <ENTER>");
    EXPECT_EQ(gameState.players[2].outOfPlay, 1);
}

TEST_P(MarketScreens, NoVultureForASoundPlayerOrWithoutTheCheck) {
    gameState.players[3].startCapital = 5000.0;
    // 3000 is above half of 5000, so player 3 is sound. Player 4 has only 100 DM and would be
    // eliminated if the check were on; no key is scripted in either case.
    gameState.players[3].cash = 3000.0;
    gameState.players[4].cash = 100.0;
    screenlog::start();
    game::checkNetWorth(GetParam(), 3, true);
    game::checkNetWorth(GetParam(), 4, false);
    EXPECT_TRUE(screenlog::stop().empty());
    EXPECT_EQ(gameState.players[4].outOfPlay, 0);
}

TEST_P(MarketScreens, DepotBoardListsEveryPlayer) {
    goldens::Set golden(goldenSet());
    PlayerRecord& a = gameState.players[1];
    a.cash = 12345.67;
    a.savings = 2000.0;
    a.fixedDeposit = 10000.0;
    a.dollars = 500;
    a.goldOunces = 3;
    a.federalBonds = 2500.0;
    a.fundUnits = 20;
    a.securities = 5;
    a.dividends = 123.45;
    a.holdings[1].quantity = 30;
    PlayerRecord& b = gameState.players[2];
    b.cash = 1234567.89;  // eleven characters
    b.credit = 300000.0;
    PlayerRecord& c = gameState.players[3];
    c.cash = 250.0;
    c.outOfPlay = 1;  // eliminated: the column is still filled
    gameState.players[4].cash = 48000.0;
    gameState.players[4].holdings[19].quantity = 15;
    screenlog::start();
    trading::showDepotBoard(GetParam());
    std::vector<screenlog::Text> texts = screenlog::stop();
    screenlog::shot("depot" + suffix());
    const int page = ega ? 1 : 0;
    EXPECT_EQ(gameState.activePage, page);
    EXPECT_EQ(graph::getVisualPage(), page);
    const int price1 = gameState.shares[1].price;
    struct Row {
        int y;
        std::string text;
    };
    // The amounts follow from the setup: 500 x 1.7 = 850, 3 x 400 x 1.7 = 2040, 20 fund units at
    // 50 and 5 securities at 100. The total at y = 146 leaves out the dividends in the row above
    // it and the cash in the row below.
    const Row rows[] = {
        {35, " Anna"},
        {47, "   2000.00"},
        {58, "  10000.00"},
        {69, gamedata::formatReal(500 * 1.7, 10, 2)},
        {80, gamedata::formatReal(3 * 400 * 1.7, 10, 2)},
        {91, "   2500.00"},
        {102, "   1000.00"},
        {113, "    500.00"},
        {124, gamedata::formatReal(30.0 * price1, 10, 2)},
        {135, "    123.45"},
        {146, gamedata::formatReal(2000 + 10000 + 850 + 2040 + 2500 + 1000 + 500 + 30.0 * price1,
                                   10, 2)},
        {157, "  12345.67"},
    };
    for (const Row& r : rows) {
        // Exactly one text is expected at each place, so a row drawn twice would fail here.
        std::vector<screenlog::Text> found = screenlog::at(texts, 220, r.y);
        ASSERT_EQ(found.size(), 1u) << r.y;
        EXPECT_EQ(found[0].text, r.text) << r.y;
        EXPECT_EQ(found[0].colour, r.y == 35 ? (ega ? 14 : 0) : (ega ? 1 : 0)) << r.y;
        EXPECT_EQ(found[0].page, page);
        // CGA/Hercules draws the last two rows bold.
        bool bold = !ega && (r.y == 146 || r.y == 157);
        // Bold is made by drawing the same text again one pixel to the right. The other rows must
        // have nothing at x = 221.
        EXPECT_EQ(screenlog::at(texts, 221, r.y).size(), bold ? 1u : 0u) << r.y;
    }
    // The columns stand 95 pixels apart, from 220 to 505. This amount takes eleven characters with
    // its blank, where the others take ten, and must not be cut short.
    EXPECT_EQ(screenlog::lastAt(texts, 315, 157), " 1234567.89");
    EXPECT_EQ(screenlog::lastAt(texts, 410, 35), " Claudia");
    EXPECT_EQ(screenlog::lastAt(texts, 410, 157), "    250.00");
    EXPECT_EQ(screenlog::lastAt(texts, 505, 35), " Dieter");
    // Assets plus cash minus credit: 1,234,567.89 - 300,000 is short of a million.
    EXPECT_FALSE(gameState.millionaireReached);
    // Now 1,034,567.89 is left after the credit. Showing the board is enough to set the flag,
    // without a separate net worth check.
    gameState.players[2].credit = 200000.0;
    trading::showDepotBoard(GetParam());
    EXPECT_TRUE(gameState.millionaireReached);
}

TEST_P(MarketScreens, DepotBoardOfOnePlayerLeavesTheOtherColumnsEmpty) {
    gameState.playerCount = 1;
    screenlog::start();
    trading::showDepotBoard(GetParam());
    std::vector<screenlog::Text> texts = screenlog::stop();
    for (const screenlog::Text& t : texts) {
        EXPECT_TRUE(t.x == 220 || (!ega && t.x == 221)) << t.x << " " << t.text;
    }
    // Twelve rows for the one player; CGA/Hercules adds the second copies of its two bold rows.
    EXPECT_EQ(texts.size(), ega ? 12u : 14u);
}

TEST_P(MarketScreens, MoodLineOnTheTradingScreen) {
    goldens::Set golden(goldenSet());
    media::showPicture(picture("STOCK"), !ega);
    // Sets the reference so that the market is 3 % up whatever the shipped prices add up to. That
    // lies between the limits of 2 and 5 percent for "anziehend".
    gameState.indexSum = market::sharePriceSum() / 1.03;
    screenlog::start();
    trading::reportMarketMood(GetParam());
    std::vector<screenlog::Text> texts = screenlog::stop();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 1);
    EXPECT_EQ(texts[0].y, 191);
    EXPECT_EQ(texts[0].text, " INDEX: anziehend");
    EXPECT_EQ(texts[0].colour, ega ? 14 : 0);
    // The text itself is drawn in another colour on EGA/VGA; the call has to leave 8 as the
    // current colour there.
    EXPECT_EQ(graph::getColor(), ega ? 8 : 0);
    // Reads the pixels back from page 0, while the checks above only look at the logged call.
    EXPECT_EQ(glyphs::readText(0, 1, 191, 17), " INDEX: anziehend");
    screenlog::shot("stock-mood" + suffix());
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, MarketScreens,
                         ::testing::Values(GraphicsVariant::CgaHercules, GraphicsVariant::EgaVga),
                         [](const auto& info) {
                             // This becomes the part after the slash in the test name, which
                             // goldenSet cuts off again.
                             return info.param == GraphicsVariant::EgaVga ? "EgaVga" : "Cga";
                         });

}  // namespace
