// The depot card view: card order, the capital panel, the front card and the restored screen.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "gamedata/gamedata.h"
#include "media/media.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tests/support/goldens.h"
#include "tests/support/keyrig.h"
#include "tests/support/screenlog.h"
#include "trading/trading.h"

namespace {

// Checks the depot card view on two levels: the card order functions directly, and the whole view
// by the text it writes. In a card order the entries count from 1 and the last one is the card in
// front. The fixture fills the global gameState afresh for each layout. A run queues its keys
// first, records the text while the view is open and then looks texts up by their screen position,
// so the expected coordinates are part of the checks. The key list has to end with Esc, which
// closes the view.
int frontCard(const trading::CardOrder& order) {
    return order[trading::depotCardCount];
}

TEST(CardOrder, PagingBringsTheExpectedCardToTheFront) {
    struct Case {
        const char* keys;  // D = PgDn, U = PgUp
        int front;
    };
    // The nine cards form a ring with 9 in front at the start. PgDn goes to 8, PgUp goes past the
    // end to 1, and eight PgDn reach the same card as one PgUp.
    const Case cases[] = {
        {"", 9},   {"D", 8},  {"DD", 7},        {"U", 1},         {"UU", 2},
        {"DU", 9}, {"UD", 9}, {"DDDDDDDDD", 9}, {"UUUUUUUUU", 9}, {"DDDDDDDD", 1},
    };
    for (const Case& c : cases) {
        trading::CardOrder order = trading::openingCardOrder();
        for (const char* k = c.keys; *k != '\0'; ++k) {
            // The flag true means PgDn. Every character other than D counts as PgUp.
            trading::turnCards(order, *k == 'D');
        }
        EXPECT_EQ(frontCard(order), c.front) << c.keys;
    }
}

TEST(CardOrder, NinePagesDownGiveTheOpeningOrderAgain) {
    trading::CardOrder order = trading::openingCardOrder();
    trading::turnCards(order, true);
    // PgDn puts the front card at the back: 1..9 becomes 9, 1, 2..8, which leaves 8 in front.
    EXPECT_EQ(order[1], 9);
    EXPECT_EQ(order[2], 1);
    for (int i = 0; i < 8; ++i) {
        trading::turnCards(order, true);
    }
    // Compares the whole order, not just the front card, so a turn that mixed up the hidden cards
    // would fail here.
    EXPECT_EQ(order, trading::openingCardOrder());
}

TEST(CardOrder, CardsEightAndNineSplitTheLastSector) {
    struct Case {
        int card, first, last;
    };
    // Cards 8 and 9 meet without a gap: 34 to 42 is nine shares, 43 to 50 is eight.
    const Case cases[] = {{1, 1, 7}, {2, 8, 12}, {7, 30, 33}, {8, 34, 42}, {9, 43, 50}};
    for (const Case& c : cases) {
        // Share numbers start at 1, so a call that left these zeros alone could not pass.
        int first = 0;
        int last = 0;
        trading::cardShares(c.card, first, last);
        EXPECT_EQ(first, c.first) << c.card;
        EXPECT_EQ(last, c.last) << c.card;
    }
}

class DepotCards : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    void SetUp() override {
        keyrig::start();
        // gameState is global. Holdings set by one test would otherwise count in the share total
        // of the next.
        gameState = GameState{};
        if (GetParam() == GraphicsVariant::EgaVga) {
            graph::initGraph(graph::EgaVgaCard, 0);
        } else {
            // Both modes give a screen of 640 by 200 pixels, so the tests use the same coordinates
            // for both layouts.
            graph::initGraph(graph::CgaCard, 4);
        }
        graph::registerSmallFont();
        for (int s = 1; s <= shareCount; ++s) {
            gameState.shares[s].shareName = "Aktie " + std::to_string(s);
            // Each share gets its own price, 101 to 150, so a price shown in the wrong row is
            // noticed.
            gameState.shares[s].price = static_cast<int16_t>(100 + s);
        }
        gameState.players[1] = gamedata::newPlayerRecord("Anna");
        gameState.goldPrice = 400.0;
        gameState.dollarRate = 1.7;
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    // Runs the view with the keys and returns what it wrote.
    std::vector<screenlog::Text> run(std::initializer_list<keyboard::Key> keys) {
        // The keys must be waiting before the view is entered, since the call comes back only
        // after the view has been closed.
        keyrig::push(keys);
        screenlog::start();
        trading::showDepotCards(GetParam(), 1);
        return screenlog::stop();
    }
    // The share names listed on the front card each time it was drawn, joined by blanks.
    static std::vector<std::string> frontCards(const std::vector<screenlog::Text>& texts) {
        std::vector<std::string> cards;
        for (const screenlog::Text& t : texts) {
            // The text at 410,93 comes once for each drawing of the front card, ahead of its share
            // names, so it starts a new entry. Texts at x 255 before the first such mark are
            // passed over.
            if (t.x == 410 && t.y == 93) {
                cards.emplace_back();
            } else if (t.x == 255 && !cards.empty()) {
                cards.back() += (cards.back().empty() ? "" : ",") + t.text;
            }
        }
        return cards;
    }
    // Builds the expected list in the form frontCards returns: names(43, 45) is "Aktie 43,Aktie
    // 44,Aktie 45".
    static std::string names(int first, int last) {
        std::string out;
        for (int s = first; s <= last; ++s) {
            out += (out.empty() ? "" : ",") + gameState.shares[s].shareName;
        }
        return out;
    }
};

TEST_P(DepotCards, OpensWithCardNineAndPagesBothWays) {
    std::vector<screenlog::Text> texts =
        run({keyrig::kPgDn, keyrig::kDown, keyrig::kPgUp, keyrig::kPgUp, keyrig::kEsc});
    std::vector<std::string> cards = frontCards(texts);
    // Five keys give four drawings: the opening, one PgDn and two PgUp. Down and Esc draw no card.
    // The check must stop the test, as the entries are indexed next.
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0], names(43, 50));
    EXPECT_EQ(cards[1], names(34, 42));
    EXPECT_EQ(cards[2], names(43, 50));
    EXPECT_EQ(cards[3], names(1, 7));
    // After the last PgUp the tabs show the order 2..9, 1: card 1 at the front position.
    EXPECT_EQ(screenlog::lastAt(texts, 260, 94), "Auto/Verkehr      ");
    EXPECT_EQ(screenlog::lastAt(texts, 340, 14), "Banken            ");
}

TEST_P(DepotCards, ListsEveryShareOfTheCardWithPriceBoughtAndHeld) {
    PlayerRecord& p = gameState.players[1];
    p.holdings[45].quantity = 120;
    p.holdings[45].buyPrice = 98;
    std::vector<screenlog::Text> texts = run({keyrig::kEsc});
    int y = 104;
    // The rows are 8 pixels apart: share 43 stands at y 104 and share 50 at y 160.
    for (int s = 43; s <= 50; ++s, y += 8) {
        EXPECT_EQ(screenlog::lastAt(texts, 255, y), gameState.shares[s].shareName);
        EXPECT_EQ(screenlog::lastAt(texts, 408, y), gamedata::formatInt(100 + s, 4));
        EXPECT_EQ(screenlog::lastAt(texts, 448, y), s == 45 ? "  98" : "   0") << s;
        EXPECT_EQ(screenlog::lastAt(texts, 484, y), s == 45 ? " 120" : "   0") << s;
    }
}

TEST_P(DepotCards, CapitalPanelShowsTheAccountsCutToTenCharacters) {
    PlayerRecord& p = gameState.players[1];
    p.holdings[1].quantity = 10;  // 10 x 101
    p.holdings[50].quantity = 2;  // 2 x 150
    // With two decimals this amount has eleven characters. The panel keeps ten, so the last zero
    // is missing in the expected text.
    p.cash = 12345678.90;
    p.credit = 2500.0;
    p.savings = 1000.5;
    p.fixedDeposit = 10000.0;
    p.fundUnits = 12;
    p.securities = 5;
    p.federalBonds = 51.0;
    p.dividends = 7.25;
    p.goldOunces = 3;
    p.goldBuyPrice = 390.0;
    p.dollars = 250;
    p.dollarBuyRate = 1.65;
    std::vector<screenlog::Text> texts = run({keyrig::kEsc});
    struct Case {
        int x, y;
        const char* text;
    };
    // Smaller amounts are padded to nine characters after the colon and blank, so 1310.00 gets two
    // more blanks in front.
    const Case cases[] = {
        {25, 30, "Aktiengesamtwert"},
        {150, 30, ":   1310.00"},
        {150, 38, ": 12345678.9"},
        {26, 46, "Ihr Kredit"},
        {150, 46, ":   2500.00"},
        {150, 54, ":   1000.50"},
        {150, 62, ":  10000.00"},
        {150, 70, ":     12"},
        {25, 78, "Renten     "},
        {150, 78, ":      5"},
        {150, 86, ":     51.00"},
        {150, 94, ":      7.25"},
        {75, 116, ":  400.00   390.00     3"},
        {75, 124, ":    1.70     1.65   250"},
        {20, 1, "Spieler: Anna"},
        {90, 19, "Ihr Kapital"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenlog::lastAt(texts, c.x, c.y), c.text) << c.x << "," << c.y;
    }
}

TEST_P(DepotCards, TheShareTotalIsTheSameOnEveryOpening) {
    // A total carried over from the first opening would show 1442.00 the second time.
    gameState.players[1].holdings[3].quantity = 7;  // 7 x 103
    std::vector<screenlog::Text> first = run({keyrig::kEsc});
    std::vector<screenlog::Text> second = run({keyrig::kEsc});
    EXPECT_EQ(screenlog::lastAt(first, 150, 30), ":    721.00");
    EXPECT_EQ(screenlog::lastAt(second, 150, 30), ":    721.00");
}

TEST_P(DepotCards, EscPutsTheScreenBackAndSelectsTheDefaultFont) {
    // Stripes in every colour the layout has, over the whole screen.
    for (int y = 0; y < 200; ++y) {
        graph::setColor(y % 16);
        graph::line(0, y, 639, y);
    }
    const uint8_t* page = graph::pagePixels(graph::getActivePage());
    // The pointer leads to the live page, which the view draws over, so the pixels are copied
    // before it opens.
    std::vector<uint8_t> before(page, page + 640 * 200);
    run({keyrig::kPgDn, keyrig::kPgDn, keyrig::kEsc});
    // The page is asked for again, in case the view left another one active.
    page = graph::pagePixels(graph::getActivePage());
    EXPECT_EQ(std::memcmp(before.data(), page, before.size()), 0);
    EXPECT_EQ(graph::getTextFont(), graph::DefaultFont);
}

TEST_P(DepotCards, OtherKeysAreIgnored) {
    // Only the opening and the PgDn draw a front card, which makes two.
    std::vector<screenlog::Text> texts = run(
        {keyrig::kEnter, keyrig::kF1, keyrig::ch('x'), keyrig::kUp, keyrig::kPgDn, keyrig::kEsc});
    EXPECT_EQ(frontCards(texts).size(), 2u);
}

// The view over the trading screen matches its golden shots (KW_TEST_SHOTS=folder keeps them
// for a look).
TEST_P(DepotCards, Shot) {
    bool ega = GetParam() == GraphicsVariant::EgaVga;
    goldens::Set golden(std::string("cards-") + (ega ? "ega" : "cga"));
    std::string disk = std::string(KW_DIST_DIR) + (ega ? "/disk2" : "/disk1");
    std::ifstream shares(disk + "/AKTIERUN.DAT", std::ios::binary);
    // If the file is missing or short the loop ends and the remaining shares keep the names and
    // prices from SetUp.
    for (int s = 1; s <= shareCount && shares; ++s) {
        uint8_t record[gamedata::shareRecordSize];
        if (shares.read(reinterpret_cast<char*>(record), sizeof record)) {
            gameState.shares[s] = gamedata::decodeShare(record);
        }
    }
    dosfs::mapDrive('P', {disk});
    if (!ega) {
        // Colour 0 becomes white and colour 1 black, so the CGA picture appears dark on light.
        graph::setPalette(0, 15);
        graph::setPalette(1, 0);
    }
    media::showPicture(ega ? "P:STOCK.PIC" : "P:STOCK.CGA", !ega);
    PlayerRecord& p = gameState.players[1];
    p.cash = 23456.78;
    p.credit = 5000;
    p.savings = 1200;
    // Shares 44 and 47 are on card 9, so the first shot shows them in front. After PgDn card 8 is
    // there instead.
    p.holdings[44].quantity = 40;
    p.holdings[44].buyPrice = 210;
    p.holdings[47].quantity = 15;
    p.holdings[47].buyPrice = 96;
    std::string suffix = ega ? "ega" : "cga";
    // Each step takes its shot before it pushes the key, so the picture shows the card as it was
    // before that key.
    keyrig::then([suffix] {
        screenlog::shot("cards-" + suffix);
        keyrig::push({keyrig::kPgDn});
    });
    keyrig::then([suffix] {
        screenlog::shot("cards-pgdn-" + suffix);
        keyrig::push({keyrig::kEsc});
    });
    trading::showDepotCards(GetParam(), 1);
    dosfs::unmapDrive('P');
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DepotCards,
                         ::testing::Values(GraphicsVariant::CgaHercules, GraphicsVariant::EgaVga),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names.
                             return info.param == GraphicsVariant::EgaVga ? "EgaVga" : "Cga";
                         });

}  // namespace
