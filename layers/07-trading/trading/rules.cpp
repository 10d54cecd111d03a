// The trading rules: share purchases and sales with brokerage and block trades, the other
// assets, and the settlement of sales with the speculation tax. They draw nothing.
#include "trading/rules.h"

#include <cmath>

#include "gamedata/gamedata.h"
#include "market/market.h"

namespace trading {

namespace {

// The result is a reference into gameState, so the apply and settle functions change the live
// record.
PlayerRecord& playerOf(int player) {
    return gameState.players[static_cast<size_t>(player)];
}

struct AssetRules {
    int64_t maxHolding;  // the range of the holding's field
    int saleMessage;
};

// Indexed by the numeric value of Asset, so the rows must keep the enum's order: Dollars, Gold,
// Funds, Securities.
constexpr AssetRules kAssetRules[] = {
    {65535, msgTooFewDollars},     // unsigned 16
    {65535, msgTooLittleGold},     // unsigned 16
    {32767, msgTooFewFunds},       // signed 16
    {32767, msgTooFewSecurities},  // signed 16
};

const AssetRules& rulesOf(Asset asset) {
    return kAssetRules[static_cast<int>(asset)];
}

// Widened to 64 bits, so buyAsset can add an amount and compare the sum with the limit before
// anything is narrowed.
int64_t holdingOf(const PlayerRecord& p, Asset asset) {
    switch (asset) {
        case Asset::Dollars:
            return p.dollars;
        case Asset::Gold:
            return p.goldOunces;
        case Asset::Funds:
            return p.fundUnits;
        default:
            return p.securities;
    }
}

// The casts narrow without a test: buyAsset checks maxHolding first, and applyAssetSale relies on
// checkAssetSale having passed.
void setHolding(PlayerRecord& p, Asset asset, int64_t value) {
    switch (asset) {
        case Asset::Dollars:
            p.dollars = static_cast<uint16_t>(value);
            break;
        case Asset::Gold:
            p.goldOunces = static_cast<uint16_t>(value);
            break;
        case Asset::Funds:
            p.fundUnits = static_cast<int16_t>(value);
            break;
        default:
            p.securities = static_cast<int16_t>(value);
            break;
    }
}

}  // namespace

// Changes no game state; the returned order carries the fee and the block flag on to
// applySharePurchase. Ten shares at 100 make 1000, whose brokerage of 15 is raised to 20, so 1020
// in cash is just enough.
SharePurchase checkSharePurchase(int player, int share, int n) {
    const PlayerRecord& p = playerOf(player);
    int32_t price = gameState.shares[static_cast<size_t>(share)].price;
    SharePurchase order;
    int32_t amount = n * price;
    order.fee = gamedata::roundToLong(amount * kBrokerageRate / 100.0);
    if (order.fee < kMinPurchaseFee) {
        order.fee = kMinPurchaseFee;
    }
    if (amount + order.fee > p.cash) {
        order.message = msgNoCash;
        return order;
    }
    // A block is charged at the raised price, rounded as applySharePurchase sets it.
    order.block = n >= kBlockSize;
    // The fee stays the one worked out at the unraised price. Fifty shares at 100 pass the first
    // test with 5075 in cash, but the block price of 105 makes it 5250 + 75 = 5325.
    if (order.block && n * gamedata::roundToLong(price * kBlockFactor) + order.fee > p.cash) {
        order.message = msgNoCash;
    }
    return order;
}

// Needs an order that checkSharePurchase accepted for the same player, share and n, with the price
// unchanged since. The price is raised first because both the charge and buyPrice must use the
// raised one.
void applySharePurchase(int player, int share, int n, const SharePurchase& order) {
    PlayerRecord& p = playerOf(player);
    ShareRecord& s = gameState.shares[static_cast<size_t>(share)];
    if (order.block) {
        s.price = static_cast<int16_t>(gamedata::roundToLong(s.price * kBlockFactor));
        market::updateFundPrice();
    }
    HoldingEntry& h = p.holdings[static_cast<size_t>(share)];
    h.quantity += n;
    p.cash -= static_cast<double>(n * static_cast<int32_t>(s.price) + order.fee);
    // Round and price are kept once per holding, not per purchase: 10 shares bought at 100 and 10
    // more at 120 are all settled later against 120, and the speculation period starts again for
    // all of them.
    h.buyRound = gameState.currentRound;
    h.buyPrice = s.price;
}

int checkShareSale(int player, int share, int n) {
    return playerOf(player).holdings[static_cast<size_t>(share)].quantity < n ? msgTooFewShares
                                                                              : msgDone;
}

// The block cut comes before the value is taken, so the seller gets the lowered price: 50 shares
// at 105 sell at 100 and bring 5000, less a fee of 75. The fund price is updated on every sale,
// not just for blocks.
SaleNotice applyShareSale(int player, int share, int n) {
    PlayerRecord& p = playerOf(player);
    ShareRecord& s = gameState.shares[static_cast<size_t>(share)];
    if (n >= kBlockSize) {
        s.price = static_cast<int16_t>(gamedata::roundToLong(s.price / kBlockFactor));
    }
    market::updateFundPrice();
    HoldingEntry& h = p.holdings[static_cast<size_t>(share)];
    int32_t value = n * static_cast<int32_t>(s.price);
    h.quantity -= n;
    p.cash += value;
    // Unlike the purchase fee, this one is not rounded to whole DM. A value of 900 gives 13.50 and
    // is raised to 15.
    double fee = value * kBrokerageRate / 100.0;
    if (fee <= kMinSaleFee) {
        fee = kMinSaleFee;
    }
    p.cash -= fee;
    return settleShareSale(player, share, n, fee);
}

// Runs after the price change and the cash credit of applyShareSale; the only cash it moves is the
// tax. The fee enters the notice's amount but not the gain and loss totals.
SaleNotice settleShareSale(int player, int share, int32_t sold, double fee) {
    PlayerRecord& p = playerOf(player);
    HoldingEntry& h = p.holdings[static_cast<size_t>(share)];
    int32_t paid = h.buyPrice;
    int32_t price = gameState.shares[static_cast<size_t>(share)].price;
    SaleNotice notice;
    notice.shown = true;
    if (paid < price) {
        double gain = static_cast<double>(sold * (price - paid));
        int heldRounds = static_cast<int>(gameState.currentRound) - static_cast<int>(h.buyRound);
        // The test uses the gain before any cutLoss is deducted. Twenty shares bought at 100 in
        // round 5 and sold at 130 gain 600, so up to round 15 the tax is 300.
        if (heldRounds <= kSpeculationRounds && gain >= kTaxableGain) {
            notice.tax = gain / 2.0;
            p.cash -= notice.tax;
        }
        // The whole cutLoss is used up by this sale, however few shares were sold. With a gain of
        // 300 and a cutLoss of 500, the net of -200 is booked and shown as a loss.
        double net = gain - h.cutLoss;
        h.cutLoss = 0.0;
        if (net >= 0.0) {
            h.gainTotal += net;
            notice.profit = true;
            notice.amount = std::fabs(net - fee);
        } else {
            h.lossTotal += -net;
            notice.amount = -net + fee;
        }
    } else {
        // An unchanged price also lands here: without a cutLoss the loss is 0 and the notice shows
        // just the fee.
        double loss = static_cast<double>(sold * (paid - price)) + h.cutLoss;
        h.cutLoss = 0.0;
        h.lossTotal += loss;
        notice.amount = loss + fee;
    }
    return notice;
}

// Equal quotes leave the notice at its defaults, so none is shown. Ten ounces bought at 400 and
// sold at 410 with a factor of 1.5 give a profit of 150.
SaleNotice settleAssetSale(double amount, double quote, double buyQuote, double factor) {
    SaleNotice notice;
    if (buyQuote < quote) {
        notice.shown = true;
        notice.profit = true;
        notice.amount = amount * (quote - buyQuote) * factor;
    } else if (buyQuote > quote) {
        notice.shown = true;
        notice.amount = amount * (buyQuote - quote) * factor;
    }
    return notice;
}

double assetPurchasePrice(Asset asset) {
    switch (asset) {
        case Asset::Dollars:
            return gameState.dollarRate;
        case Asset::Gold:
            // The gold quote is in dollars, hence the dollar rate. At 400 and a rate of 1.5 an
            // ounce costs 684 here but sells for 600.
            return gameState.goldPrice * gameState.dollarRate * kGoldSurcharge;
        case Asset::Funds:
            return gameState.fundPrice;
        default:
            return gameState.securitiesPrice;
    }
}

double assetSalePrice(Asset asset) {
    switch (asset) {
        case Asset::Dollars:
            return gameState.dollarRate;
        case Asset::Gold:
            return gameState.goldPrice * gameState.dollarRate;
        case Asset::Funds:
            return gameState.fundPrice;
        default:
            return gameState.securitiesPrice;
    }
}

// Both refusals come before the first change, so a refused purchase leaves the record untouched.
// Cash is tested first and decides the message when both tests would fail.
int buyAsset(int player, Asset asset, int64_t amount) {
    PlayerRecord& p = playerOf(player);
    double cost;
    if (asset == Asset::Gold) {
        cost = static_cast<double>(amount) * gameState.goldPrice * gameState.dollarRate *
               kGoldSurcharge;
    } else {
        cost = static_cast<double>(amount) * assetPurchasePrice(asset);
    }
    if (p.cash < cost) {
        return msgNoCash;
    }
    // A holding past its field would wrap to a small or negative number: refused like a
    // purchase that cash does not cover.
    int64_t holding = holdingOf(p, asset) + amount;
    if (holding > rulesOf(asset).maxHolding) {
        return msgHoldingFull;
    }
    p.cash -= cost;
    setHolding(p, asset, holding);
    // The new quote replaces the old one for the entire holding. Gold keeps its bare dollar quote,
    // without surcharge or rate, which is what applyAssetSale compares with.
    switch (asset) {
        case Asset::Dollars:
            p.dollarBuyRate = gameState.dollarRate;
            break;
        case Asset::Gold:
            p.goldBuyPrice = gameState.goldPrice;
            break;
        case Asset::Funds:
            p.fundBuyPrice = gameState.fundPrice;
            break;
        default:
            break;
    }
    return msgDone;
}

int checkAssetSale(int player, Asset asset, int64_t amount) {
    return holdingOf(playerOf(player), asset) < amount ? rulesOf(asset).saleMessage : msgDone;
}

// Expects checkAssetSale to have returned msgDone. The purchase quote is left as it is, so the
// remaining units settle against it too.
SaleNotice applyAssetSale(int player, Asset asset, int64_t amount) {
    PlayerRecord& p = playerOf(player);
    double units = static_cast<double>(amount);
    if (asset == Asset::Gold) {
        p.cash += units * gameState.goldPrice * gameState.dollarRate;
    } else {
        p.cash += units * assetSalePrice(asset);
    }
    setHolding(p, asset, holdingOf(p, asset) - amount);
    switch (asset) {
        case Asset::Dollars:
            return settleAssetSale(units, gameState.dollarRate, p.dollarBuyRate, 1.0);
        case Asset::Gold:
            // Today's dollar rate converts the difference in gold quotes, so a change in the rate
            // since the purchase does not count as profit or loss.
            return settleAssetSale(units, gameState.goldPrice, p.goldBuyPrice,
                                   gameState.dollarRate);
        case Asset::Funds:
            return settleAssetSale(units, gameState.fundPrice, p.fundBuyPrice, 1.0);
        default:
            return SaleNotice{};
    }
}

}  // namespace trading
