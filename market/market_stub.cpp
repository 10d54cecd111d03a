// Stand-in for the game start until the round loop exists: back to the main menu at once.
#include "market/market.h"

namespace market {

void startGame(GraphicsVariant) {}

}  // namespace market
