// Stand-in for the depot cards until they exist.
#include "trading/trading.h"

namespace trading {

void showDepotCards(GraphicsVariant, int) {}

}  // namespace trading
