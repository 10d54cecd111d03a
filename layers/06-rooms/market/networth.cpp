// The valuation of a player: at the start of a turn (warning, elimination, the millionaire) and
// for the depot board.
#include "market/market.h"

namespace market {

namespace {

constexpr double kBankruptcyLimit = 500.0;
constexpr double kMillion = 1000000.0;

}  // namespace

NetWorthVerdict assessNetWorth(int player, bool withBankruptcyCheck) {
    PlayerRecord& p = gameState.players[player];
    const double shareValue = sharesValue(p);
    // Cash and credit are left out of this sum; the checks below bring them in where they count.
    double worth = shareValue;
    worth += p.savings;
    worth += p.fixedDeposit;
    worth += p.dollars * gameState.dollarRate;
    // The gold price is in dollars, hence the second factor: 2 ounces at 400 and a rate of 1.5 add
    // 1200 DM.
    worth += p.goldOunces * gameState.goldPrice * gameState.dollarRate;
    worth += p.federalBonds;
    worth += p.fundUnits * gameState.fundPrice;
    worth += p.securities * gameState.securitiesPrice;
    gameState.shareValue[player] = shareValue;
    gameState.worth[player] = worth;

    NetWorthVerdict verdict = NetWorthVerdict::Sound;
    if (withBankruptcyCheck) {
        // Credit does not count here: only what the player owns.
        double total = worth + p.cash;
        // Elimination is tested first. With a start capital of 10,000 a total of 500 eliminates,
        // 4,000 warns and 5,000 is sound.
        if (total <= kBankruptcyLimit) {
            verdict = NetWorthVerdict::Eliminated;
            p.outOfPlay = 1;
        } else if (total < p.startCapital / 2.0) {
            verdict = NetWorthVerdict::Warning;
        }
    }
    // Here the credit does count. This runs even with the check off, and the flag is only set,
    // never cleared.
    if (worth + p.cash - p.credit >= kMillion) {
        gameState.millionaireReached = true;
    }
    return verdict;
}

DepotColumn depotColumn(int player) {
    const PlayerRecord& p = gameState.players[player];
    const GameState& g = gameState;
    // This must come before the column is built, because it refreshes the shareValue and worth
    // entries read below.
    assessNetWorth(player, false);
    return DepotColumn{{p.savings, p.fixedDeposit, p.dollars * g.dollarRate,
                        p.goldOunces * g.goldPrice * g.dollarRate, p.federalBonds,
                        p.fundUnits * g.fundPrice, p.securities * g.securitiesPrice,
                        g.shareValue[player], p.dividends, g.worth[player], p.cash}};
}

}  // namespace market
