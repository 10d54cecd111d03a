// Trading and banking: the trading screen, transactions, sale notices, bank windows, paid
// services, the depot cards and the graphic input fields they share.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace trading {

// The trading screen for `player` (F10 during a turn); returns when the player leaves it.
void runTradingScreen(GraphicsVariant variant, int player);

// The depot cards of `player` (F2); returns on Esc with the screen as it was.
void showDepotCards(GraphicsVariant variant, int player);

// The depot board of all players on the DEPOT picture (the trading screen's key, the end of a
// game); the caller waits for Return.
void showDepotBoard(GraphicsVariant variant);
// Draws the market-mood line of the trading screen.
void reportMarketMood(GraphicsVariant variant);
// The credits screen of the Infothek; the caller waits for Return.
void showCredits(GraphicsVariant variant);

// Graphic input fields shared by the trading screen, the transactions and the bank windows.
// A cursor over the six-item menu; selection is in and out, escaped set on Esc.
void chooseMenuItem(GraphicsVariant variant, uint8_t& selection, bool& escaped);
// A cursor over the trade grid with the selection clock; exactly one of timeOver, escaped or
// a chosen item (1..55) on return. The countdown box is drawn at (x, y).
void chooseTradeItem(GraphicsVariant variant, int16_t x, int16_t y, bool& timeOver, uint8_t& item,
                     uint8_t& selectionSeconds, bool& escaped);
// A numeric entry field at (x, y) of at most maxLength digits; the values are valid only when
// confirmed (Enter) is set.
void readNumber(GraphicsVariant variant, int16_t x, int16_t y, int16_t maxLength, int16_t& intValue,
                double& realValue, bool& confirmed, uint8_t textColour, uint8_t backColour);

// ---- Rules of the depot cards, the bank windows and the paid services ----
// They draw nothing, so that a simulation can run them without screens.

// The depot cards: nine cards, position 1 at the back of the stack, position 9 in front.
constexpr int depotCardCount = 9;
using CardOrder = std::array<uint8_t, depotCardCount + 1>;  // by position 1..9; entry 0 unused
// The order on opening: 1, 2, ..., 9 (card 9 in front).
CardOrder openingCardOrder();
// frontToBack (PgDn): the front card goes to the back; otherwise (PgUp) the back card comes to
// the front.
void turnCards(CardOrder& order, bool frontToBack);
// The shares listed on a card 1..9: cards 1-7 their sector, card 8 shares 34-42, card 9 43-50.
void cardShares(int card, int& firstShare, int& lastShare);

// The bank windows' transfers.
enum class BankTransfer {
    TakeCredit,       // credit F1
    RepayCredit,      // credit F2
    WithdrawSavings,  // savings book F1
    PaySavings,       // savings book F2
    WithdrawDeposit,  // fixed deposit F1
    PayDeposit,       // fixed deposit F2
    BuyBonds,
    SellBonds,
};
// Half the market value of the player's shares.
double creditLine(const PlayerRecord& player);
// Whether the key of a transfer may open its amount entry (transfers without a condition of
// their own always may).
bool transferKeyAllowed(BankTransfer transfer, const PlayerRecord& player, int currentRound);
// Whether the bank accepts an amount typed for the transfer.
bool transferAmountAllowed(BankTransfer transfer, const PlayerRecord& player, double amount);
// Books an accepted amount on the player's accounts.
void bookTransfer(BankTransfer transfer, PlayerRecord& player, double amount, int currentRound);
// After a fixed-deposit withdrawal (booked or not): more than 4 rounds after its start the
// period begins again with nothing withdrawn. True when it did.
bool renewDepositPeriod(PlayerRecord& player, int currentRound);
// When the bond sale window closes: more than 10 rounds after its start the bond period
// begins again with nothing sold. True when it did.
bool renewBondPeriod(PlayerRecord& player, int currentRound);

// The paid services.
// Seconds of selection time in the trade grid for one visit of the trading screen.
constexpr int tradeSelectionSeconds = 10;
constexpr double aktiensellerFee = 1000.0;
constexpr double chartdienstFee = 500.0;
constexpr int chartdienstMinHistory = 5;  // recorded prices needed before the charts are sold
// One entry of a mover list: the change in whole percent against the start price.
struct MoverEntry {
    int16_t percent = 0;
    uint8_t share = 0;
};
struct MoverLists {
    std::array<MoverEntry, shareCount> gainers{};
    std::array<MoverEntry, shareCount> losers{};
    int gainerCount = 0;
    int loserCount = 0;
};
// Fills both lists from the start prices of shares 1..count (startPrices[k - 1] for share k)
// against the current prices, each sorted by percentage, largest first. A share without a
// start price (0 or less) goes to neither list.
void computeMovers(const int16_t* startPrices, int count, MoverLists& lists);
// The same against AKTIERUN.DAT on programDrive. False, with both lists empty, when the file
// cannot be read.
bool buildMoverLists(MoverLists& lists);
// The chart's point of a recorded price, rounded to whole 100 DM: 20 pixels per 100 DM above
// y = 185, the height of price 0 on the axis, so that each point lies on the tick of its price
// and between the rows of that price's label (100 DM at y = 165, label rows 162 to 169).
constexpr int chartBaseY = 185;
int chartPointY(int16_t price);
// The chart's column of history entry n (1..10): 51 for the first (on the price axis), 40n + 51
// for the later ones (131, 171, ...).
int chartPointX(int n);

}  // namespace trading
