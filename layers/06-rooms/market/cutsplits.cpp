// Capital cuts and splits after a news item: a share at 50 DM or less is cut, one at 800 DM or
// more is split.
#include "market/market.h"

namespace market {

namespace {

constexpr int kCutLimit = 50;     // a share at or below is cut
constexpr int kCutPrice = 100;    // its price afterwards
constexpr int kSplitLimit = 800;  // a share at or above is split
constexpr int kSplitPrice = 400;  // its price afterwards

void cutShare(int share) {
    int16_t price = gameState.shares[share].price;
    for (int j = 1; j <= playersInGame(); ++j) {
        PlayerRecord& p = gameState.players[j];
        HoldingEntry& h = p.holdings[share];
        if (h.quantity <= 0) {
            continue;
        }
        int32_t q = h.quantity;
        // The odd shares are paid out at the old price; the book loss waits for the next sale.
        p.cash += static_cast<double>(q % 4) * price;
        h.quantity = q / 4;
        h.cutLoss = static_cast<double>(q) * h.buyPrice - static_cast<double>(q / 4) * kCutPrice;
    }
    gameState.shares[share].price = kCutPrice;
}

void splitShare(int share) {
    for (int j = 1; j <= playersInGame(); ++j) {
        HoldingEntry& h = gameState.players[j].holdings[share];
        if (h.quantity <= 0) {
            continue;
        }
        h.quantity *= 2;
        h.buyPrice /= 2;
    }
    gameState.shares[share].price = kSplitPrice;
}

ShareList collect(bool (*qualifies)(int16_t price), void (*act)(int share)) {
    ShareList list;
    for (int share = 1; share <= shareCount; ++share) {
        if (qualifies(gameState.shares[share].price)) {
            act(share);
            list.shares[list.count++] = static_cast<uint8_t>(share);
        }
    }
    return list;
}

}  // namespace

ShareList applyCapitalCuts() {
    return collect([](int16_t price) { return price <= kCutLimit; }, cutShare);
}

ShareList applySplits() {
    return collect([](int16_t price) { return price >= kSplitLimit; }, splitShare);
}

}  // namespace market
