// The market-mood line of the trading screen.
#include "market/market.h"
#include "platform/graph.h"
#include "trading/trading.h"

namespace trading {

namespace {

struct MoodLayout {
    int textColour;
    int colourAfter;  // the current colour the trading screen goes on with
};
const MoodLayout kCgaMood = {.textColour = 0, .colourAfter = 0};
const MoodLayout kEgaMood = {.textColour = 14, .colourAfter = 8};
constexpr int kMoodX = 1;
constexpr int kMoodY = 191;

}  // namespace

void reportMarketMood(GraphicsVariant variant) {
    const MoodLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaMood : kCgaMood;
    const char* word = market::takeMarketMood();
    graph::setColor(layout.textColour);
    graph::outTextXY(kMoodX, kMoodY, std::string(" INDEX: ") + word);
    graph::setColor(layout.colourAfter);
}

}  // namespace trading
