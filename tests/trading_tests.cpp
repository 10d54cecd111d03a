// The trading rules without screens: brokerage and minimum fees, block trades, the other
// assets with their field ranges, and the settlement of sales with the speculation tax.
#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/gamedata.h"
#include "trading/rules.h"

namespace {

using namespace trading;

// Fixture with one player, number 1, in round 3. The rules work on the global gameState, so the
// tests set their inputs there and read the results back from it. Players and shares are counted
// from 1.
class Rules : public ::testing::Test {
  protected:
    // Googletest calls this once per test; the table-driven tests call it again for each row, so
    // that cash, holdings and moved share prices don't carry over into the next row.
    void SetUp() override {
        gameState = GameState{};
        gameState.playerCount = 1;
        gameState.currentRound = 3;
        gameState.goldPrice = 400.0;
        gameState.dollarRate = 1.7;
        gameState.securitiesPrice = 100.0;
        gameState.fundPrice = 50.0;
        for (int s = 1; s <= shareCount; ++s) {
            gameState.shares[s].price = 100;
        }
        gameState.players[1] = gamedata::newPlayerRecord("Anna");
        gameState.players[1].outOfPlay = 0;
    }
    PlayerRecord& p() { return gameState.players[1]; }
    HoldingEntry& h(int share) { return p().holdings[share]; }

    // Checks and, when allowed, carries out a purchase as the trading screen does.
    int buy(int share, int n) {
        // The check only decides and returns the order, which the apply step then needs. A refused
        // order is never applied, so callers can expect cash, price and holding to be as before.
        SharePurchase order = checkSharePurchase(1, share, n);
        if (order.message == msgDone) {
            applySharePurchase(1, share, n, order);
        }
        return order.message;
    }
};

// The fee is 1.5 % of the value at the old price, rounded to whole DM and at least 20. From 50
// shares on, the price first rises by 5 %, rounded, and the whole block is paid at that new price.
TEST_F(Rules, SharePurchasesPayBrokerageWithAMinimumAndBlocksRaiseThePrice) {
    struct Case {
        const char* what;
        int16_t price;
        int n;
        double cash;
        int message;
        double cashAfter;
        int16_t priceAfter;
    };
    // Block at 110: round(115.5) = 116, so 50 shares cost 5800, plus round(5500 * 0.015) = 83,
    // together 5883. The row with 5858 would pass if the unrounded 115.5 were charged (5775 + 83),
    // so it pins the rounding. Likewise 5300 covers 50 shares at the old 100 plus the fee of 75,
    // but not the 5325 due at 105.
    const Case cases[] = {
        {"fee round(22.5) = 23", 150, 10, 5000.0, msgDone, 5000.0 - 1523.0, 150},
        {"fee 2 raised to 20", 100, 1, 5000.0, msgDone, 5000.0 - 120.0, 100},
        {"block check refuses", 100, 50, 5300.0, msgNoCash, 5300.0, 100},
        {"block at 105", 100, 50, 5400.0, msgDone, 5400.0 - 5325.0, 105},
        {"block charged at round(115.5) = 116: 5800 + 83 > 5858", 110, 50, 5858.0, msgNoCash,
         5858.0, 110},
        {"block exactly covered at 116", 110, 50, 5883.0, msgDone, 0.0, 116},
        {"block at round(106.05) = 106: 5300 + 76 covered", 101, 50, 5376.0, msgDone, 0.0, 106},
        {"49 is no block", 100, 49, 5000.0, msgDone, 5000.0 - 4900.0 - 74.0, 100},
        {"zero shares cost the minimum fee", 100, 0, 5000.0, msgDone, 4980.0, 100},
        {"cash exactly covers", 100, 10, 1020.0, msgDone, 0.0, 100},
        {"one DM short", 100, 10, 1019.0, msgNoCash, 1019.0, 100},
        {"the largest order", 800, 9999, 9e6, msgDone,
         9e6 - 9999.0 * 840 - gamedata::roundToLong(9999.0 * 800 * 0.015), 840},
    };
    for (const Case& c : cases) {
        SetUp();
        gameState.shares[7].price = c.price;
        p().cash = c.cash;
        EXPECT_EQ(buy(7, c.n), c.message) << c.what;
        EXPECT_DOUBLE_EQ(p().cash, c.cashAfter) << c.what;
        EXPECT_EQ(gameState.shares[7].price, c.priceAfter) << c.what;
        if (c.message == msgDone) {
            EXPECT_EQ(h(7).quantity, c.n) << c.what;
            // The holding records the raised price, not the quote before the order: 105 for the
            // block bought at 100. The order of zero shares records price and round too.
            EXPECT_EQ(h(7).buyPrice, c.priceAfter) << c.what;
            EXPECT_EQ(h(7).buyRound, 3) << c.what;
        } else {
            EXPECT_EQ(h(7).quantity, 0) << c.what;
            EXPECT_EQ(h(7).buyRound, 0) << c.what;
        }
    }
}

// Quantities add up, but price and round are overwritten, not averaged: 10 at 100 and 5 at 130
// give 15 at 130, not at 110. A later settlement therefore measures gain and holding time for all
// 15 from the second purchase.
TEST_F(Rules, ASecondPurchaseReplacesThePurchasePriceAndRound) {
    p().cash = 10000.0;
    ASSERT_EQ(buy(3, 10), msgDone);
    gameState.shares[3].price = 130;
    gameState.currentRound = 7;
    ASSERT_EQ(buy(3, 5), msgDone);
    EXPECT_EQ(h(3).quantity, 15);
    EXPECT_EQ(h(3).buyPrice, 130);
    EXPECT_EQ(h(3).buyRound, 7);
}

// The sale fee is 1.5 % with a minimum of 15 and, unlike the purchase fee, keeps its pfennigs:
// 1110 * 0.015 = 16.65. A block divides the price by 1.05, and here the fee follows the new price:
// 100 becomes 95, and 50 * 95 = 4750 costs 71.25.
TEST_F(Rules, ShareSalesPayAFeeOfAtLeastFifteenAndBlocksLowerThePrice) {
    struct Case {
        const char* what;
        int16_t price;
        int n;
        double cashAfter;
        int16_t priceAfter;
    };
    // Bought at the sale price (or above): no tax can apply.
    const Case cases[] = {
        {"minimum fee", 50, 10, 500.0 - 15.0, 50},
        {"fee of exactly 15 stays 15", 100, 10, 1000.0 - 15.0, 100},
        {"fee above 15 is not rounded", 111, 10, 1110.0 - 16.65, 111},
        {"block at round(95.238) = 95", 100, 50, 4750.0 - 71.25, 95},
    };
    for (const Case& c : cases) {
        SetUp();
        gameState.shares[9].price = c.price;
        h(9).quantity = 60;
        h(9).buyPrice = 1000;
        h(9).cutLoss = 0.0;
        ASSERT_EQ(checkShareSale(1, 9, c.n), msgDone) << c.what;
        applyShareSale(1, 9, c.n);
        EXPECT_DOUBLE_EQ(p().cash, c.cashAfter) << c.what;
        EXPECT_EQ(h(9).quantity, 60 - c.n) << c.what;
        EXPECT_EQ(gameState.shares[9].price, c.priceAfter) << c.what;
    }
}

// The limit is inclusive: a holding of 10 can be sold completely, and 11 is the first refused
// amount.
TEST_F(Rules, ASaleAboveTheHoldingIsRefused) {
    h(9).quantity = 10;
    EXPECT_EQ(checkShareSale(1, 9, 11), msgTooFewShares);
    EXPECT_EQ(checkShareSale(1, 9, 10), msgDone);
}

TEST_F(Rules, SettlementWithSpeculationTaxAndTheBookLossOfACut) {
    struct Case {
        const char* what;
        int32_t buyPrice;
        int buyRound;
        int16_t price;
        int currentRound;
        int sold;
        double fee;
        double cutLoss;
        bool profit;
        double amount;
        double tax;
        double gainTotal;
        double lossTotal;
    };
    // The result is (price - buyPrice) * sold less the cut loss; above 0 it counts as profit. The
    // tax is half the gain before the cut loss, due from 500 on and up to ten rounds after the
    // purchase. In the second row 800 - 1 = 799 goes to the total, 799 - 27 = 772 is shown, yet
    // the tax is 400. A cut loss of 300 turns a gain of 100 into a loss of 200, shown as 215 with
    // the fee.
    const Case cases[] = {
        {"taxed within ten rounds", 100, 3, 180, 8, 10, 27, 0.0, true, 773.0, 400.0, 800.0, 0.0},
        {"first sale of the game", 100, 3, 180, 8, 10, 27, 1.0, true, 772.0, 400.0, 799.0, 0.0},
        {"held exactly ten rounds", 100, 3, 180, 13, 10, 27, 0.0, true, 773.0, 400.0, 800.0, 0.0},
        {"no tax after ten rounds", 100, 3, 180, 14, 10, 27, 0.0, true, 773.0, 0.0, 800.0, 0.0},
        {"no tax below 500", 100, 3, 130, 5, 10, 15, 0.0, true, 285.0, 0.0, 300.0, 0.0},
        {"gain of exactly 500 is taxed", 100, 3, 150, 5, 10, 15, 0.0, true, 485.0, 250.0, 500.0,
         0.0},
        {"sold at the purchase price", 100, 3, 100, 5, 10, 15, 0.0, false, 15.0, 0.0, 0.0, 0.0},
        {"gain below the fee", 100, 3, 101, 5, 10, 15, 0.0, true, 5.0, 0.0, 10.0, 0.0},
        {"cut loss above the gain", 100, 3, 110, 5, 10, 15, 300.0, false, 215.0, 0.0, 0.0, 200.0},
        {"loss with the cut loss", 100, 3, 80, 5, 10, 15, 50.0, false, 265.0, 0.0, 0.0, 250.0},
    };
    for (const Case& c : cases) {
        SetUp();
        gameState.currentRound = static_cast<uint8_t>(c.currentRound);
        gameState.shares[4].price = c.price;
        h(4).buyPrice = c.buyPrice;
        h(4).buyRound = static_cast<uint8_t>(c.buyRound);
        h(4).cutLoss = c.cutLoss;
        // Totals that don't start at zero prove that the settlement adds to them instead of
        // overwriting them.
        h(4).gainTotal = 1.0;
        h(4).lossTotal = 2.0;
        p().cash = 1000.0;
        SaleNotice n = settleShareSale(1, 4, c.sold, c.fee);
        EXPECT_TRUE(n.shown) << c.what;
        EXPECT_EQ(n.profit, c.profit) << c.what;
        // The amount carries no sign: a gain of 10 with a fee of 15 is shown as 5 and still counts
        // as profit.
        EXPECT_DOUBLE_EQ(n.amount, c.amount) << c.what;
        EXPECT_DOUBLE_EQ(n.tax, c.tax) << c.what;
        // The settlement takes only the tax from the cash. The fee passed in affects just the
        // notice; proceeds and fee are booked by applyShareSale.
        EXPECT_DOUBLE_EQ(p().cash, 1000.0 - c.tax) << c.what;
        EXPECT_DOUBLE_EQ(h(4).gainTotal, 1.0 + c.gainTotal) << c.what;
        EXPECT_DOUBLE_EQ(h(4).lossTotal, 2.0 + c.lossTotal) << c.what;
        // The cut loss is used up by one settlement; if it stayed, the next sale would deduct it
        // again.
        EXPECT_EQ(h(4).cutLoss, 0.0) << c.what;
    }
}

TEST_F(Rules, ABlockSaleSettlesAtTheLoweredPrice) {
    // 60 bought at 80 in round 2, 50 sold at 100 in round 3: the price falls to 95 first.
    h(5).quantity = 60;
    h(5).buyPrice = 80;
    h(5).buyRound = 2;
    h(5).cutLoss = 0.0;
    // Gain (95 - 80) * 50 = 750, not the 1000 that the old price would give; half of it, 375, is
    // tax because only one round has passed. Cash ends at 4750 - 71.25 - 375 = 4303.75.
    SaleNotice n = applyShareSale(1, 5, 50);
    double fee = 4750.0 * 0.015;
    EXPECT_TRUE(n.profit);
    EXPECT_DOUBLE_EQ(n.amount, 750.0 - fee);
    EXPECT_DOUBLE_EQ(n.tax, 375.0);
    EXPECT_DOUBLE_EQ(p().cash, 4750.0 - fee - 375.0);
}

TEST_F(Rules, OtherAssetsBuyAtTheirQuotesWithoutFees) {
    struct Case {
        Asset asset;
        int64_t amount;
        double cost;
    };
    // Gold is quoted in dollars and carries a surcharge of 14 %: 400 * 1.7 * 1.14 = 775.2 DM an
    // ounce. An amount of zero is accepted and costs nothing.
    const Case cases[] = {
        {Asset::Dollars, 100, 170.0},  {Asset::Gold, 1, 775.2},  {Asset::Funds, 3, 150.0},
        {Asset::Securities, 2, 200.0}, {Asset::Dollars, 0, 0.0},
    };
    for (const Case& c : cases) {
        SetUp();
        p().cash = 1000.0;
        EXPECT_EQ(buyAsset(1, c.asset, c.amount), msgDone);
        EXPECT_NEAR(p().cash, 1000.0 - c.cost, 1e-9);
    }
    SetUp();
    p().cash = 10000.0;
    buyAsset(1, Asset::Dollars, 10);
    buyAsset(1, Asset::Gold, 2);
    buyAsset(1, Asset::Funds, 4);
    buyAsset(1, Asset::Securities, 5);
    EXPECT_EQ(p().dollars, 10);
    EXPECT_EQ(p().goldOunces, 2);
    EXPECT_EQ(p().fundUnits, 4);
    EXPECT_EQ(p().securities, 5);
    EXPECT_DOUBLE_EQ(p().dollarBuyRate, 1.7);
    // The gold price is kept in dollars and without the surcharge, the form in which a sale
    // compares it with the current quote.
    EXPECT_DOUBLE_EQ(p().goldBuyPrice, 400.0);
    EXPECT_DOUBLE_EQ(p().fundBuyPrice, 50.0);
}

TEST_F(Rules, PurchasesBeyondCashOrTheHoldingsFieldAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        Asset asset;
        int64_t held;
        int64_t amount;
        double cash;
        int message;
    };
    // Dollars and ounces are unsigned 16-bit fields, funds and securities signed ones. The sum of
    // held and bought must fit: 31768 + 999 = 32767 passes, one more is refused. The amount itself
    // must not be narrowed before the check, as 70000 would wrap to 4464. The rows for full fields
    // have ample cash, so that only the range can refuse them.
    const Case cases[] = {
        {"cash short by a pfennig", Asset::Dollars, 0, 100, 169.99, msgNoCash},
        {"gold with its surcharge", Asset::Gold, 0, 1, 775.19, msgNoCash},
        {"dollars up to 65535", Asset::Dollars, 65000, 535, 1e7, msgDone},
        {"dollars past 65535", Asset::Dollars, 65000, 536, 1e7, msgHoldingFull},
        {"ounces past 65535", Asset::Gold, 1, 65535, 1e9, msgHoldingFull},
        {"typed beyond 16 bits", Asset::Dollars, 0, 70000, 1e7, msgHoldingFull},
        {"funds up to 32767", Asset::Funds, 31768, 999, 1e7, msgDone},
        {"funds past 32767", Asset::Funds, 31769, 999, 1e7, msgHoldingFull},
        {"securities past 32767", Asset::Securities, 30000, 2768, 1e7, msgHoldingFull},
    };
    for (const Case& c : cases) {
        SetUp();
        p().cash = c.cash;
        p().dollars = c.asset == Asset::Dollars ? static_cast<uint16_t>(c.held) : 0;
        p().goldOunces = c.asset == Asset::Gold ? static_cast<uint16_t>(c.held) : 0;
        p().fundUnits = c.asset == Asset::Funds ? static_cast<int16_t>(c.held) : 0;
        p().securities = c.asset == Asset::Securities ? static_cast<int16_t>(c.held) : 0;
        PlayerRecord before = p();
        EXPECT_EQ(buyAsset(1, c.asset, c.amount), c.message) << c.what;
        if (c.message != msgDone) {
            uint8_t a[gamedata::playerRecordSize];
            uint8_t b[gamedata::playerRecordSize];
            // Comparing the encoded records covers every field that is saved and leaves out
            // padding bytes in the struct, which may differ between equal records.
            gamedata::encodePlayer(before, a);
            gamedata::encodePlayer(p(), b);
            EXPECT_EQ(0, std::memcmp(a, b, sizeof a)) << c.what;
        }
    }
}

TEST_F(Rules, AssetSalesCheckTheHoldingAndSettleAgainstThePurchaseQuote) {
    struct Case {
        const char* what;
        Asset asset;
        int64_t amount;
        int message;
        double cashAfter;
        bool shown;
        bool profit;
        double amountShown;
    };
    // Held: 100 dollars bought at 1.5, 10 ounces at 380 $, 20 funds at 60, 5 securities.
    const Case cases[] = {
        {"dollars with profit", Asset::Dollars, 100, msgDone, 170.0, true, true, 20.0},
        {"too many dollars", Asset::Dollars, 101, msgTooFewDollars, 0.0, false, false, 0.0},
        {"gold with profit in DM", Asset::Gold, 10, msgDone, 6800.0, true, true, 340.0},
        {"too much gold", Asset::Gold, 11, msgTooLittleGold, 0.0, false, false, 0.0},
        {"funds with loss", Asset::Funds, 20, msgDone, 1000.0, true, false, 200.0},
        {"typed 40000 funds do not wrap", Asset::Funds, 40000, msgTooFewFunds, 0.0, false, false,
         0.0},
        {"securities without notice", Asset::Securities, 5, msgDone, 500.0, false, false, 0.0},
        {"too many securities", Asset::Securities, 6, msgTooFewSecurities, 0.0, false, false, 0.0},
    };
    // Gold settles in DM at today's dollar rate: (400 - 380) * 10 * 1.7 = 340, and the proceeds of
    // 6800 carry no surcharge. 40000 funds cut to 16 bits would be -25536 and slip under the
    // holding of 20, so the check has to see the full number. Securities have no purchase quote to
    // compare with, hence no notice.
    for (const Case& c : cases) {
        SetUp();
        p().dollars = 100;
        p().dollarBuyRate = 1.5;
        p().goldOunces = 10;
        p().goldBuyPrice = 380.0;
        p().fundUnits = 20;
        p().fundBuyPrice = 60.0;
        p().securities = 5;
        ASSERT_EQ(checkAssetSale(1, c.asset, c.amount), c.message) << c.what;
        if (c.message != msgDone) {
            continue;
        }
        SaleNotice n = applyAssetSale(1, c.asset, c.amount);
        EXPECT_NEAR(p().cash, c.cashAfter, 1e-9) << c.what;
        EXPECT_EQ(n.shown, c.shown) << c.what;
        EXPECT_EQ(n.profit, c.profit) << c.what;
        EXPECT_NEAR(n.amount, c.amountShown, 1e-9) << c.what;
        EXPECT_EQ(n.tax, 0.0) << c.what;
    }
    EXPECT_DOUBLE_EQ(p().fundBuyPrice, 60.0);  // a sale keeps the purchase quote
}

// With equal rates there is neither profit nor loss, so nothing is reported, though the 50 * 1.7 =
// 85 DM are paid. Shares differ: sold at their purchase price, they still give a notice, as a loss
// of the fee.
TEST_F(Rules, DollarsSoldAtTheirPurchaseRateShowNoNotice) {
    p().dollars = 50;
    p().dollarBuyRate = 1.7;
    SaleNotice n = applyAssetSale(1, Asset::Dollars, 50);
    EXPECT_FALSE(n.shown);
    EXPECT_NEAR(p().cash, 85.0, 1e-9);
    EXPECT_EQ(p().dollars, 0);
}

}  // namespace
