// Shared between the files of the trading screen: the bank windows and the paid services.
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace trading {

// The bank windows of the trading screen's main menu; each returns when its window closes.
void creditWindow(GraphicsVariant variant, int player);
void savingsWindow(GraphicsVariant variant, int player);
void fixedDepositWindow(GraphicsVariant variant, int player);
void buyBondsWindow(GraphicsVariant variant, int player);
void sellBondsWindow(GraphicsVariant variant, int player);

// The paid services of the Infothek: true when the fee was paid and the service shown.
bool runAktienseller(GraphicsVariant variant, int player);
bool runChartdienst(GraphicsVariant variant, int player);

// The refusal box of the paid services over the Infothek: its lines (x < 0: centred), a beep
// or the bell, the wait, then the box blanked.
struct RefusalLine {
    int x;
    int y;
    const char* text;
};
void showServiceRefusal(GraphicsVariant variant, const RefusalLine* lines, int count,
                        uint32_t waitMs);

}  // namespace trading

// The graphic input fields below readNumber and chooseTradeItem.
namespace trading {

// The trade grid: cells 1..64 down each column; nine cells (sector headings and the gap before
// gold) cannot be chosen. The item of a cell is the count of selectable cells up to it (0 for
// a cell that cannot be chosen).
bool tradeCellSelectable(int cell);
int tradeItemOfCell(int cell);

// The class of a key read by classifyKey.
enum class KeyClass { Printable, Enter, Backspace, Escape, None };
// Waits for one key (the raw read: Ctrl+F1 does not toggle the sound here) and classifies its
// character: 32..126 printable, 13, 8, 27; every other key has no class.
KeyClass classifyKey(uint8_t& ch);

// One numeric entry: left edge, text row, most digits accepted, the digits typed so far.
struct NumberField {
    int16_t x = 0;
    int16_t y = 0;
    int16_t maxLength = 0;
    std::string text;
};
// The line editor under readNumber: digits only, a block cursor, Backspace, Enter (confirmed)
// and Esc (not confirmed).
void editDigitField(NumberField& field, bool& confirmed, uint8_t textColour, uint8_t backColour);

// The values of a typed digit string: the real, and the 16-bit integer that keeps the low half
// of the 32-bit accumulation (40000 gives -25536). ok is false for an empty text.
struct NumberValue {
    int16_t intValue = 0;
    double realValue = 0.0;
    bool ok = false;
};
NumberValue convertDigits(const std::string& digits);

}  // namespace trading

// The trading screen's parts used by the transactions and the sale notice.
namespace trading {

struct SaleNotice;
enum class Asset;

// What the two layouts of the trading screen draw differently.
struct TradingLayout {
    const char* stockPicture;
    const char* infothekPicture;
    const char* verkaufPicture;
    bool pages;  // EGA/VGA: pictures go to the hidden page, which is then shown
    const char* statusTail;
    int statusColour;
    int listColour;  // prices and holdings
    int listErase;
    int messageFill;
    int messageColour;
    int promptColour;  // prompts and number fields
    int fieldBack;
    int infothekColour;
    int noticeColour;
};
const TradingLayout& tradingLayout(GraphicsVariant variant);

// The prices (or, in the erase colour, nothing) in the value fields of the trade grid.
void drawPriceList(GraphicsVariant variant, int colour);
// The player's holdings in the same fields.
void drawHoldingsList(GraphicsVariant variant, int player, int colour);
// Fills the bottom message bar (249, 191)-(635, 198).
void clearMessageLine(GraphicsVariant variant);
// A transaction message on the message bar for three seconds, with its signal.
void showTransactionMessage(GraphicsVariant variant, int code);

// Share trades of n typed shares; true when refused (the message has been shown).
bool buyShares(GraphicsVariant variant, int player, int share, int n);
bool sellShares(GraphicsVariant variant, int player, int share, int n);
// The other assets: each asks for its amount until a valid one is confirmed or Esc.
void tradeAsset(GraphicsVariant variant, int player, Asset asset, bool buying);

// The sale notice on its own picture, drawn on an open overlay and shown, after the ring tune;
// returns after Return.
void showSaleNotice(GraphicsVariant variant, const std::string& name, double amount, double tax,
                    bool profit);
// Shows the notice of a settled sale, if it has one, and gives the trading screen back as it
// was (an overlay: CGA/Hercules saves and restores the screen, EGA/VGA uses the other page).
void presentSaleNotice(GraphicsVariant variant, int player, const SaleNotice& notice);

}  // namespace trading
