// Stand-ins for the trading screen and its input fields until they exist.
#include "trading/trading.h"

namespace trading {

void runTradingScreen(GraphicsVariant, int) {}
void chooseMenuItem(GraphicsVariant, uint8_t&, bool& escaped) { escaped = true; }
void chooseTradeItem(GraphicsVariant, int16_t, int16_t, bool&, uint8_t&, uint8_t&,
                     bool& escaped) {
    escaped = true;
}
void readNumber(GraphicsVariant, int16_t, int16_t, int16_t, int16_t& intValue, double& realValue,
                bool& confirmed, uint8_t, uint8_t) {
    intValue = 0;
    realValue = 0.0;
    confirmed = false;
}

}  // namespace trading
