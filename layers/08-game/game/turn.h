// The rounds and the turn of a game as one procedure, for the game with its screens and for the
// balance simulation without them: what either shows or decides goes through a record of hooks.
#pragma once

#include "gamedata/gamestate.h"
#include "market/market.h"

namespace game {

// The turn being played.
struct Turn {
    GraphicsVariant variant;
    int player;  // the one whose turn it is
};

// What the player's step under a news item ends with.
enum class TurnStep {
    Done,          // the news item takes effect, the next one follows
    TradingVisit,  // as Done, and the turn ends after this item
    LeaveGame,     // the game was saved and left; the item does not take effect
};

// What the screens (or a simulation) do around a turn. A hook left out does nothing; drawNews
// must be given.
struct TurnHooks {
    // After the valuation at the start of the turn (the vulture's warning, the elimination).
    void (*valued)(const Turn& turn, market::NetWorthVerdict verdict);
    // Draws the next news item into gameState.currentNews (and shows it); sets catastrophe for
    // the market crash.
    void (*drawNews)(const Turn& turn, bool& catastrophe);
    // The player's step under the news item, before it takes effect.
    TurnStep (*playerStep)(const Turn& turn);
    // After the item has taken full effect: what settleNews cut and split; crash for the crash.
    void (*settled)(const Turn& turn, const market::SettledNews& settled, bool crash);
    // The crash around its news taking effect: before it (the news still shows), and after
    // `settled` (the game ends there).
    void (*crashBegins)(const Turn& turn);
    void (*crashEnds)(const Turn& turn);
};

// How the rounds ended.
enum class RoundsEnd {
    Played,  // the last turn of the last round, or a millionaire
    Left,    // the player saved and left (TurnStep::LeaveGame)
    Crash,   // the market crash ended the game
};

// One turn of `turn.player`: one or two news items (fewer after a trading visit), each drawn,
// the player's step under it, then its effects, cuts and splits. Returns Played unless the
// game was left or crashed.
RoundsEnd playTurn(const Turn& turn, const TurnHooks& hooks);

// The round loop from the state in gameState (currentPlayer is the last player who played):
// the turn moves on (a new round gets its updates), the player is valued and, still in the
// game, plays a turn, until the rounds are over, a millionaire is reached, or a turn ends
// the game.
RoundsEnd playRounds(GraphicsVariant variant, const TurnHooks& hooks);

}  // namespace game
