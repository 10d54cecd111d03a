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

// The boards of shares cut back to 100 DM and of shares split; each shows only when a share
// qualifies. The show procedures cut or split first and return the shares; the announce
// procedures only show the boards of cuts and splits made already (the turn, after the whole
// item is settled).
market::ShareList showCapitalCuts(GraphicsVariant variant);
market::ShareList showSplits(GraphicsVariant variant);
void announceCapitalCuts(GraphicsVariant variant, const market::ShareList& cut);
void announceSplits(GraphicsVariant variant, const market::ShareList& split);
// The boards of what settleNews cut and split, after a news item of a turn.
void announceSettledNews(GraphicsVariant variant, const market::SettledNews& settled);

// Values `player` (shareValue, worth); with the check on it may warn (vulture), eliminate the
// player or, in any case, set millionaireReached.
void checkNetWorth(GraphicsVariant variant, int player, bool withBankruptcyCheck);
// The vulture of a warning or an elimination of `player`; nothing for a sound verdict.
void showNetWorthVerdict(GraphicsVariant variant, int player, market::NetWorthVerdict verdict);

}  // namespace game
