// Stand-ins for the round loop and the market until they exist.
#include "market/market.h"

namespace market {

void startGame(GraphicsVariant) {}
void runRounds(GraphicsVariant) {}
void applyNews(int) {}
void marketDrift() {}
void showCapitalCuts() {}
void showSplits() {}
void updateFundPrice() {}
void recordPriceHistory() {}
void reportMarketMood() {}
void checkNetWorth(int, bool) {}
void showDepotBoard() {}

}  // namespace market
