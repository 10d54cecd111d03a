// The turn order and the market and interest updates at the start of every round.
#include "market/market.h"
#include "market/rounds.h"

namespace market {

namespace {

// The rates of the round-start updates.
constexpr double kSecuritiesGrowthPercent = 0.5;  // the securities' price, every round
constexpr int kSecuritiesTerm = 30;               // rounds; then paid out and issued again
constexpr double kSecuritiesFaceValue = 100.0;    // DM, paid out and the new price
constexpr int kBondRatePeriod = 2;                // rounds between two rises of the bond rate
constexpr double kBondRateRise = 0.1;             // percentage points
constexpr int kCreditInterestPeriod = 10;         // rounds between two charges on the credit
constexpr double kCreditInterestRate = 0.1;       // of the credit, charged to the cash
constexpr double kSavingsPercent = 0.1;           // interest on the savings book, every round
constexpr double kFixedDepositPercent = 0.2;      // interest on the fixed deposit, every round
constexpr int kSavingsPeriod = 4;                 // rounds of one withdrawal limit

// How a negative cash balance after the credit interest moves into the credit:
// credit := credit × factor − cash. The CGA/Hercules layout adds the deficit alone; the
// EGA/VGA layout charges the tenth-round interest on the credit itself as well.
double deficitFactor(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga ? 1.0 + kCreditInterestRate : 1.0;
}

}  // namespace

void roundStartUpdates(GraphicsVariant variant) {
    const int round = gameState.currentRound;
    marketDrift();
    gameState.securitiesPrice += gameState.securitiesPrice * kSecuritiesGrowthPercent / 100;
    if (round % kSecuritiesTerm == 0) {
        // The securities are paid out at their face value and start again.
        for (int i = 1; i <= playersInGame(); ++i) {
            gameState.players[i].cash += gameState.players[i].securities * kSecuritiesFaceValue;
        }
        gameState.securitiesPrice = kSecuritiesFaceValue;
    }
    if (round % kBondRatePeriod == 0) {
        gameState.federalBondRate += kBondRateRise;
    }
    if (round % kCreditInterestPeriod == 0) {
        for (int i = 1; i <= playersInGame(); ++i) {
            PlayerRecord& p = gameState.players[i];
            if (p.credit > 0) {
                p.cash -= p.credit * kCreditInterestRate;
            }
            if (p.cash < 0) {
                p.credit = p.credit * deficitFactor(variant) - p.cash;
                p.cash = 0;
            }
        }
    }
    for (int i = 1; i <= playersInGame(); ++i) {
        PlayerRecord& p = gameState.players[i];
        p.savings += p.savings * kSavingsPercent / 100;
        p.fixedDeposit += p.fixedDeposit * kFixedDepositPercent / 100;
        p.federalBonds += p.federalBonds * gameState.federalBondRate / 100;
    }
}

bool advanceTurn(GraphicsVariant variant) {
    // Counted wide: a damaged lastPlayer of 255 must not wrap round to player 0.
    int next = gameState.currentPlayer + 1;
    bool newRound = next > gameState.playerCount;
    if (newRound) {
        next = 1;
        ++gameState.currentRound;
    }
    gameState.currentPlayer = static_cast<uint8_t>(next);
    if (newRound) {
        roundStartUpdates(variant);
    }
    if (next <= maxPlayers) {
        PlayerRecord& p = gameState.players[next];
        if (gameState.currentRound - p.savingsPeriodStart > kSavingsPeriod) {
            // A new savings period: the withdrawal limit of the savings book starts again.
            p.savingsPeriodStart = gameState.currentRound;
            p.savingsWithdrawn = 0;
        }
    }
    return newRound;
}

}  // namespace market
