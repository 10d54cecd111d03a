// The turn order and the market and interest updates at the start of every round.
#include <algorithm>

#include "market/market.h"
#include "market/rounds.h"

namespace market {

namespace {

// How a negative cash balance after the credit interest moves into the credit:
// credit := credit × factor − cash. The CGA/Hercules layout adds the deficit alone; the
// EGA/VGA layout charges the tenth-round interest on the credit itself as well.
double deficitFactor(GraphicsVariant variant) {
    return variant == GraphicsVariant::EgaVga ? 1.1 : 1.0;
}

int playersInGame() {
    return std::min<int>(gameState.playerCount, maxPlayers);
}

}  // namespace

void roundStartUpdates(GraphicsVariant variant) {
    const int round = gameState.currentRound;
    marketDrift();
    gameState.securitiesPrice += gameState.securitiesPrice * 0.5 / 100;
    if (round % 30 == 0) {
        // The securities are paid out at their face value of 100 DM and start again.
        for (int i = 1; i <= playersInGame(); ++i) {
            gameState.players[i].cash += gameState.players[i].securities * 100.0;
        }
        gameState.securitiesPrice = 100.0;
    }
    if (round % 2 == 0) {
        gameState.federalBondRate += 0.1;
    }
    if (round % 10 == 0) {
        for (int i = 1; i <= playersInGame(); ++i) {
            PlayerRecord& p = gameState.players[i];
            if (p.credit > 0) {
                p.cash -= p.credit * 0.1;
            }
            if (p.cash < 0) {
                p.credit = p.credit * deficitFactor(variant) - p.cash;
                p.cash = 0;
            }
        }
    }
    for (int i = 1; i <= playersInGame(); ++i) {
        PlayerRecord& p = gameState.players[i];
        p.savings += p.savings * 0.1 / 100;
        p.fixedDeposit += p.fixedDeposit * 0.2 / 100;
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
        if (gameState.currentRound - p.savingsPeriodStart > 4) {
            // A new savings period: the withdrawal limit of the savings book starts again.
            p.savingsPeriodStart = gameState.currentRound;
            p.savingsWithdrawn = 0;
        }
    }
    return newRound;
}

}  // namespace market
