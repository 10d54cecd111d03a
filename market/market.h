// Rounds and market: game start, the round loop, effects and drift, boards and valuation.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace market {

// The resume dialogue's hand-over after a new game or a resumption: loads the game files and
// runs the rounds until the game ends; returns to the main menu.
void startGame(GraphicsVariant variant);
// The turn loop of startGame; returns to the main menu when the game ends or is left.
void runRounds(GraphicsVariant variant);

// Applies the effect codes of gameState.currentNews for `player` (the one whose turn it is),
// cuts and splits, follows the fund price and records the price history; then announces the
// cuts and splits on their boards.
void applyNews(int player);
// The random market move at every round start.
void marketDrift();

struct ShareList;
// The boards of shares cut back to 100 DM and of shares split; each shows only when a share
// qualifies. The show procedures cut or split first and return the shares; the announce
// procedures only show the boards of cuts and splits made already (applyNews, after the whole
// item is settled).
ShareList showCapitalCuts();
ShareList showSplits();
void announceCapitalCuts(const ShareList& cut);
void announceSplits(const ShareList& split);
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

// ---- The market's rules without screens ----
// The screen procedures above call these; tools that play games without screens call them
// directly. None of them draws or reads a key (settleNews only when asked for the boards).

// Characters of the effect text a news item is applied with: 100 (CGA/Hercules) or 120
// (EGA/VGA); the records beyond are never read.
int effectTextLength(GraphicsVariant variant);
// Carries out every complete 9-character effect record of `effects` for `player`, in order.
// Records naming a share outside 1..50, a sector outside 1..8 or a capital increase with
// ratio 0 are skipped; unknown letters and operations do nothing.
void applyEffects(int player, const std::string& effects);
// The effects of gameState.currentNews (cut to effectTextLength), then the cuts and splits,
// the fund price and the price history; with withBoards the cuts and splits are announced on
// their boards after all of it.
// applyNews is settleNews with the boards. Returns the shares cut and split.
struct SettledNews;
SettledNews settleNews(int player, bool withBoards);
// The boards of what settleNews cut and split (the boards applyNews shows).
void announceSettledNews(const SettledNews& settled);

// Moves share's price by sign * percent: price +/- roundToLong(price * percent / 100), kept in
// the 16-bit price field.
void changeSharePrice(int share, int sign, double percent);
// Capital increase of `share` at `ratio` old shares per new share issued at 50 DM: the price
// loses the subscription right; every holder (eliminated players too) takes the rounded-up new
// shares, a shortfall of cash becomes credit. Ratio 0 or a share outside 1..50 does nothing.
void capitalIncrease(int share, int ratio);

// Share numbers in ascending order.
struct ShareList {
    int count = 0;
    std::array<uint8_t, shareCount> shares{};
};
// Cuts every share at 50 DM or less: holders get the odd shares (quantity mod 4) paid at the
// old price, keep a quarter and carry the book loss; the price becomes 100. Returns the shares
// cut.
ShareList applyCapitalCuts();
// Splits every share at 800 DM or more: holdings doubled, purchase prices halved, price 400.
ShareList applySplits();
// What settleNews cut and split after a news item's effects.
struct SettledNews {
    ShareList cuts;
    ShareList splits;
};

// Sum of the 20 fund-basket prices (basket order) and of all 50 prices (share order).
double fundBasketPriceSum();
double sharePriceSum();
// The reference sums of the new game, from the starting share list AKTIERUN.DAT on
// programDrive (5230.0 and 14280.0 with the shipped list, which are also used when the file
// cannot be read). They stand in for a fundBasketSum or indexSum that a damaged control file
// left at 0 or below.
double shippedFundBasketSum();
double shippedIndexSum();
// The mood word for a price sum against the reference sum of the last report (CP437).
const char* marketMoodWord(double sum, double reference);
// The mood word against indexSum; indexSum then becomes the current sum (reportMarketMood
// draws this word).
const char* takeMarketMood();

// What the valuation at the start of a turn decides.
enum class NetWorthVerdict { Sound, Warning, Eliminated };
// Recomputes shareValue and worth of `player`; with the check on, rules on warning and
// elimination (an eliminated player is marked outOfPlay); sets millionaireReached when assets
// plus cash minus credit reach 1,000,000. checkNetWorth shows the verdict.
NetWorthVerdict assessNetWorth(int player, bool withBankruptcyCheck);

// The rows of one player's column on the depot board, top to bottom below the name.
constexpr int depotRowCount = 11;
struct DepotColumn {
    std::array<double, depotRowCount> values{};
};
// Values `player` (assessNetWorth without the check, which may set millionaireReached) and
// returns the board's column.
DepotColumn depotColumn(int player);

}  // namespace market
