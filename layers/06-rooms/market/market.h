// The market's rules: effects and drift, prices, cuts and splits, valuation. None of them draws
// or reads a key; the game's screens call them, and tools that play games without screens call
// them directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace market {

// The random market move at every round start.
void marketDrift();

// The fund price follows its basket of shares.
void updateFundPrice();
// Appends the current prices to the price history (at most ten entries).
void recordPriceHistory();

// Characters of the effect text a news item is applied with: 100 (CGA/Hercules) or 120
// (EGA/VGA); the records beyond are never read.
int effectTextLength(GraphicsVariant variant);
// Carries out every complete 9-character effect record of `effects` for `player`, in order.
// Records naming a share outside 1..50, a sector outside 1..8 or a capital increase with
// ratio 0 are skipped; unknown letters and operations do nothing.
void applyEffects(int player, const std::string& effects);
// The effects of gameState.currentNews for `player` (cut to effectTextLength of the layout),
// then the cuts and splits, the fund price and the price history: the whole news item. Returns
// the shares cut and split, which the game then announces on their boards.
struct SettledNews;
SettledNews settleNews(int player);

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
