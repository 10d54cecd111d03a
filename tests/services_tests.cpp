// The paid services: the movers' percentages and sort, the chart's points, both services' screens.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tests/support/goldens.h"
#include "tests/support/keyrig.h"
#include "tests/support/screenlog.h"
#include "tests/support/tempdrive.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace {

using trading::MoverLists;

// Current prices of shares 1..n.
void setPrices(const std::vector<int>& prices) {
    // Share numbers start at 1, so prices[0] goes to shares[1]. Shares past the list keep their
    // price: 0 after a fresh GameState, 100 in the Services fixture.
    for (size_t k = 0; k < prices.size(); ++k) {
        gameState.shares[k + 1].price = static_cast<int16_t>(prices[k]);
    }
}

// Turns the filled front part of a mover list into (share, percent) pairs that compare in one go.
// The array has room for shareCount entries whatever was found, so only the first count of them
// are looked at.
std::vector<std::pair<int, int>> entries(const std::array<trading::MoverEntry, shareCount>& list,
                                         int count) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; ++i) {
        out.emplace_back(list[i].share, list[i].percent);
    }
    return out;
}

TEST(Movers, PercentagesAgainstTheStartPrices) {
    gameState = GameState{};
    // share 1 doubled, 2 at 75 %, 3 four times, 4 unchanged, 5 without a start price,
    // 6 up by 0.4 % (rounds to unchanged), 7 up by 1.3 % (rounds to 1).
    const int16_t start[] = {100, 200, 50, 300, 0, 250, 300};
    // Share 1 goes from 100 to 200, a gain of 100; share 2 from 200 to 150, a loss of 25; share 3
    // from 50 to 200, a gain of 300. Share 5 has nothing to be measured against and may appear in
    // neither list.
    setPrices({200, 150, 200, 300, 80, 251, 304});
    MoverLists lists;
    // The start prices count from 0 and the shares from 1: start[0] belongs to share 1. The 7
    // limits the comparison to the shares that have a start price here.
    trading::computeMovers(start, 7, lists);
    EXPECT_EQ(entries(lists.gainers, lists.gainerCount),
              (std::vector<std::pair<int, int>>{{3, 300}, {1, 100}, {7, 1}}));
    // A loss is stored as a positive percentage; only the list it stands in tells the direction.
    EXPECT_EQ(entries(lists.losers, lists.loserCount), (std::vector<std::pair<int, int>>{{2, 25}}));
}

TEST(Movers, TheSortSwapsTheFirstEntryWithEveryLargerOne) {
    gameState = GameState{};
    // Gains of 10, 20, 10, 30 %: the exchange sort gives 4, 2, 3, 1 (a stable sort 4, 2, 1, 3).
    const int16_t start[] = {100, 100, 100, 100};
    // Traced by share: 1 2 3 4 becomes 2 1 3 4, then 4 1 3 2, which settles the first place. The
    // second place swaps 1 with 2 and gives 4 2 3 1. Shares 3 and 1 are equal, so they stay in
    // that order.
    setPrices({110, 120, 110, 130});
    MoverLists lists;
    trading::computeMovers(start, 4, lists);
    EXPECT_EQ(entries(lists.gainers, lists.gainerCount),
              (std::vector<std::pair<int, int>>{{4, 30}, {2, 20}, {3, 10}, {1, 10}}));
    EXPECT_EQ(lists.loserCount, 0);
}

// Builds the contents of a share file in memory, one encoded record per price, so that a test can
// write it whole or cut it anywhere.
std::string shareFile(const std::vector<int>& prices) {
    std::string bytes;
    for (size_t k = 0; k < prices.size(); ++k) {
        ShareRecord r{"Aktie " + std::to_string(k + 1), static_cast<int16_t>(prices[k])};
        uint8_t record[gamedata::shareRecordSize];
        gamedata::encodeShare(r, record);
        // The length is passed along because a record is binary: a zero byte in it would otherwise
        // end the text early.
        bytes.append(reinterpret_cast<const char*>(record), sizeof record);
    }
    return bytes;
}

TEST(Movers, StartPricesFromTheFile) {
    tempdrive::TempDrive drive;
    gameState = GameState{};
    gameState.programDrive = "C:";
    MoverLists lists;
    // The drive is still empty here, so there are no start prices and the call reports failure.
    EXPECT_FALSE(trading::buildMoverLists(lists));
    // Two records and a cut third: the cut one is not used.
    drive.writeFile("AKTIERUN.DAT", shareFile({100, 100, 100}).substr(0, 29 * 2 + 10));
    // Share 3 would show a gain of 200 % if its cut record counted. Its absence from the gainers
    // below proves that it was left out.
    setPrices({150, 90, 300});
    ASSERT_TRUE(trading::buildMoverLists(lists));
    EXPECT_EQ(entries(lists.gainers, lists.gainerCount),
              (std::vector<std::pair<int, int>>{{1, 50}}));
    EXPECT_EQ(entries(lists.losers, lists.loserCount), (std::vector<std::pair<int, int>>{{2, 10}}));
}

TEST(Chart, PointsOfThePrices) {
    struct Case {
        int price, y;
    };
    // The cases fit 185 - 20 * (price rounded to hundreds): 149 counts as 1 and gives 165, 151
    // counts as 2 and gives 145. Halves go up, not to the even number: 50 counts as 1 and 250 as
    // 3.
    const Case cases[] = {{149, 165}, {151, 145}, {150, 145}, {49, 185}, {50, 165},
                          {0, 185},   {250, 125}, {799, 25},  {100, 165}};
    for (const Case& c : cases) {
        EXPECT_EQ(trading::chartPointY(static_cast<int16_t>(c.price)), c.y) << c.price;
    }
    // The points are not evenly spaced: the first step is 80 pixels wide, while the eight steps
    // from point 2 to point 10 share 320.
    EXPECT_EQ(trading::chartPointX(1), 51);
    EXPECT_EQ(trading::chartPointX(2), 131);
    EXPECT_EQ(trading::chartPointX(10), 451);
}

// ---- The screens ----

constexpr keyboard::Key letter(char c, uint8_t scan) {
    return keyboard::Key{static_cast<uint8_t>(c), scan};
}
constexpr keyboard::Key kA = letter('a', 30);
constexpr keyboard::Key kB = letter('b', 48);
constexpr keyboard::Key kI = letter('i', 23);
// No sector answers to z; the tests press it to show that the menu ignores such a key.
constexpr keyboard::Key kZ = letter('z', 44);

// Runs each test once per layout on a one-player game with its own drive. The game state is
// global, so SetUp resets it before every test, and TearDown closes the graphics before it lets go
// of the backend.
class Services : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    void SetUp() override {
        keyrig::start();
        gameState = GameState{};
        gameState.programDrive = "C:";
        gameState.playerCount = 1;
        if (ega()) {
            graph::initGraph(graph::EgaVgaCard, 0);
        } else {
            // CGA mode 4 is the two-colour mode of 640 by 200 pixels. The tests rely on that width
            // when they compute a pixel's index as y * 640 + x.
            graph::initGraph(graph::CgaCard, 4);
        }
        gameState.players[1] = gamedata::newPlayerRecord("Anna");
        for (int s = 1; s <= shareCount; ++s) {
            gameState.shares[s].shareName = "Aktie " + std::to_string(s);
            gameState.shares[s].price = 100;
        }
        // The start prices equal the current prices set above, so there are no movers until a test
        // changes a price.
        drive.writeFile("AKTIERUN.DAT", shareFile(std::vector<int>(50, 100)));
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    bool ega() const { return GetParam() == GraphicsVariant::EgaVga; }
    static PlayerRecord& player() { return gameState.players[1]; }
    // One key per wait (the Chartdienst empties the keyboard before its menu).
    static void keys(std::initializer_list<keyboard::Key> ks) {
        for (keyboard::Key k : ks) {
            // The key is captured by value, because the step runs long after the loop variable is
            // gone.
            keyrig::then([k] { keyboard::push(k); });
        }
    }
    // Expects exactly one refusal signal since the rig was started, so it fits tests with a single
    // refused call. The ASSERT protects the access to tones[0]; it leaves only this helper, not
    // the calling test.
    void expectRefusalSound() const {
        if (ega()) {
            EXPECT_EQ(keyrig::bells(), 1);
        } else {
            ASSERT_EQ(keyrig::rig.tones.size(), 1u);
            EXPECT_EQ(keyrig::rig.tones[0], (std::pair<uint32_t, uint32_t>(4200, 15)));
        }
    }
    // Adds up all the delays the rig has recorded. Tests compare it with a lower bound, so further
    // short waits do no harm.
    uint32_t waited() const {
        uint32_t ms = 0;
        for (const auto& d : keyrig::rig.delays) {
            ms += d.first;
        }
        return ms;
    }
    // As a member it exists before SetUp writes the share file and is removed only after TearDown.
    tempdrive::TempDrive drive;
};

TEST_P(Services, AktiensellerRefusedBelowItsFee) {
    // One hundredth below the fee. The next test pays with exactly 1000, so the two together fix
    // the boundary.
    player().cash = 999.99;
    screenlog::start();
    EXPECT_FALSE(trading::runAktienseller(GetParam(), 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_DOUBLE_EQ(player().cash, 999.99);
    expectRefusalSound();
    EXPECT_GE(waited(), 2600u);
    if (ega()) {
        EXPECT_EQ(screenlog::lastAt(texts, 190, 45), "Der AktienSeller kostet 1000.- ");
    } else {
        EXPECT_EQ(screenlog::lastAt(texts, 200, 40), "Der Aktienseller kostet 1000.-");
    }
    // The box is blanked afterwards.
    EXPECT_EQ(graph::getPixel(40, 30), 0);
    EXPECT_EQ(graph::getPixel(600, 60), 0);
}

TEST_P(Services, AktiensellerListsTheMovers) {
    player().cash = 1000;
    // Against start prices of 100 this gives +100, -25, +300, no change and +1 %. All later shares
    // stay at 100 and are not listed.
    setPrices({200, 75, 400, 100, 101});
    keys({keyrig::kEnter});
    screenlog::start();
    EXPECT_TRUE(trading::runAktienseller(GetParam(), 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    EXPECT_DOUBLE_EQ(player().cash, 0);
    struct Case {
        int x, y;
        const char* text;
    };
    // List rows are 9 pixels apart: 42, 51, 60, and the tenth at 42 + 9 * 9 = 123. Gainers have
    // their name at x = 35 and percentage at 271, losers at 330 and 592. The number is padded to
    // three places after its sign.
    const Case cases[] = {
        {35, 42, "Aktie 3"}, {271, 42, "+300 %"}, {35, 51, "Aktie 1"},      {271, 51, "+100 %"},
        {35, 60, "Aktie 5"}, {271, 60, "+  1 %"}, {330, 42, "Aktie 2"},     {592, 42, "- 25 %"},
        {1, 42, "  1"},      {1, 123, " 10"},     {35, 25, "Kursgewinner"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenlog::lastAt(texts, c.x, c.y), c.text) << c.x << "," << c.y;
    }
    // Only the three gainers and the one loser are listed.
    EXPECT_TRUE(screenlog::at(texts, 35, 69).empty());
    EXPECT_TRUE(screenlog::at(texts, 330, 51).empty());
    int gainerColour = ega() ? 9 : 1;
    EXPECT_EQ(screenlog::at(texts, 35, 42).front().colour, gainerColour);
    if (ega()) {
        EXPECT_EQ(screenlog::at(texts, 330, 42).front().colour, 12);
        EXPECT_EQ(gameState.activePage, 1);
        EXPECT_EQ(graph::getVisualPage(), 1);
    }
}

TEST_P(Services, AktiensellerWithoutAnyChangeShowsEmptyColumns) {
    player().cash = 5000;
    keys({keyrig::kEnter});
    screenlog::start();
    EXPECT_TRUE(trading::runAktienseller(GetParam(), 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    for (const screenlog::Text& t : texts) {
        // These are the name and percentage columns of both lists. The limit on y spares the
        // headings above row 42, and the rank numbers at x = 1 may appear even in an empty list.
        bool listed = t.x == 35 || t.x == 271 || t.x == 330 || t.x == 592;
        EXPECT_FALSE(listed && t.y >= 42) << t.text;
    }
    // The fee is due even when there is nothing to list.
    EXPECT_DOUBLE_EQ(player().cash, 4000);
}

TEST_P(Services, AktiensellerWithoutItsStartPricesChargesNothing) {
    // The money would suffice, so the refusal can only come from the missing file.
    dosfs::erase("C:AKTIERUN.DAT");
    player().cash = 5000;
    EXPECT_FALSE(trading::runAktienseller(GetParam(), 1));
    EXPECT_DOUBLE_EQ(player().cash, 5000);
    expectRefusalSound();
}

TEST_P(Services, ChartdienstNeedsFiveRecordedRounds) {
    player().cash = 10000;
    gameState.historyCount = 1;
    screenlog::start();
    EXPECT_FALSE(trading::runChartdienst(GetParam(), 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    // \x81 is the ü of code page 437. The s after it is no hex digit, so the escape ends where it
    // should.
    EXPECT_EQ(screenlog::lastAt(texts, 190, 40), "Sie m\x81ssen erst 5 Runden spielen");
    EXPECT_DOUBLE_EQ(player().cash, 10000);
    EXPECT_GE(waited(), 2000u);
    expectRefusalSound();
}

TEST_P(Services, ChartdienstRefusedBelowItsFeeAndSoldAtExactlyIt) {
    gameState.historyCount = 5;
    player().cash = 499;
    EXPECT_FALSE(trading::runChartdienst(GetParam(), 1));
    EXPECT_DOUBLE_EQ(player().cash, 499);
    player().cash = 500;
    // Esc leaves the menu before any chart is drawn, yet the 500 are gone: the fee is for
    // entering.
    keys({keyrig::kEsc});
    EXPECT_TRUE(trading::runChartdienst(GetParam(), 1));
    EXPECT_DOUBLE_EQ(player().cash, 0);
}

TEST_P(Services, ChartLinesStepOneDownWhereTheyMeet) {
    player().cash = 600;
    gameState.historyCount = 5;
    // Shares 1 and 2 of sector A run the same course: 149, then 151.
    for (int s = 1; s <= 7; ++s) {
        for (int n = 1; n <= 5; ++n) {
            // Shares 1 and 2 start at row 165 and go on at row 145. The others stay at 700, which
            // is row 45, far from the pixels checked below.
            gameState.priceHistory[s][n] = static_cast<int16_t>(s > 2 ? 700 : n == 1 ? 149 : 151);
        }
    }
    keys({kZ, kA});
    // Runs while the chart is on the screen, the only time its pixels can be read. It must press
    // Enter itself, since the service is waiting for a key.
    keyrig::then([this] {
        int page = graph::getActivePage();
        auto px = [page](int x, int y) { return graph::pagePixels(page)[y * 640 + x]; };
        // On EGA/VGA the two lines can be told apart by colour; CGA has only colour 1, so there
        // the checks prove just that the row is drawn.
        int first = ega() ? 2 : 1;
        int second = ega() ? 3 : 1;
        // Share 1: from (51, 165) to (131, 145), then on from (131, 146): its own line is there.
        EXPECT_EQ(px(51, 165), first);
        EXPECT_EQ(px(131, 145), first);
        EXPECT_EQ(px(140, 146), first);
        // Share 2 finds share 1 at its first point and runs one pixel below it.
        EXPECT_EQ(px(51, 166), second);
        EXPECT_EQ(px(140, 147), second);
        keyboard::push(keyrig::kEnter);
    });
    keys({kI, keyrig::kEnter, keyrig::kEsc});
    screenlog::start();
    EXPECT_TRUE(trading::runChartdienst(GetParam(), 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    // Two charts were drawn but only one fee of 500 was taken.
    EXPECT_DOUBLE_EQ(player().cash, 100);
    // The legend: four names a row, 160 pixels apart.
    EXPECT_EQ(screenlog::at(texts, 2, 0).front().text, "Aktie 1");
    // The fourth name starts at 2 + 3 * 160 = 482; the fifth begins the next row, 9 pixels down.
    EXPECT_EQ(screenlog::at(texts, 482, 0).front().text, "Aktie 4");
    EXPECT_EQ(screenlog::at(texts, 2, 9).front().text, "Aktie 5");
    // Both charts write their fifth name at the same place: front() is the one from sector A,
    // back() the one from the chart drawn last.
    EXPECT_EQ(screenlog::at(texts, 2, 9).back().text, "Aktie 47");  // sector I
    // The axes: 50 up to 750 and 1 to 10.
    EXPECT_EQ(screenlog::lastAt(texts, 15, 172), " 50");
    EXPECT_EQ(screenlog::lastAt(texts, 15, 32), "750");
    EXPECT_EQ(screenlog::lastAt(texts, 428, 183), " 10");
    // Three passes of the menu; on EGA/VGA each on the other page.
    EXPECT_EQ(screenlog::at(texts, 100, 25).size(), 3u);
    if (ega()) {
        EXPECT_EQ(gameState.activePage, 1);
        EXPECT_EQ(screenlog::at(texts, 100, 25)[1].page, 0);
    }
}

// A share that keeps one price draws its line through the label of that price on the axis.
TEST_P(Services, ChartLinesReadOnTheirOwnAxis) {
    player().cash = 500;
    gameState.historyCount = 5;
    const int prices[] = {100, 200, 300, 400, 500, 600, 700};  // the shares of sector A
    for (int s = 1; s <= 7; ++s) {
        for (int n = 1; n <= 5; ++n) {
            gameState.priceHistory[s][n] = static_cast<int16_t>(prices[s - 1]);
        }
    }
    std::vector<int> rows;  // the rows lines cross at x = 200, from the top
    keys({kZ, kA});
    keyrig::then([&rows] {
        const uint8_t* page = graph::pagePixels(graph::getActivePage());
        // The range leaves out the legend above and the labels of the lower axis, so that only
        // lines are found in this column.
        for (int y = 20; y < 180; ++y) {
            if (page[y * 640 + 200] != 0) {
                rows.push_back(y);
            }
        }
        keyboard::push(keyrig::kEnter);
    });
    keys({keyrig::kEsc});
    screenlog::start();
    ASSERT_TRUE(trading::runChartdienst(GetParam(), 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    ASSERT_EQ(rows.size(), 7u);
    for (int s = 0; s < 7; ++s) {
        // The rows were collected from the top, where the highest price lies, so the prices are
        // taken backwards: row 0 belongs to 700.
        int price = prices[6 - s];
        int labelY = -1;
        for (const screenlog::Text& t : texts) {
            if (t.x == 15 && t.text == gamedata::formatInt(price, 3)) {
                labelY = t.y;
            }
        }
        // Without a label labelY is still -1, and the comparisons below would mean nothing.
        ASSERT_GE(labelY, 0) << price;
        // The label's digits fill rows labelY to labelY + 6; the line runs through their middle.
        EXPECT_GE(rows[s], labelY + 2) << price;
        EXPECT_LE(rows[s], labelY + 4) << price;
    }
}

TEST(ChartdienstEga, TheInfothekPageHoldsTheInfothekAfterEveryNumberOfCharts) {
    // The menu changes pages with every chart, so both an odd and an even number of charts must be
    // tried, and none at all.
    for (int charts = 0; charts <= 2; ++charts) {
        keyrig::start();
        gameState = GameState{};
        graph::initGraph(graph::EgaVgaCard, 0);
        gameState.historyCount = 5;
        gameState.players[1].cash = 500;
        for (int y = 0; y < 200; ++y) {
            // Stripes in all sixteen colours stand in for the Infothek, so a row that is
            // overwritten or moved shows up in the comparison.
            graph::setColor(y % 16);
            graph::line(0, y, 639, y);
        }
        const uint8_t* page0 = graph::pagePixels(0);
        // A copy is needed: page0 points at the live pixels, which are read again after the call.
        std::vector<uint8_t> infothek(page0, page0 + 640 * 200);
        for (int i = 0; i < charts; ++i) {
            keyrig::then([] { keyboard::push(kA); });
            keyrig::then([] { keyboard::push(keyrig::kEnter); });
        }
        keyrig::then([] { keyboard::push(keyrig::kEsc); });
        EXPECT_TRUE(trading::runChartdienst(GraphicsVariant::EgaVga, 1));
        // The trading screen shows the Infothek's page again.
        EXPECT_EQ(std::vector<uint8_t>(page0, page0 + 640 * 200), infothek) << charts;
        // There is no fixture here, so each pass cleans up for itself before the next one starts
        // the rig anew.
        graph::closeGraph();
        backend::select(nullptr);
    }
}

TEST(ChartdienstCga, KeysTypedBeforeTheMenuAreDropped) {
    keyrig::start();
    gameState = GameState{};
    graph::initGraph(graph::CgaCard, 4);
    gameState.historyCount = 5;
    gameState.players[1].cash = 500;
    keyboard::push(kB);  // waiting before the menu: dropped
    keyrig::then([] { keyboard::push(keyrig::kEsc); });
    screenlog::start();
    EXPECT_TRUE(trading::runChartdienst(GraphicsVariant::CgaHercules, 1));
    std::vector<screenlog::Text> texts = screenlog::stop();
    // No text at this place is taken as the sign that the early b opened no chart.
    EXPECT_TRUE(screenlog::at(texts, 460, 183).empty());
    graph::closeGraph();
    backend::select(nullptr);
}

// With the distribution's shares and a made-up history the services match their golden shots
// (KW_TEST_SHOTS=folder keeps them for a look).
TEST_P(Services, Shot) {
    std::string disk = std::string(KW_DIST_DIR) + (ega() ? "/disk2" : "/disk1");
    std::ifstream in(disk + "/AKTIERUN.DAT", std::ios::binary);
    std::vector<int> start;
    for (int s = 1; s <= shareCount && in; ++s) {
        uint8_t record[gamedata::shareRecordSize];
        if (in.read(reinterpret_cast<char*>(record), sizeof record)) {
            gameState.shares[s] = gamedata::decodeShare(record);
            start.push_back(gameState.shares[s].price);
        }
    }
    // A missing or short file leaves fewer prices than shares, and the test is skipped before any
    // shot is compared.
    if (start.size() != shareCount) {
        GTEST_SKIP() << "no distribution disks";
    }
    goldens::Set golden(std::string("services-") + (ega() ? "ega" : "cga"));
    // Replaces the fixture's prices of 100, so the movers are measured against the distribution's
    // own prices.
    drive.writeFile("AKTIERUN.DAT", shareFile(start));
    if (!ega()) {
        // Exchanges the two colours: white background, black drawing.
        graph::setPalette(0, 15);
        graph::setPalette(1, 0);
    }
    gameState.historyCount = 8;
    for (int s = 1; s <= shareCount; ++s) {
        int p = start[s - 1];
        for (int n = 1; n <= 8; ++n) {
            gameState.priceHistory[s][n] = static_cast<int16_t>(p);
            // Each step lies between -18 and +22 and depends only on share and round, so every run
            // gives the same picture. Share 1 moves by +2, +15, then -13. The price after the
            // eighth step becomes the current one.
            p = p + ((s * 7 + n * 13) % 41) - 18;
        }
        gameState.shares[s].price = static_cast<int16_t>(p);
    }
    player().cash = 5000;
    std::string suffix = ega() ? "-ega" : "-cga";
    keyrig::then([suffix] {
        // The shot comes before the key, because the key takes the service on to its next screen.
        screenlog::shot("aktienseller" + suffix);
        keyboard::push(keyrig::kEnter);
    });
    trading::runAktienseller(GetParam(), 1);
    keyrig::then([suffix] {
        screenlog::shot("chart-menu" + suffix);
        keyboard::push(letter('h', 35));
    });
    keyrig::then([suffix] {
        screenlog::shot("chart-h" + suffix);
        keyboard::push(keyrig::kEnter);
    });
    // The menu has already been shot, so here a plain key opens the second chart.
    keys({kA});
    keyrig::then([suffix] {
        screenlog::shot("chart-a" + suffix);
        keyboard::push(keyrig::kEnter);
    });
    keys({keyrig::kEsc});
    trading::runChartdienst(GetParam(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, Services,
                         ::testing::Values(GraphicsVariant::CgaHercules, GraphicsVariant::EgaVga),
                         [](const auto& info) {
                             // These names become part of the test names, where GoogleTest allows
                             // only letters, digits and underscores and no duplicates.
                             return info.param == GraphicsVariant::EgaVga ? "EgaVga" : "Cga";
                         });

}  // namespace
