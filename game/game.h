// The game: its start, the round loop with the turns, the boards after a news item, the vulture
// and the ends of a game.
#pragma once

#include "gamedata/gamestate.h"
#include "market/market.h"

namespace game {

// The resume dialogue's hand-over after a new game or a resumption: loads the game files and
// runs the rounds until the game ends; returns to the main menu.
void startGame(GraphicsVariant variant);
// The turn loop of startGame; returns to the main menu when the game ends or is left.
void runRounds(GraphicsVariant variant);

// Applies the effect codes of gameState.currentNews for `player` (the one whose turn it is),
// cuts and splits, follows the fund price and records the price history; then announces the
// cuts and splits on their boards.
void applyNews(int player);
// The boards of shares cut back to 100 DM and of shares split; each shows only when a share
// qualifies. The show procedures cut or split first and return the shares; the announce
// procedures only show the boards of cuts and splits made already (applyNews, after the whole
// item is settled).
market::ShareList showCapitalCuts();
market::ShareList showSplits();
void announceCapitalCuts(const market::ShareList& cut);
void announceSplits(const market::ShareList& split);
// The boards of what settleNews cut and split (the boards applyNews shows).
void announceSettledNews(const market::SettledNews& settled);

// Values `player` (shareValue, worth); with the check on it may warn (vulture), eliminate the
// player or, in any case, set millionaireReached.
void checkNetWorth(int player, bool withBankruptcyCheck);

}  // namespace game
