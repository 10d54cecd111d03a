// Trading and banking: the trading screen, transactions, sale notices, bank windows, paid
// services, the depot cards and the graphic input fields they share.
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace trading {

// The trading screen for `player` (F10 during a turn); returns when the player leaves it.
void runTradingScreen(GraphicsVariant variant, int player);

// The depot cards of `player` (F2); returns on Esc with the screen as it was.
void showDepotCards(GraphicsVariant variant, int player);

// Graphic input fields shared by the trading screen, the transactions and the bank windows.
// A cursor over the six-item menu; selection is in and out, escaped set on Esc.
void chooseMenuItem(GraphicsVariant variant, uint8_t& selection, bool& escaped);
// A cursor over the trade grid with the selection clock; exactly one of timeOver, escaped or
// a chosen item (1..55) on return. The countdown box is drawn at (x, y).
void chooseTradeItem(GraphicsVariant variant, int16_t x, int16_t y, bool& timeOver,
                     uint8_t& item, uint8_t& selectionSeconds, bool& escaped);
// A numeric entry field at (x, y) of at most maxLength digits; the values are valid only when
// confirmed (Enter) is set.
void readNumber(GraphicsVariant variant, int16_t x, int16_t y, int16_t maxLength,
                int16_t& intValue, double& realValue, bool& confirmed, uint8_t textColour,
                uint8_t backColour);

}  // namespace trading
