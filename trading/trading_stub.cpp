// Stand-in for the trading screen until it exists.
#include "trading/trading.h"

namespace trading {

void runTradingScreen(GraphicsVariant, int) {}

}  // namespace trading
