// Stand-ins for the bank windows and the paid services until they exist.
#include "trading/internal.h"

namespace trading {

void creditWindow(GraphicsVariant, int) {}
void savingsWindow(GraphicsVariant, int) {}
void fixedDepositWindow(GraphicsVariant, int) {}
void buyBondsWindow(GraphicsVariant, int) {}
void sellBondsWindow(GraphicsVariant, int) {}
bool runAktienseller(GraphicsVariant, int) { return false; }
bool runChartdienst(GraphicsVariant, int) { return false; }

}  // namespace trading
