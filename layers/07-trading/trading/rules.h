// The trading rules that draw nothing: prices, brokerage, block trades, holdings, speculation
// tax. Shared by the trading screen and the tools and tests that trade without screens.
#pragma once

#include <cstdint>

#include "gamedata/gamestate.h"

namespace trading {

// Codes of the trading screen's transaction messages; 0 means the trade was made.
enum TradeMessage : int {
    msgDone = 0,
    msgNoShares = 1,          // sell: no holding of this share
    msgNoCash = 2,            // cash does not cover the purchase
    msgTimeOver = 3,          // the selection clock ran out
    msgTooFewShares = 4,      // share sale above the holding
    msgTooLittleGold = 5,     // gold sale above the holding
    msgTooFewDollars = 6,     // dollar sale above the holding
    msgTooFewSecurities = 7,  // securities sale above the holding
    msgTooFewFunds = 8,       // fund sale above the holding
    msgHoldingFull = 9,       // the holding's field cannot hold that much
};

// Brokerage, minimum fees, block trades and the gold surcharge.
constexpr double kBrokerageRate = 1.5;  // percent of the share amount
constexpr int32_t kMinPurchaseFee = 20;
constexpr double kMinSaleFee = 15.0;
constexpr int kBlockSize = 50;
constexpr double kBlockFactor = 1.05;
constexpr double kGoldSurcharge = 1.14;
// Speculation tax: half of a gain of at least 500 DM on shares held at most ten rounds.
constexpr int kSpeculationRounds = 10;
constexpr double kTaxableGain = 500.0;

// The bank's limits and periods (the bank windows' conditions).
constexpr double kSavingsLimit = 2000.0;  // withdrawals per savings period
constexpr int kSavingsRounds = 4;         // a period lasts while no more than 4 rounds passed
constexpr double kDepositMinimum = 10000.0;
constexpr double kDepositLimit = 10000.0;  // withdrawals per fixed-deposit period
constexpr int kDepositRounds = 4;
constexpr double kBondsMinimum = 50.0;   // a purchase must be more than this
constexpr double kBondsLimit = 10000.0;  // sales per bond period
constexpr int kBondRounds = 10;

// What the sale notice tells: a profit or a loss in DM and the tax taken for this sale.
struct SaleNotice {
    bool shown = false;  // false: sold at the purchase quote, no notice
    bool profit = false;
    double amount = 0.0;
    double tax = 0.0;
};

// A purchase of n shares checked against the player's cash.
struct SharePurchase {
    int message = msgDone;  // msgNoCash when refused
    bool block = false;     // from 50 shares on the price rises by 5 %
    int32_t fee = 0;        // brokerage, at least 20 DM
};
SharePurchase checkSharePurchase(int player, int share, int n);
// Carries out a checked purchase: a block raises the price (and the fund price follows), the
// holding grows, cash pays n times the price and the fee, buyPrice and buyRound are set.
void applySharePurchase(int player, int share, int n, const SharePurchase& order);

// msgTooFewShares when the player holds fewer than n, else msgDone.
int checkShareSale(int player, int share, int n);
// Carries out a checked sale of n shares: a block lowers the price by 5 %, the fund price
// follows, cash gets n times the price less the fee (at least 15 DM), then settleShareSale.
// Returns what the sale notice shows.
SaleNotice applyShareSale(int player, int share, int n);
// The result of a share sale against the last purchase price, with the speculation tax taken
// from cash, the share's gain and loss totals and the book loss of a capital cut (used once).
SaleNotice settleShareSale(int player, int share, int32_t sold, double fee);
// The result of a dollar, gold or fund sale against the quote at purchase; `factor` converts
// the quote into DM (the dollar rate for gold, else 1). No fee, no tax.
SaleNotice settleAssetSale(double amount, double quote, double buyQuote, double factor);

// The other quoted assets of the trade grid.
enum class Asset { Dollars, Gold, Funds, Securities };
// DM per unit bought (gold with its surcharge) and per unit sold.
double assetPurchasePrice(Asset asset);
double assetSalePrice(Asset asset);
// Buys `amount` units (the number typed): msgNoCash when cash does not cover it, msgHoldingFull
// when the holding would leave the range of its field (0..65535 dollars or ounces, up to
// 32767 fund units or securities). Otherwise cash pays and, except for securities, the
// purchase quote is set.
int buyAsset(int player, Asset asset, int64_t amount);
// The asset's message when the holding is smaller than `amount`, else msgDone.
int checkAssetSale(int player, Asset asset, int64_t amount);
// Carries out a checked sale: cash gets the units' value and the result is settled against the
// purchase quote (securities have no notice).
SaleNotice applyAssetSale(int player, Asset asset, int64_t amount);

}  // namespace trading
