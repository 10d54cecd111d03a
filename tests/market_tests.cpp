// The market's rules without screens: effect codes, drift, cuts and splits, fund price,
// history, mood and the valuation of players.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "market/market.h"
#include "platform/dosfs.h"
#include "platform/random.h"
#include "tests/support/tempdrive.h"

namespace {

// A game of `players` players in play with all shares at 100 DM and the usual rates.
void freshGame(int players) {
    // Replacing the whole state drops cash, holdings and flags of an earlier case. The
    // table-driven tests rely on this and call freshGame once per row.
    gameState = GameState{};
    // settleNews takes the length of the effect text from this code. With 3 it reads the longer
    // text of 120 characters.
    gameState.cardCode = 3;
    gameState.playerCount = static_cast<uint8_t>(players);
    for (int i = 1; i <= players; ++i) {
        gameState.players[i] = gamedata::newPlayerRecord("Spieler" + std::to_string(i));
        gameState.players[i].outOfPlay = 0;
    }
    // Share and player numbers start at 1, so slot 0 of these arrays is left alone.
    for (int k = 1; k <= shareCount; ++k) {
        gameState.shares[k] = ShareRecord{"Aktie " + std::to_string(k), 100};
        // Entry 1 goes with historyCount = 1 below: the next recorded item lands in entry 2.
        gameState.priceHistory[k][1] = 100;
    }
    gameState.historyCount = 1;
    gameState.goldPrice = 400.0;
    gameState.dollarRate = 1.7;
    gameState.securitiesPrice = 100.0;
    // The three reference values fit the prices. The basket has 20 shares, 20 x 100 = 2000, and
    // all 50 shares make 5000, so a market that has not moved leaves the fund price at 50 and the
    // mood at "behauptet".
    gameState.fundBasketSum = 2000.0;
    gameState.fundPrice = 50.0;
    gameState.indexSum = 5000.0;
}

// One effect record as the message file holds it: " " + code + "  ".
std::string rec(const std::string& code) {
    // A six-character code gives a record of nine characters, 1 + 6 + 2. applyEffects steps
    // through the text in units of nine, so a code of another length would shift each record
    // behind it.
    return " " + code + "  ";
}

int16_t price(int share) {
    return gameState.shares[share].price;
}

// Starts with two players. Tests that need another number call freshGame again, which discards
// this state.
class Market : public ::testing::Test {
  protected:
    void SetUp() override { freshGame(2); }
};

// ---- Effect codes on share prices ----

struct PriceCase {
    const char* code;
    int share;
    // Given to all shares, not just to the one compared, so the sector rows can also show that a
    // neighbour stayed put.
    int16_t before;
    int16_t after;
    const char* why;
};

// C+0505 reads as letter C, operation +, share 05, value 05: 5 % of 200 is 10, which makes 210. It
// is the change that is rounded, not the new price. 50 % of 49 is 24.5 and becomes 25, so the rise
// ends at 74 and the fall at 24; rounding the fallen price of 24.5 itself would give 25.
const PriceCase kPriceCases[] = {
    {"C+0505", 5, 200, 210, "share up by v percent"},
    {"C-0510", 5, 200, 180, "share down by v percent"},
    {"C+0101", 1, 49, 49, "1 % of 49 rounds to 0"},
    {"C+0150", 1, 49, 74, "24.5 rounds away from zero"},
    {"C-0150", 1, 49, 24, "the fall rounds the same way"},
    {"C+ 510", 5, 200, 220, "share number with a leading blank"},
    {"C+05 7", 5, 200, 214, "value with a leading blank"},
    {"C+05a0", 5, 200, 200, "a value that is no number counts as 0"},
    {"C*0510", 5, 200, 200, "an operation C does not know"},
    {"X+0510", 5, 200, 200, "an unknown letter"},
    {"EA0705", 7, 300, 5, "new price"},
    {"EA07 5", 7, 300, 5, "new price with a blank"},
    {"EA0799", 7, 300, 99, "new price two digits"},
    {"EI0705", 7, 300, 300, "E knows only A for prices"},
    {"A+0010", 33, 200, 220, "whole market up"},
    {"A-9910", 50, 200, 180, "whole market down; the number is not read"},
    {"B+0210", 8, 200, 220, "first share of sector 2"},
    {"B+0210", 12, 200, 220, "last share of sector 2"},
    {"B+0210", 7, 200, 200, "the share before sector 2"},
    {"B+0210", 13, 200, 200, "the share after sector 2"},
    {"B-0810", 50, 200, 180, "sector 8 ends with share 50"},
};

TEST_F(Market, EffectCodesMoveSharePrices) {
    for (const PriceCase& c : kPriceCases) {
        freshGame(2);
        for (int k = 1; k <= shareCount; ++k) {
            gameState.shares[k].price = c.before;
        }
        market::applyEffects(1, rec(c.code));
        EXPECT_EQ(price(c.share), c.after) << c.code << ": " << c.why;
    }
}

TEST_F(Market, RecordsOutsideTheTablesAreSkipped) {
    // Share numbers run from 1 to 50 and sectors from 1 to 8; these codes name 0, 51, sector 9 or
    // a number with a letter in it. "V 050 " differs: share 5 exists and is held, but its ratio is
    // 0, by which the holding cannot be divided.
    const char* const codes[] = {"C+5110", "C+0010", "C+0a10", "B+0910", "B+0010", "DI5105",
                                 "EA0005", "EA5105", "V 510 ", "V 000 ", "V 050 "};
    for (const char* code : codes) {
        freshGame(1);
        // Gives player 1 something to lose: a capital increase that wrongly ran for share 5 would
        // change this quantity or the cash.
        gameState.players[1].holdings[5].quantity = 10;
        // A full copy, taken after the setup and before the effect, so that all 50 prices can be
        // compared.
        GameState before = gameState;
        market::applyEffects(1, rec(code));
        for (int k = 1; k <= shareCount; ++k) {
            EXPECT_EQ(price(k), before.shares[k].price) << code << " share " << k;
        }
        EXPECT_EQ(gameState.players[1].cash, 0.0) << code;
        EXPECT_EQ(gameState.players[1].holdings[5].quantity, 10) << code;
    }
}

TEST_F(Market, RatesChangeByPercentWithoutRounding) {
    struct RateCase {
        const char* code;
        // A pointer to the member lets one table drive all three rates; gameState.*c.rate below
        // picks the field.
        double GameState::*rate;
        double before;
        double after;
    };
    // The two places that hold a share number in other codes stay blank here. 2 % off 101 must
    // give 98.98, where a share price would have been rounded to 99. FI has neither + nor - as its
    // operation, so the rate stays.
    const RateCase cases[] = {
        {"D+0010", &GameState::dollarRate, 1.7, 1.7 + 1.7 * 10 / 100.0},
        {"D-  03", &GameState::dollarRate, 1.7, 1.7 - 1.7 * 3 / 100.0},
        {"E+  05", &GameState::goldPrice, 400.0, 420.0},
        {"E-  05", &GameState::goldPrice, 400.0, 380.0},
        {"F+  02", &GameState::securitiesPrice, 100.0, 102.0},
        {"F-  02", &GameState::securitiesPrice, 101.0, 101.0 - 101.0 * 2 / 100.0},
        {"FI  02", &GameState::securitiesPrice, 100.0, 100.0},
    };
    for (const RateCase& c : cases) {
        freshGame(1);
        gameState.*c.rate = c.before;
        market::applyEffects(1, rec(c.code));
        EXPECT_DOUBLE_EQ(gameState.*c.rate, c.after) << c.code;
    }
}

TEST_F(Market, DividendPaysHoldersOnly) {
    // Ten shares with a value of 02 bring 10 x 2 = 20 DM. The sum is booked twice, in cash and in
    // the running dividend total.
    gameState.players[1].holdings[5].quantity = 10;
    gameState.players[1].cash = 100.0;
    gameState.players[2].holdings[5].quantity = 0;
    market::applyEffects(1, rec("DI0502"));
    EXPECT_DOUBLE_EQ(gameState.players[1].cash, 120.0);
    EXPECT_DOUBLE_EQ(gameState.players[1].dividends, 20.0);
    // Only the player whose turn it is: player 2 holds nothing and gets nothing, not even
    // the dividend total.
    market::applyEffects(2, rec("DI0502"));
    EXPECT_EQ(gameState.players[2].cash, 0.0);
    EXPECT_EQ(gameState.players[2].dividends, 0.0);
    // Prices do not move.
    EXPECT_EQ(price(5), 100);
}

TEST_F(Market, MoneyEffectReadsFourCharacters) {
    struct MoneyCase {
        const char* code;
        double cash;
    };
    // The amount is the last four characters of the code. The character after G has no influence,
    // whether blank, + or X, so a loss needs its minus sign inside the four: G+-500 takes 500 DM
    // away. Leading blanks are accepted; text that is no number counts as 0.
    const MoneyCase cases[] = {
        {"G 5000", 5000.0}, {"G+-500", -500.0}, {"G  500", 500.0},
        {"GX 1.5", 1.5},    {"G 50  ", 0.0},  // trailing blanks: not a number
        {"G abcd", 0.0},
    };
    for (const MoneyCase& c : cases) {
        freshGame(2);
        // Runs for player 2, so that a booking on the first player's account would be noticed.
        market::applyEffects(2, rec(c.code));
        EXPECT_DOUBLE_EQ(gameState.players[2].cash, c.cash) << c.code;
        EXPECT_EQ(gameState.players[1].cash, 0.0) << c.code;
    }
}

TEST_F(Market, CapitalIncreaseRoundsNewSharesUpAndTakesTheRight) {
    struct IncreaseCase {
        const char* code;
        int16_t price;
        int32_t quantity;
        double cash;
        int16_t priceAfter;
        int32_t quantityAfter;
        double cashAfter;
        double creditAfter;
    };
    // The code gives the share and the ratio, old shares per new one. New shares are quantity /
    // ratio rounded up, at 50 DM each. The price falls by the right, (price - 50) / (ratio + 1),
    // rounded. At 200 DM, ratio 2 and 3 shares that is 2 new shares for 100 DM and a price of 200
    // - 50 = 150. At 40 DM the right is -5, which gives 45.
    const IncreaseCase cases[] = {
        // Ratio 2 on 3 shares: 2 new shares for 100 DM; right (200-50)/3 = 50.
        {"V 052 ", 200, 3, 1000.0, 150, 5, 900.0, 0.0},
        // Ratio 2 on 4 shares: exactly 2.
        {"V 052 ", 200, 4, 1000.0, 150, 6, 900.0, 0.0},
        // Ratio 1 doubles; right (101-50)/2 = 25.5 rounds to 26.
        {"V 051 ", 101, 7, 1000.0, 75, 14, 650.0, 0.0},
        // Below 50 DM the right is negative: the price rises.
        {"V 051 ", 40, 1, 1000.0, 45, 2, 950.0, 0.0},
        // Not enough cash: the shortfall becomes credit.
        {"V 052 ", 200, 3, 30.0, 150, 5, 0.0, 70.0},
        // Positions 8 and 9 are not read.
        {"V 0529", 200, 3, 1000.0, 150, 5, 900.0, 0.0},
    };
    for (const IncreaseCase& c : cases) {
        freshGame(1);
        gameState.shares[5].price = c.price;
        // A reference into gameState, so the checks below see the holding as the effect left it.
        HoldingEntry& h = gameState.players[1].holdings[5];
        h.quantity = c.quantity;
        h.buyPrice = 180;
        h.buyRound = 3;
        gameState.players[1].cash = c.cash;
        market::applyEffects(1, rec(c.code));
        EXPECT_EQ(price(5), c.priceAfter) << c.code << " at " << c.price;
        EXPECT_EQ(h.quantity, c.quantityAfter) << c.code << " on " << c.quantity;
        EXPECT_DOUBLE_EQ(gameState.players[1].cash, c.cashAfter) << c.code;
        EXPECT_DOUBLE_EQ(gameState.players[1].credit, c.creditAfter) << c.code;
        // The new shares do not touch the purchase data: price and round stay those of the first
        // purchase, although the quantity has grown.
        EXPECT_EQ(h.buyPrice, 180);
        EXPECT_EQ(h.buyRound, 3);
    }
}

TEST_F(Market, CapitalIncreaseReachesEveryHolderEvenOutOfPlay) {
    freshGame(3);
    gameState.players[1].holdings[5].quantity = 4;
    gameState.players[2].holdings[5].quantity = 0;
    gameState.players[3].holdings[5].quantity = 2;
    gameState.players[3].outOfPlay = 1;
    gameState.players[1].cash = gameState.players[3].cash = 500.0;
    // Player 2 is on turn and holds nothing, yet the others are served. With ratio 4, both 4 / 4
    // and 2 / 4 round up to one new share, so player 3 pays 50 of his 500 DM even though he is out
    // of play.
    market::applyEffects(2, rec("V 054 "));
    EXPECT_EQ(gameState.players[1].holdings[5].quantity, 5);
    EXPECT_EQ(gameState.players[2].holdings[5].quantity, 0);
    EXPECT_EQ(gameState.players[2].cash, 0.0);
    EXPECT_EQ(gameState.players[3].holdings[5].quantity, 3);
    EXPECT_DOUBLE_EQ(gameState.players[3].cash, 450.0);
}

TEST_F(Market, RecordsFollowEachOtherAndAShortRestIsIgnored) {
    // Two records, then eight characters that would raise share 3 if they were read.
    market::applyEffects(1, rec("C+0110") + rec("C+0110") + " C+0310 ");
    // The second record works on the result of the first: 100 becomes 110, and 10 % of 110 is 11,
    // which gives 121 and not 120.
    EXPECT_EQ(price(1), 121);
    EXPECT_EQ(price(3), 100);
}

TEST_F(Market, EachLayoutReadsItsOwnLengthOfTheEffectText) {
    // Thirteen records: the CGA/Hercules layout reads 100 characters (eleven records), the
    // EGA/VGA layout 120 (all thirteen).
    std::string effects;
    for (int k = 0; k < 13; ++k) {
        // Six characters and the closing zero fit. The share number is padded with a zero to keep
        // each code at its fixed length.
        char code[8];
        std::snprintf(code, sizeof code, "C+%02d10", k + 1);
        effects += rec(code);
    }
    // 117 lies between the two limits, which is what makes them visible. Of 100 characters, 11 x 9
    // = 99 form whole records and the one left over is ignored.
    ASSERT_EQ(effects.size(), 117u);
    // Codes 1 and 7 take the short text, 3 takes the long one.
    for (int card : {1, 3, 7}) {
        freshGame(1);
        gameState.cardCode = static_cast<int16_t>(card);
        // Has to come after freshGame, which would clear the news item again.
        gameState.currentNews.effects = effects;
        market::settleNews(1);
        int lastRead = card == 3 ? 13 : 11;
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(price(k), k <= lastRead ? 110 : 100) << "card " << card << " share " << k;
        }
    }
}

TEST_F(Market, ShortEffectTextStillRunsTheFollowUps) {
    // Eight characters, one short of a record, so no price may move. Fund price and history are
    // still brought up to date.
    gameState.currentNews.effects = " C+0110 ";
    gameState.fundBasketSum = 1000.0;  // the basket stands at 2000: the fund price doubles
    market::settleNews(1);
    EXPECT_EQ(price(1), 100);
    EXPECT_DOUBLE_EQ(gameState.fundPrice, 100.0);
    EXPECT_EQ(gameState.fundBasketSum, 2000.0);
    EXPECT_EQ(gameState.historyCount, 2);
}

TEST_F(Market, NewPriceBelowTheLimitIsCutBeforeFundPriceAndHistory) {
    // Share 1 is in the fund basket: the fund and the history see the price after the cut.
    gameState.currentNews.effects = rec("EA0105") + rec("C+0299");
    market::settleNews(1);
    // EA0105 puts share 1 at 5 DM, and the cut then lifts it to 100. Share 2 gains 99 %.
    EXPECT_EQ(price(1), 100);
    EXPECT_EQ(price(2), 199);
    EXPECT_EQ(gameState.priceHistory[1][2], 100);
    // Only share 2 counts as a change: 2000 + 99 = 2099. With the 5 DM that share 1 had before its
    // cut, the basket would come to 2004.
    EXPECT_EQ(gameState.fundBasketSum, 2099.0);
    EXPECT_DOUBLE_EQ(gameState.fundPrice, 50.0 * 2099.0 / 2000.0);
}

// ---- Drift against a scripted random source ----

struct Script {
    // Draws are taken from the front, in the order the drift asks for them. The range of each
    // request is kept as well, so a test can check which draws were made and not only their effect
    // on prices.
    std::deque<uint32_t> values;
    std::vector<uint32_t> ranges;
};
// Lives outside the fixture because the lambdas in kScripted capture nothing and can reach only a
// variable of this scope.
Script script;

const pcrandom::TestSource kScripted = {[](uint32_t range) -> uint32_t {
                                            script.ranges.push_back(range);
                                            // front() on an empty deque is undefined. An extra
                                            // draw therefore fails the test but still gets a 0, so
                                            // the drift can run to its end and the recorded ranges
                                            // can be compared.
                                            if (script.values.empty()) {
                                                ADD_FAILURE() << "more draws than scripted";
                                                return 0;
                                            }
                                            uint32_t v = script.values.front();
                                            script.values.pop_front();
                                            return v;
                                        },
                                        []() -> double {
                                            ADD_FAILURE() << "the drift draws no reals";
                                            return 0.0;
                                        }};

class Drift : public Market {
  protected:
    // The script is emptied before the source is installed, so values left over from an earlier
    // test cannot be drawn.
    void SetUp() override {
        Market::SetUp();
        script = Script{};
        pcrandom::setTestSource(&kScripted);
    }
    // The source is global and would go on serving later tests. GoogleTest runs TearDown after a
    // failed check too.
    void TearDown() override { pcrandom::setTestSource(nullptr); }
};

TEST_F(Drift, FallingWholeMarketDrawsOncePerShare) {
    // The first draw, of 6, picks the direction; the second, of 2, picks the whole market with 0
    // or one sector with 1. After that comes one draw per share, and in a falling market it is the
    // percentage lost, 0 or 1.
    script.values = {5, 0};
    for (int k = 1; k <= shareCount; ++k) {
        script.values.push_back(k % 2);
    }
    market::marketDrift();
    std::vector<uint32_t> expected = {6, 2};
    expected.insert(expected.end(), shareCount, 2);
    EXPECT_EQ(script.ranges, expected);
    for (int k = 1; k <= shareCount; ++k) {
        EXPECT_EQ(price(k), k % 2 == 1 ? 99 : 100) << k;
    }
}

TEST_F(Drift, RisingSectorDrawsTheSectorThenItsShares) {
    // r = 2 (rising), one sector, sector number 3 + 1 = 4 (shares 18-21).
    script.values = {2, 1, 3, 0, 4, 1, 2};
    // A price other than 100 shows the rounding: the draw for this share is 4, and a rising share
    // gains the draw plus 5 percent.
    gameState.shares[19].price = 50;
    market::marketDrift();
    // A draw of 8 for the sector comes in between, then one of 5 for each of its four shares.
    // Shares outside the sector cost no draw.
    EXPECT_EQ(script.ranges, (std::vector<uint32_t>{6, 2, 8, 5, 5, 5, 5}));
    EXPECT_EQ(price(17), 100);
    EXPECT_EQ(price(18), 105);
    EXPECT_EQ(price(19), 55);  // 9 % of 50 = 4.5 rounds to 5
    EXPECT_EQ(price(20), 106);
    EXPECT_EQ(price(21), 107);
    EXPECT_EQ(price(22), 100);
}

TEST_F(Drift, FallingSectorAndRisingMarket) {
    // r = 5, one sector: 7 + 1 = 8 (shares 34-50), each falls by 1 %.
    script.values = {5, 1, 7};
    // Sector 8 has the 17 shares 34 to 50. One value too few would make the source report a
    // failure.
    script.values.insert(script.values.end(), 17, 1);
    market::marketDrift();
    EXPECT_EQ(script.ranges.size(), 3u + 17u);
    EXPECT_EQ(price(33), 100);
    EXPECT_EQ(price(34), 99);
    EXPECT_EQ(price(50), 99);
    // r = 4, all shares: each rises by draw + 5.
    script = Script{};
    script.values = {4, 0};
    script.values.insert(script.values.end(), shareCount, 0);
    market::marketDrift();
    // Two opening draws instead of three, since no sector is picked when the whole market moves.
    // Prices carry over from the first drift, which is why share 34 starts at 99 here.
    EXPECT_EQ(script.ranges.size(), 2u + shareCount);
    EXPECT_EQ(price(1), 105);
    EXPECT_EQ(price(34), 104);  // 5 % of 99 = 4.95 rounds to 5
}

// ---- Capital cuts and splits ----

TEST_F(Market, CutsAtFiftyAndSplitsAtEightHundredOnly) {
    // Each limit is tested at its own value and one step beside it: 50 is cut and 51 is not, 800
    // is split and 799 is not. A price below zero is cut too and also starts again at 100.
    gameState.shares[3].price = 50;
    gameState.shares[4].price = 51;
    gameState.shares[9].price = 800;
    gameState.shares[10].price = 799;
    gameState.shares[40].price = -3;
    market::ShareList cuts = market::applyCapitalCuts();
    market::ShareList splits = market::applySplits();
    ASSERT_EQ(cuts.count, 2);
    // The list itself counts from 0 but holds share numbers, which count from 1, in ascending
    // order.
    EXPECT_EQ(cuts.shares[0], 3);
    EXPECT_EQ(cuts.shares[1], 40);
    ASSERT_EQ(splits.count, 1);
    EXPECT_EQ(splits.shares[0], 9);
    EXPECT_EQ(price(3), 100);
    EXPECT_EQ(price(4), 51);
    EXPECT_EQ(price(9), 400);
    EXPECT_EQ(price(10), 799);
    EXPECT_EQ(price(40), 100);
}

TEST_F(Market, CutPaysTheOddSharesAndLeavesAQuarterWithTheBookLoss) {
    freshGame(3);
    gameState.shares[5].price = 45;
    HoldingEntry& a = gameState.players[1].holdings[5];
    a.quantity = 7;
    a.buyPrice = 60;
    gameState.players[1].cash = 10.0;
    HoldingEntry& b = gameState.players[3].holdings[5];
    b.quantity = 8;
    b.buyPrice = 200;
    gameState.players[3].outOfPlay = 1;
    gameState.players[2].holdings[6].quantity = 5;  // another share stays
    market::applyCapitalCuts();
    // Four old shares become one. Of 7 shares, 4 make the one that stays and the other 3 are paid
    // out at the price before the cut: 3 x 45 = 135 DM.
    EXPECT_EQ(a.quantity, 1);
    EXPECT_DOUBLE_EQ(gameState.players[1].cash, 10.0 + 3 * 45);
    // The loss is the whole purchase sum less the remaining shares at the new price of 100: 420 -
    // 100 = 320. The 135 DM paid out are not deducted.
    EXPECT_DOUBLE_EQ(a.cutLoss, 7 * 60 - 100);
    EXPECT_EQ(a.buyPrice, 60);
    // 8 divides evenly, so nothing is paid out and the cash stays at 0. Being out of play does not
    // exempt a holder.
    EXPECT_EQ(b.quantity, 2);
    EXPECT_DOUBLE_EQ(gameState.players[3].cash, 0.0);
    EXPECT_DOUBLE_EQ(b.cutLoss, 8 * 200 - 2 * 100);
    // Player 2 holds none of share 5 and must show 1.0 here, not a computed loss.
    EXPECT_EQ(gameState.players[2].holdings[5].cutLoss, 1.0);
    EXPECT_EQ(gameState.players[2].holdings[6].quantity, 5);
}

TEST_F(Market, SplitDoublesHoldingsAndHalvesPurchasePrices) {
    gameState.shares[18].price = 801;
    HoldingEntry& h = gameState.players[2].holdings[18];
    h.quantity = 5;
    h.buyPrice = 801;
    market::applySplits();
    EXPECT_EQ(h.quantity, 10);
    // 801 / 2 is 400.5 and the half is dropped, unlike in percentage changes, where a half is
    // rounded away from zero.
    EXPECT_EQ(h.buyPrice, 400);
    EXPECT_EQ(price(18), 400);
    EXPECT_EQ(gameState.players[1].holdings[18].quantity, 0);
}

// ---- Fund price, history, mood ----

TEST_F(Market, FundPriceFollowsItsBasketOnly) {
    gameState.shares[1].price = 200;  // in the basket
    gameState.shares[3].price = 900;  // not in the basket
    market::updateFundPrice();
    EXPECT_DOUBLE_EQ(gameState.fundPrice, 50.0 * 2100.0 / 2000.0);
    // The new sum becomes the reference for the next update, so successive changes chain and each
    // movement counts once.
    EXPECT_EQ(gameState.fundBasketSum, 2100.0);
    EXPECT_EQ(market::fundBasketPriceSum(), 2100.0);
    // The index takes in all shares, so both changes show: +100 for share 1 and +800 for share 3.
    EXPECT_EQ(market::sharePriceSum(), 5000.0 + 100 + 800);
}

TEST_F(Market, HistoryFillsToTenThenDropsTheOldest) {
    // One entry exists from freshGame, so nine more fill the table to its limit of ten.
    for (int item = 1; item <= 9; ++item) {
        gameState.shares[1].price = static_cast<int16_t>(100 + item);
        market::recordPriceHistory();
        EXPECT_EQ(gameState.historyCount, 1 + item);
    }
    EXPECT_EQ(gameState.priceHistory[1][1], 100);
    EXPECT_EQ(gameState.priceHistory[1][10], 109);
    gameState.shares[1].price = 110;
    market::recordPriceHistory();
    // The count stays at 10 while the entries move down by one: 100 is gone, entry 1 is now 101
    // and the newest price, 110, stands in entry 10.
    EXPECT_EQ(gameState.historyCount, 10);
    for (int entry = 1; entry <= 10; ++entry) {
        EXPECT_EQ(gameState.priceHistory[1][entry], 100 + entry) << entry;
    }
    EXPECT_EQ(gameState.priceHistory[2][10], 100);
}

TEST(MarketMood, WordsByChangeFromTheReference) {
    struct MoodCase {
        double sum;
        const char* word;
    };
    // With a reference of 1000, ten points are one percent. Falls include their limits: 900, 950,
    // 980 and 995 already get the stronger word, while the rises are tested on either side of 10,
    // 5, 2 and 0.5 percent. No change is "behauptet", but even 999.9 is "lustlos". The string with
    // \x94 is split because a following c would be read as part of the hex number.
    const MoodCase cases[] = {
        {1101, "Hausse"},
        {1099, "fest"},
        {1051, "fest"},
        {1049, "anziehend"},
        {1021, "anziehend"},
        {1019, "freundlich"},
        {1006, "freundlich"},
        {1004, "behauptet"},
        {1000, "behauptet"},
        {900, "Baisse"},
        {910, "schwach"},
        {950, "schwach"},
        {953, "leichter"},
        {980, "leichter"},
        {981,
         "abbr\x94"
         "ckelnd"},
        {995,
         "abbr\x94"
         "ckelnd"},
        {996, "lustlos"},
        {999.9, "lustlos"},
    };
    for (const MoodCase& c : cases) {
        EXPECT_STREQ(market::marketMoodWord(c.sum, 1000.0), c.word) << c.sum;
    }
}

TEST_F(Market, MoodComparesWithTheLastReportAndAnUnchangedSumHolds) {
    // The two changes cancel out, so the sum is still 5000 although single prices moved.
    gameState.shares[1].price = 110;
    gameState.shares[2].price = 90;
    EXPECT_STREQ(market::takeMarketMood(), "behauptet");
    for (int k = 1; k <= shareCount; ++k) {
        gameState.shares[k].price = 120;
    }
    EXPECT_STREQ(market::takeMarketMood(), "Hausse");
    // The call stored the current sum, 50 x 120, as the new reference. That is why the next call
    // at the same prices finds no change.
    EXPECT_EQ(gameState.indexSum, 6000.0);
    EXPECT_STREQ(market::takeMarketMood(), "behauptet");
}

// ---- A damaged control file: reference sums of 0 ----

class DamagedControl : public Market {
  protected:
    // The drive is set after Market::SetUp, because freshGame replaces gameState and would clear
    // it.
    void SetUp() override {
        Market::SetUp();
        gameState.programDrive = "C:";
    }
    tempdrive::TempDrive drive{'C'};
};

// A starting share list with every price at `p`.
void writeStartShares(const tempdrive::TempDrive& d, int16_t p) {
    // The file is a plain row of records without a header; the record at index k belongs to share
    // k + 1.
    std::vector<uint8_t> bytes(shareCount * gamedata::shareRecordSize);
    for (int k = 0; k < shareCount; ++k) {
        gamedata::encodeShare(ShareRecord{"Start", p},
                              bytes.data() + k * gamedata::shareRecordSize);
    }
    d.writeBytes("AKTIERUN.DAT", bytes);
}

TEST_F(DamagedControl, FundPriceUsesTheStartingBasketInsteadOfZero) {
    writeStartShares(drive, 50);  // basket 1000
    // The old sum is the divisor for the fund price, so 0 cannot be used and the basket of the
    // starting list takes its place.
    gameState.fundBasketSum = 0.0;
    market::updateFundPrice();
    EXPECT_DOUBLE_EQ(gameState.fundPrice, 50.0 * 2000.0 / 1000.0);
    // The current sum is stored as usual, so the next update has a valid reference again.
    EXPECT_EQ(gameState.fundBasketSum, 2000.0);
}

TEST_F(DamagedControl, MoodUsesTheStartingIndexInsteadOfZero) {
    writeStartShares(drive, 90);  // index 4500: the market at 5000 is 11 % up
    gameState.indexSum = 0.0;
    EXPECT_STREQ(market::takeMarketMood(), "Hausse");
    EXPECT_EQ(gameState.indexSum, 5000.0);
}

TEST_F(DamagedControl, WithoutAStartingListTheNewGameSumsServe) {
    // No list was written to the drive. Both functions then return fixed sums rather than 0, so
    // the divisions that use them stay defined.
    EXPECT_EQ(market::shippedFundBasketSum(), 5230.0);
    EXPECT_EQ(market::shippedIndexSum(), 14280.0);
    gameState.fundBasketSum = 0.0;
    market::updateFundPrice();
    EXPECT_DOUBLE_EQ(gameState.fundPrice, 50.0 * 2000.0 / 5230.0);
}

TEST(ShippedShares, StartingListGivesTheNewGameReferences) {
    // The starting share list on the distribution disk adds up to the new game's references.
    tempdrive::TempDrive drive('C');
    gameState.programDrive = "C:";
    FILE* f = std::fopen(KW_DIST_DIR "/disk1/AKTIERUN.DAT", "rb");
    if (f == nullptr) {
        GTEST_SKIP() << "no distribution disks built";
    }
    // One byte more than the 50 records need, so a file that is too long stays too long when it is
    // copied to the drive. The resize below sets the length to what was really read.
    std::vector<uint8_t> shipped(shareCount * gamedata::shareRecordSize + 1);
    shipped.resize(std::fread(shipped.data(), 1, shipped.size(), f));
    std::fclose(f);
    drive.writeBytes("AKTIERUN.DAT", shipped);
    EXPECT_EQ(market::shippedFundBasketSum(), 5230.0);
    EXPECT_EQ(market::shippedIndexSum(), 14280.0);
}

// ---- Valuation ----

TEST_F(Market, WorthAddsEveryAssetButCash) {
    PlayerRecord& p = gameState.players[1];
    p.holdings[1].quantity = 10;
    gameState.shares[1].price = 120;
    p.holdings[50].quantity = 1;
    p.savings = 200.0;
    p.fixedDeposit = 300.0;
    // Dollars are converted at 1.7, which gives 170 DM. Gold is priced in dollars and needs the
    // rate too: 2 x 400 x 1.7 = 1360 DM.
    p.dollars = 100;
    p.goldOunces = 2;
    p.federalBonds = 1000.0;
    p.fundUnits = 3;
    p.securities = 4;
    // Cash and credit are set to values that would show in the worth if either were counted.
    p.cash = 77.0;
    p.credit = 5000.0;
    market::assessNetWorth(1, false);
    EXPECT_DOUBLE_EQ(gameState.shareValue[1], 1300.0);
    EXPECT_DOUBLE_EQ(gameState.worth[1], 1300 + 200 + 300 + 170 + 1360 + 1000 + 150 + 400);
    market::DepotColumn column = market::depotColumn(1);
    // The shares, 1300, come after the other assets. Dividends have a row of their own, then
    // follows the total of 4880, and cash stands last, outside that total.
    const double expected[] = {200, 300, 170, 1360, 1000, 150, 400, 1300, 0, 4880, 77};
    for (int row = 0; row < market::depotRowCount; ++row) {
        EXPECT_DOUBLE_EQ(column.values[row], expected[row]) << row;
    }
}

TEST_F(Market, BankruptcyThresholds) {
    struct Case {
        double cash;
        double savings;
        double credit;
        double startCapital;
        market::NetWorthVerdict verdict;
        const char* why;
    };
    using V = market::NetWorthVerdict;
    // Cash and assets together decide. Up to and including 500 DM the player is eliminated, below
    // half the starting capital he is warned, and at exactly half he is sound. The fixed limit is
    // checked against any start: 600 DM is sound with a start of 1000 but a warning with 5000.
    const Case cases[] = {
        {400, 0, 0, 5000, V::Eliminated, "400 DM cash and nothing else"},
        {0, 500.0, 0, 5000, V::Eliminated, "exactly 500 DM"},
        {0.01, 500.0, 0, 5000, V::Warning, "500.01 DM and below half the start"},
        {0, 600, 100000, 5000, V::Warning, "credit does not count"},
        {2500, 0, 0, 5000, V::Sound, "exactly half the start"},
        {2499, 0, 0, 5000, V::Warning, "just below half"},
        {600, 0, 0, 1000, V::Sound, "above half of a small start"},
    };
    for (const Case& c : cases) {
        freshGame(1);
        PlayerRecord& p = gameState.players[1];
        p.cash = c.cash;
        p.savings = c.savings;
        p.credit = c.credit;
        p.startCapital = c.startCapital;
        EXPECT_EQ(market::assessNetWorth(1, true), c.verdict) << c.why;
        // assessNetWorth sets the flag itself; callers do not have to act on the verdict to take
        // the player out of play.
        EXPECT_EQ(p.outOfPlay, c.verdict == V::Eliminated ? 1 : 0) << c.why;
        // Without the check nothing is decided.
        freshGame(1);
        gameState.players[1].cash = c.cash;
        gameState.players[1].savings = c.savings;
        gameState.players[1].startCapital = c.startCapital;
        EXPECT_EQ(market::assessNetWorth(1, false), V::Sound) << c.why;
        EXPECT_EQ(gameState.players[1].outOfPlay, 0) << c.why;
    }
}

TEST_F(Market, MillionaireDeductsCreditWithOrWithoutTheCheck) {
    struct Case {
        double cash;
        double savings;
        double credit;
        bool check;
        bool millionaire;
    };
    // The limit of 1,000,000 is inclusive and applies to cash plus assets minus credit: 600,000 +
    // 500,000 - 100,000 just reaches it, 1,000,100 - 200 does not. This differs from the
    // bankruptcy check, which leaves credit out.
    const Case cases[] = {
        {1000000, 0, 0, true, true},     {1000000, 0, 0, false, true},
        {999999.99, 0, 0, false, false}, {600000, 500000, 100000, true, true},
        {1000100, 0, 200, false, false},
    };
    for (const Case& c : cases) {
        // The flag belongs to the game and not to a player, so it must be cleared before each row
        // or an earlier true could remain.
        freshGame(2);
        gameState.players[2].cash = c.cash;
        gameState.players[2].savings = c.savings;
        gameState.players[2].credit = c.credit;
        market::assessNetWorth(2, c.check);
        EXPECT_EQ(gameState.millionaireReached, c.millionaire) << c.cash << " " << c.credit;
    }
}

}  // namespace
