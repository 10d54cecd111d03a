// The manual's figures, from the game's own rules: constants where the rules keep them as such,
// measurements of the rule on a small game state where a rate lives inside a computation.
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "market/market.h"
#include "market/rounds.h"
#include "pregame/internal.h"
#include "tools/kwmanual/kwmanual.h"
#include "trading/rules.h"
#include "trading/trading.h"

namespace kwmanual {

namespace {

std::string dm(double value, int decimals = 0) {
    return german(value, decimals) + " DM";
}

std::string percent(double value, int decimals) {
    return german(value, decimals) + " %";
}

// One player with round-number holdings in round `round`, every share at 100 DM.
PlayerRecord& freshGame(int round) {
    gameState = GameState{};
    gameState.playerCount = 1;
    gameState.roundCount = 100;
    gameState.currentRound = static_cast<uint8_t>(round);
    for (int s = 1; s <= shareCount; ++s) {
        gameState.shares[s].price = 100;
    }
    gameState.dollarRate = 1.7;
    gameState.goldPrice = 400;
    gameState.fundPrice = 50;
    gameState.securitiesPrice = 100;
    gameState.players[1] = gamedata::newPlayerRecord("Anna");
    return gameState.players[1];
}

// The rates of a round's start, measured on 100,000 DM each.
struct Rates {
    double savings, deposit, credit, securities, bondStep;
    double deficitEga, deficitCga;
};

Rates measureRates() {
    Rates r{};
    PlayerRecord& p = freshGame(10);
    p.savings = 100000;
    p.fixedDeposit = 100000;
    p.credit = 100000;
    p.cash = 1000000;
    gameState.federalBondRate = 0.1;
    market::roundStartUpdates(GraphicsVariant::EgaVga);
    r.savings = (p.savings - 100000) / 1000;
    r.deposit = (p.fixedDeposit - 100000) / 1000;
    r.credit = (1000000 - p.cash) / 1000;
    r.securities = gameState.securitiesPrice - 100;  // percent of 100 DM
    r.bondStep = gameState.federalBondRate - 0.1;    // round 10 is even
    // A deficit at the interest round: the credit grows by the deficit (and on EGA/VGA by its
    // interest once more).
    for (GraphicsVariant v : {GraphicsVariant::EgaVga, GraphicsVariant::CgaHercules}) {
        PlayerRecord& q = freshGame(10);
        q.credit = 100000;
        q.cash = 0;
        market::roundStartUpdates(v);
        double extra = (q.credit - 100000 - 10000) / 1000;  // beyond interest and deficit
        (v == GraphicsVariant::EgaVga ? r.deficitEga : r.deficitCga) = extra;
    }
    return r;
}

struct Boards {
    int cutLimit = 0, cutPrice = 0, splitLimit = 0, splitPrice = 0;
};

// Tries every price of share 1 from 1 to 2000 DM against the cut and the split.
Boards measureBoards() {
    Boards b;
    for (int price = 1; price <= 2000; ++price) {
        freshGame(1);
        gameState.shares[1].price = static_cast<int16_t>(price);
        if (market::applyCapitalCuts().count > 0) {
            b.cutLimit = price;
            b.cutPrice = gameState.shares[1].price;
        }
        freshGame(1);
        gameState.shares[1].price = static_cast<int16_t>(price);
        if (b.splitLimit == 0 && market::applySplits().count > 0) {
            b.splitLimit = price;
            b.splitPrice = gameState.shares[1].price;
        }
    }
    return b;
}

// The lowest whole cash (no other possessions) for which the valuation gives `verdict` or
// better, between 0 and `top`.
double lowestCashFor(market::NetWorthVerdict verdict, double startCapital, double top) {
    for (double cash = 0; cash <= top; cash += 1) {
        PlayerRecord& p = freshGame(1);
        p.startCapital = startCapital;
        p.cash = cash;
        if (static_cast<int>(market::assessNetWorth(1, true)) <= static_cast<int>(verdict)) {
            return cash;
        }
    }
    return -1;
}

// The least cash that makes a millionaire, found by halving.
double millionMark() {
    double low = 0;
    double high = 1e8;
    while (high - low > 0.5) {
        double mid = (low + high) / 2;
        PlayerRecord& p = freshGame(1);
        p.startCapital = 1;
        p.cash = mid;
        market::assessNetWorth(1, false);
        (gameState.millionaireReached ? high : low) = mid;
    }
    return static_cast<double>(static_cast<long long>(high + 0.5));
}

}  // namespace

std::vector<Figure> figures() {
    std::vector<Figure> f;
    // Trading: brokerage, blocks, gold, the speculation tax.
    f.push_back({"courtage", percent(trading::kBrokerageRate, 1)});
    f.push_back({"mindestcourtage-kauf", dm(trading::kMinPurchaseFee)});
    f.push_back({"mindestcourtage-verkauf", dm(trading::kMinSaleFee)});
    f.push_back({"paket", german(trading::kBlockSize, 0)});
    f.push_back({"paketkurs", percent((trading::kBlockFactor - 1) * 100, 0)});
    f.push_back({"paketfaktor", german(trading::kBlockFactor, 2)});
    f.push_back({"goldaufschlag", percent((trading::kGoldSurcharge - 1) * 100, 0)});
    f.push_back({"spekulationsfrist", german(trading::kSpeculationRounds, 0)});
    f.push_back({"spekulationsgewinn", dm(trading::kTaxableGain)});
    // The selection clock of a trading visit and the entry test's time for a question (the
    // manual names one time for all questions: the first one's).
    f.push_back({"auswahlzeit", german(trading::tradeSelectionSeconds, 0)});
    f.push_back({"testzeit", german(pregame::questionTimeLimits[0], 0)});
    // Services.
    f.push_back({"aktienseller", dm(trading::aktiensellerFee)});
    f.push_back({"chartdienst", dm(trading::chartdienstFee)});
    f.push_back({"chartrunden", german(trading::chartdienstMinHistory, 0)});
    // The bank.
    f.push_back({"sparlimit", dm(trading::kSavingsLimit)});
    f.push_back({"sparperiode", german(trading::kSavingsRounds, 0)});
    f.push_back({"festgeldminimum", dm(trading::kDepositMinimum)});
    f.push_back({"festgeldlimit", dm(trading::kDepositLimit)});
    f.push_back({"festgeldperiode", german(trading::kDepositRounds, 0)});
    f.push_back({"schatzbriefminimum", dm(trading::kBondsMinimum)});
    f.push_back({"schatzbrieflimit", dm(trading::kBondsLimit)});
    f.push_back({"schatzbriefperiode", german(trading::kBondRounds, 0)});
    {
        PlayerRecord& p = freshGame(1);
        p.holdings[1].quantity = 100;  // 10,000 DM of shares
        f.push_back({"kreditlinie", percent(trading::creditLine(p) / 100, 0)});
    }
    Rates r = measureRates();
    f.push_back({"sparzins", percent(r.savings, 1)});
    f.push_back({"festgeldzins", percent(r.deposit, 1)});
    f.push_back({"kreditzins", percent(r.credit, 0)});
    f.push_back({"wertpapierzuwachs", percent(r.securities, 1)});
    f.push_back({"schatzbriefschritt", german(r.bondStep, 1)});
    f.push_back({"schatzbriefstart", percent(0.1, 1)});
    f.push_back({"defizitaufschlag-ega", percent(r.deficitEga, 0)});
    f.push_back({"defizitaufschlag-cga", percent(r.deficitCga, 0)});
    // Cuts and splits: the highest price that is cut, the lowest that is split, and the prices
    // they leave.
    Boards b = measureBoards();
    f.push_back({"schnittgrenze", dm(b.cutLimit)});
    f.push_back({"schnittkurs", dm(b.cutPrice)});
    f.push_back({"splitgrenze", dm(b.splitLimit)});
    f.push_back({"splitkurs", dm(b.splitPrice)});
    // The valuation: the vulture, the end of a player, the millionaire.
    double warning = lowestCashFor(market::NetWorthVerdict::Sound, 10000, 10000);
    f.push_back({"geieranteil", percent(warning / 100, 0)});
    f.push_back({"pleitegrenze", dm(lowestCashFor(market::NetWorthVerdict::Warning, 10000, 10000) - 1)});
    f.push_back({"million", dm(millionMark())});
    // The entry test's capital tiers, from the top.
    for (int t = 0; t < pregame::capitalTierCount; ++t) {
        const pregame::CapitalTier& tier = pregame::capitalTiers[t];
        std::string n = std::to_string(t + 1);
        f.push_back({"startkapital" + n, dm(tier.cash)});
        f.push_back({"punkte" + n, german(tier.minScore, 0)});
        // The scores of the tier: from its lowest to just below the next tier up.
        if (t == 0) {
            f.push_back({"punktebereich" + n, "ab " + german(tier.minScore, 0)});
        } else {
            int top = pregame::capitalTiers[t - 1].minScore - 1;
            f.push_back({"punktebereich" + n,
                         top == tier.minScore
                             ? german(top, 0)
                             : german(tier.minScore, 0) + " bis " + german(top, 0)});
        }
    }
    gameState = GameState{};
    return f;
}

}  // namespace kwmanual
