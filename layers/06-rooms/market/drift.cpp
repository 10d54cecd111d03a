// The random market move at every round start: one sector or the whole market rises or falls.
#include "gamedata/gamedata.h"
#include "market/market.h"
#include "platform/random.h"

namespace market {

void marketDrift() {
    // Five chances in six for a rising market.
    bool falling = pcrandom::random(6) == 5;
    int first = 1;
    int last = shareCount;
    if (pcrandom::random(2) == 1) {
        const gamedata::SectorEntry& sector = gamedata::sectorTable[pcrandom::random(8) + 1];
        first = sector.firstShare;
        last = sector.lastShare;
    }
    for (int share = first; share <= last; ++share) {
        if (falling) {
            changeSharePrice(share, -1, pcrandom::random(2));
        } else {
            changeSharePrice(share, 1, pcrandom::random(5) + 5);
        }
    }
}

}  // namespace market
