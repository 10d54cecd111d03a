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
