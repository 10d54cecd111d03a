// Stand-ins for the market until it exists.
#include "market/market.h"

namespace market {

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
