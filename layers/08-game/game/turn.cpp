// The round loop and the turn, drawing nothing themselves: the hooks show what happens.
#include "game/turn.h"

#include "market/rounds.h"
#include "platform/random.h"

namespace game {

RoundsEnd playTurn(const Turn& turn, const TurnHooks& hooks) {
    const uint32_t newsCount = 1 + pcrandom::random(2);
    bool tradingVisit = false;
    for (uint32_t newsDone = 0; newsDone < newsCount && !tradingVisit; ++newsDone) {
        bool catastrophe = false;
        hooks.drawNews(turn, catastrophe);
        if (catastrophe) {
            if (hooks.crashBegins != nullptr) {
                hooks.crashBegins(turn);
            }
            const market::SettledNews settled = market::settleNews(turn.player);
            if (hooks.settled != nullptr) {
                hooks.settled(turn, settled, true);
            }
            if (hooks.crashEnds != nullptr) {
                hooks.crashEnds(turn);
            }
            return RoundsEnd::Crash;
        }
        const TurnStep step = hooks.playerStep != nullptr ? hooks.playerStep(turn) : TurnStep::Done;
        if (step == TurnStep::LeaveGame) {
            return RoundsEnd::Left;
        }
        tradingVisit = step == TurnStep::TradingVisit;
        // The news takes effect only now, so trades were made at the prices before it; its boards
        // come after all of it, so that a game saved while one waits (a closed window) holds the
        // whole item, never a share past its limit or a fund price behind its basket.
        const market::SettledNews settled = market::settleNews(turn.player);
        if (hooks.settled != nullptr) {
            hooks.settled(turn, settled, false);
        }
    }
    return RoundsEnd::Played;
}

RoundsEnd playRounds(GraphicsVariant variant, const TurnHooks& hooks) {
    while (!gameState.millionaireReached && !gameState.gameOver) {
        market::advanceTurn(variant);
        const Turn turn = {variant, gameState.currentPlayer};
        // A damaged control file may name a player the table does not have: no turn then.
        const bool plays =
            turn.player <= maxPlayers && gameState.players[turn.player].outOfPlay == 0;
        if (plays) {
            const market::NetWorthVerdict verdict = market::assessNetWorth(turn.player, true);
            if (hooks.valued != nullptr) {
                hooks.valued(turn, verdict);
            }
        }
        if (!gameState.millionaireReached && plays &&
            gameState.players[turn.player].outOfPlay == 0) {
            const RoundsEnd end = playTurn(turn, hooks);
            if (end != RoundsEnd::Played) {
                return end;
            }
        }
        if (gameState.currentRound >= gameState.roundCount &&
            gameState.currentPlayer >= gameState.playerCount) {
            gameState.gameOver = true;
        }
    }
    return RoundsEnd::Played;
}

}  // namespace game
