// kwsim's strategies: what a player does under each news item, through the trading and bank
// rules of the trading screen.
#include <algorithm>
#include <array>
#include <cmath>

#include "gamedata/gamedata.h"
#include "market/market.h"
#include "tools/kwsim/internal.h"
#include "trading/rules.h"
#include "trading/trading.h"

namespace kwsim {

namespace {

const char* const kNames[strategyCount] = {"cash",       "hold",    "random",
                                           "securities", "skilled", "taxfree"};

// Purchases and sales stay below the block size, so that they never move the price.
constexpr int kLot = trading::kBlockSize - 1;
// The spread of hold and of skilled's idle money: one share of each of the first seven sectors
// and three of the large eighth.
constexpr std::array<int, 10> kSpread = {1, 8, 13, 18, 22, 26, 30, 34, 40, 46};
// The largest number the trading screen's quantity field takes.
constexpr int kMaxTyped = 9999;

PlayerRecord& playerOf(int player) {
    return gameState.players[static_cast<size_t>(player)];
}

int quantityOf(int player, int share) {
    return playerOf(player).holdings[static_cast<size_t>(share)].quantity;
}

// One purchase of n shares as the trading screen makes it; false when refused.
bool buy(int player, int share, int n) {
    trading::SharePurchase order = trading::checkSharePurchase(player, share, n);
    if (order.message != trading::msgDone) {
        return false;
    }
    trading::applySharePurchase(player, share, n, order);
    return true;
}

// One sale of n shares; false when refused.
bool sell(int player, int share, int n) {
    if (n <= 0 || trading::checkShareSale(player, share, n) != trading::msgDone) {
        return false;
    }
    trading::applyShareSale(player, share, n);
    return true;
}

// The most shares of `share` that `budget` DM pays for, fee included (0 when not even one).
int affordable(int share, double budget) {
    const int price = gameState.shares[static_cast<size_t>(share)].price;
    if (price <= 0) {
        return 0;
    }
    int n = static_cast<int>(budget / (price * (1.0 + trading::kBrokerageRate / 100.0)));
    while (n > 0 &&
           n * price + std::max<double>(trading::kMinPurchaseFee, std::round(n * price * 0.015)) >
               budget) {
        --n;
    }
    return std::min(n, kMaxTyped);
}

// Buys up to `budget` DM of `share` in lots below the block size; the shares bought.
int buyFor(int player, int share, double budget) {
    int bought = 0;
    for (;;) {
        double left = std::min(budget, playerOf(player).cash);
        int n = std::min(affordable(share, left), kLot);
        // A lot whose minimum fee eats more than a tenth of it is not worth it.
        if (n <= 0 || n * gameState.shares[static_cast<size_t>(share)].price < 200 ||
            !buy(player, share, n)) {
            return bought;
        }
        bought += n;
        budget -= n * gameState.shares[static_cast<size_t>(share)].price * 1.015;
    }
}

// Sells the whole holding of `share` in lots below the block size.
void sellWhole(int player, int share) {
    while (quantityOf(player, share) > 0) {
        if (!sell(player, share, std::min(quantityOf(player, share), kLot))) {
            return;
        }
    }
}

// The largest lot of `share` whose sale stays below the taxable gain: the speculation tax is
// taken per sale, so a holding sold in such lots pays none. kLot when no tax is due anyway, 0
// when a single share already gains too much.
int taxFreeLot(int player, int share) {
    const HoldingEntry& h = playerOf(player).holdings[static_cast<size_t>(share)];
    const int gainPerShare = gameState.shares[static_cast<size_t>(share)].price - h.buyPrice;
    if (gameState.currentRound - h.buyRound > trading::kSpeculationRounds || gainPerShare <= 0) {
        return kLot;
    }
    return std::min(kLot, (static_cast<int>(trading::kTaxableGain) - 1) / gainPerShare);
}

// Sells the whole holding in tax-free lots where there are such, else in lots below the block
// size.
void sellAllUntaxed(int player, int share) {
    while (quantityOf(player, share) > 0) {
        int lot = taxFreeLot(player, share);
        if (!sell(player, share, std::min(quantityOf(player, share), lot > 0 ? lot : kLot))) {
            return;
        }
    }
}

// ---- The strategies ----

// Buys a spread over every sector with nearly all cash in the first turn that allows trading.
bool playHold(StrategyState& state, int player) {
    if (state.invested[player] || !gameState.tradingAllowed) {
        return false;
    }
    state.invested[player] = true;
    // Two shares of each sector, ten in all: the spread of a careful beginner.
    constexpr std::array<int, 10> kSpread = {1, 8, 13, 18, 22, 26, 30, 34, 40, 46};
    const double each = playerOf(player).cash * 0.97 / kSpread.size();
    for (int share : kSpread) {
        buyFor(player, share, each);
    }
    return true;
}

// All money in securities whenever it can buy one, so that the payouts every 30 rounds find it
// there.
bool playSecurities(StrategyState&, int player) {
    if (!gameState.tradingAllowed) {
        return false;
    }
    const double price = trading::assetPurchasePrice(trading::Asset::Securities);
    int64_t amount = price > 0 ? static_cast<int64_t>(playerOf(player).cash / price) : 0;
    amount = std::min<int64_t>(amount, 32767 - playerOf(player).securities);
    if (amount <= 0) {
        return false;
    }
    return trading::buyAsset(player, trading::Asset::Securities, amount) == trading::msgDone;
}

// One to three random trades in every turn that allows trading: shares bought and sold in
// any quantity (blocks too), gold and dollars. No credit: it is a bank transfer, not a trade.
bool playRandom(StrategyState& state, int player) {
    std::uniform_int_distribution<int> coin(0, 1);
    if (!gameState.tradingAllowed) {
        return false;
    }
    PlayerRecord& p = playerOf(player);
    std::uniform_int_distribution<int> actions(1, 3);
    std::uniform_int_distribution<int> shareOf(1, shareCount);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    for (int a = actions(state.rng); a > 0; --a) {
        switch (std::uniform_int_distribution<int>(0, 4)(state.rng)) {
            case 0:
            case 1: {  // buy shares with part of the cash
                int share = shareOf(state.rng);
                int n = affordable(share, p.cash * fraction(state.rng));
                if (n > 0) {
                    buy(player, share, n);
                }
                break;
            }
            case 2:
            case 3: {  // sell part of a holding
                int share = shareOf(state.rng);
                for (int tries = 0; tries < shareCount && quantityOf(player, share) == 0; ++tries) {
                    share = share % shareCount + 1;
                }
                int q = quantityOf(player, share);
                sell(player, share,
                     std::min(kMaxTyped, static_cast<int>(std::ceil(q * fraction(state.rng)))));
                break;
            }
            default: {  // gold or dollars, bought or sold
                trading::Asset asset =
                    coin(state.rng) ? trading::Asset::Gold : trading::Asset::Dollars;
                if (coin(state.rng)) {
                    double price = trading::assetPurchasePrice(asset);
                    int64_t amount = static_cast<int64_t>(p.cash * fraction(state.rng) / price);
                    trading::buyAsset(player, asset, amount);
                } else {
                    int64_t held = asset == trading::Asset::Gold ? p.goldOunces : p.dollars;
                    int64_t amount = static_cast<int64_t>(std::ceil(held * fraction(state.rng)));
                    if (trading::checkAssetSale(player, asset, amount) == trading::msgDone) {
                        trading::applyAssetSale(player, asset, amount);
                    }
                }
                break;
            }
        }
    }
    return true;
}

// Brokerage of a sale of `amount` DM and of buying the same back.
double roundTripFee(double amount) {
    const double fee = amount * trading::kBrokerageRate / 100.0;
    return std::max(fee, trading::kMinSaleFee) + std::max(fee, 1.0 * trading::kMinPurchaseFee);
}

// The speculation tax a sale of the whole holding of `share` at today's price would cost;
// none when it can be sold in tax-free lots and `taxFree` says it will be.
double taxOfSelling(int player, int share, bool taxFree) {
    const HoldingEntry& h = playerOf(player).holdings[static_cast<size_t>(share)];
    const double gain =
        h.quantity *
        static_cast<double>(gameState.shares[static_cast<size_t>(share)].price - h.buyPrice);
    const bool speculative = gameState.currentRound - h.buyRound <= trading::kSpeculationRounds;
    if (!speculative || gain < trading::kTaxableGain ||
        (taxFree && taxFreeLot(player, share) > 0)) {
        return 0.0;
    }
    return gain / 2;
}

// Trades on the news before it takes effect: sells what it will lower by more than selling
// and buying back costs, buys what it will raise by more than the brokerage, and keeps the rest
// of its money in a spread of shares as hold does, following the market's rise.
// With `taxFree` it sells in lots that each stay below the taxable gain.
bool playSkilled(StrategyState& state, int player, bool taxFree) {
    auto sellAll = taxFree ? sellAllUntaxed : sellWhole;
    if (!gameState.tradingAllowed) {
        return false;
    }
    const Outlook outlook = newsOutlook(player);
    bool traded = false;
    for (int s = 1; s <= shareCount; ++s) {
        const int q = quantityOf(player, s);
        if (q == 0 || outlook[s] >= 1.0) {
            continue;
        }
        const double value = q * static_cast<double>(gameState.shares[s].price);
        if (value * (1.0 - outlook[s]) > roundTripFee(value) + taxOfSelling(player, s, taxFree)) {
            sellAll(player, s);
            traded = true;
        }
    }
    std::array<int, shareCount> order{};
    for (int s = 1; s <= shareCount; ++s) {
        order[s - 1] = s;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return outlook[a] > outlook[b]; });
    if (outlook[order[0]] >= 1.06) {
        // Money for a clear winner also comes from holdings the news leaves alone, where
        // selling costs no tax.
        for (int s = 1; s <= shareCount; ++s) {
            if (outlook[s] == 1.0 && quantityOf(player, s) > 0 &&
                taxOfSelling(player, s, taxFree) == 0) {
                sellAll(player, s);
                traded = true;
            }
        }
    }
    for (int s : order) {
        if (outlook[s] < 1.035) {
            break;
        }
        traded |= buyFor(player, s, playerOf(player).cash) > 0;
    }
    PlayerRecord& p = playerOf(player);
    if (p.cash > 2000.0) {
        // Idle money goes into a spread of shares the news does not lower.
        std::array<int, 10> spread = kSpread;
        std::shuffle(spread.begin(), spread.end(), state.rng);
        const double each = p.cash * 0.97 / 4;
        int bought = 0;
        for (int s : spread) {
            if (bought < 4 && outlook[s] >= 1.0 && buyFor(player, s, each) > 0) {
                ++bought;
                traded = true;
            }
        }
    }
    return traded;
}

}  // namespace

// What the current news will do to a holding of each share, read the way a player reads the
// message: the game's own effect engine, cuts and splits run on a copy of the market with a
// test holding of 1000 shares of every share, and everything is put back afterwards. Entry s
// is the value of the holding afterwards over its value before (a capital increase counts the
// new shares' price against it); 1 for an unchanged share.
Outlook newsOutlook(int player) {
    const auto shares = gameState.shares;
    const auto players = gameState.players;
    const GameControl control = gamedata::currentControl();
    constexpr int kTest = 1000;
    PlayerRecord& p = playerOf(player);
    for (int s = 1; s <= shareCount; ++s) {
        p.holdings[s].quantity = kTest;
    }
    market::applyEffects(player, gameState.currentNews.effects.substr(
                                     0, market::effectTextLength(graphicsVariant())));
    std::array<int32_t, shareCount + 1> afterEffects{};
    for (int s = 1; s <= shareCount; ++s) {
        afterEffects[s] = p.holdings[s].quantity;
    }
    market::applyCapitalCuts();
    market::applySplits();
    Outlook outlook{};
    for (int s = 1; s <= shareCount; ++s) {
        double before = static_cast<double>(kTest) * shares[s].price;
        double after = static_cast<double>(p.holdings[s].quantity) * gameState.shares[s].price -
                       (afterEffects[s] - kTest) * 50.0;
        outlook[s] = before > 0 ? after / before : 1.0;
    }
    gameState.shares = shares;
    gameState.players = players;
    gamedata::applyControl(control);
    return outlook;
}

const char* strategyName(Strategy strategy) {
    return kNames[static_cast<int>(strategy)];
}

bool strategyFromName(const std::string& name, Strategy& strategy) {
    for (int s = 0; s < strategyCount; ++s) {
        if (name == kNames[s]) {
            strategy = static_cast<Strategy>(s);
            return true;
        }
    }
    return false;
}

void startStrategy(StrategyState& state, uint64_t seed) {
    state.rng.seed(seed ^ 0x6b7773696dULL);
    state.invested.fill(false);
}

bool playNewsItem(Strategy strategy, StrategyState& state, int player) {
    switch (strategy) {
        case Strategy::Hold:
            return playHold(state, player);
        case Strategy::Random:
            return playRandom(state, player);
        case Strategy::Securities:
            return playSecurities(state, player);
        case Strategy::Skilled:
            return playSkilled(state, player, false);
        case Strategy::TaxFree:
            return playSkilled(state, player, true);
        default:
            return false;  // cash: F9 under every news item
    }
}

}  // namespace kwsim
