// Rounds and market: game start, the round loop, effects and drift, boards and valuation.
#pragma once

#include "gamedata/gamestate.h"

namespace market {

// The resume dialogue's hand-over after a new game or a resumption: loads the game files and
// runs the rounds until the game ends; returns to the main menu.
void startGame(GraphicsVariant variant);
// The turn loop of startGame; returns to the main menu when the game ends or is left.
void runRounds(GraphicsVariant variant);

// Applies the effect codes of gameState.currentNews for `player` (the one whose turn it is),
// then announces cuts and splits, follows the fund price and records the price history.
void applyNews(int player);
// The random market move at every round start.
void marketDrift();

// The boards of shares cut back to 100 DM and of shares split; each shows only when a share
// qualifies. Called by applyNews after all effects.
void showCapitalCuts();
void showSplits();
// The fund price follows its basket of shares.
void updateFundPrice();
// Appends the current prices to the price history (at most ten entries).
void recordPriceHistory();
// Draws the market-mood line of the trading screen.
void reportMarketMood();

// Values `player` (shareValue, worth); with the check on it may warn (vulture), eliminate the
// player or, in any case, set millionaireReached.
void checkNetWorth(int player, bool withBankruptcyCheck);
// The depot board of all players on the DEPOT picture; the caller waits for Return.
void showDepotBoard();

}  // namespace market
