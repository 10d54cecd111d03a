// Shared between the files of the trading screen: the bank windows and the paid services.
#pragma once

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
