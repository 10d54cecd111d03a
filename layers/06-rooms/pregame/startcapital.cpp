// The TESTAUSW screen: the starting cash of each pending player by the points of the entry test.
#include <array>

#include "platform/graph.h"
#include "pregame/internal.h"
#include "screens/screens.h"

namespace pregame {

const CapitalTier capitalTiers[capitalTierCount] = {
    {19, 50000.0, 77}, {18, 30000.0, 173}, {15, 15000.0, 269}, {13, 10000.0, 365}, {0, 5000.0, 462},
};

int capitalTierOf(int8_t score) {
    // The tiers go down from the top one, so a score above 19 (more right boxes than the shipped
    // questions have) lands in the top tier instead of in none, which would leave no cash at all.
    for (int t = 0; t < capitalTierCount; ++t) {
        if (score >= capitalTiers[t].minScore) {
            return t;
        }
    }
    return -1;
}

void assignStartCapital(GraphicsVariant variant) {
    constexpr int kFirstRowY = 156;
    constexpr int kRowPitch = 11;
    std::array<int, capitalTierCount> columnY{};
    columnY.fill(kFirstRowY);
    showPregamePicture(variant, "TESTAUSW");
    graph::setColor(entryTestLayout(variant).resultInk);
    for (int i = 1; i <= gameState.playerCount; ++i) {
        PlayerRecord& p = gameState.players[i];
        if (p.outOfPlay == 0) {
            continue;
        }
        int tier = capitalTierOf(static_cast<int8_t>(p.testScore));
        if (tier >= 0) {
            const CapitalTier& t = capitalTiers[tier];
            p.cash = t.cash;
            graph::outTextXY(t.column, columnY[static_cast<size_t>(tier)], " " + p.name);
            columnY[static_cast<size_t>(tier)] += kRowPitch;
        }
        p.startCapital = p.cash;
        p.outOfPlay = 0;
    }
    screens::waitForReturnKey();
}

}  // namespace pregame
