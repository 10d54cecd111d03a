// Capital cuts and splits after a news item, each announced share by share on its board.
#include <algorithm>

#include "market/internal.h"
#include "market/market.h"
#include "platform/graph.h"
#include "shell/shell.h"

namespace market {

namespace {

constexpr int kCutLimit = 50;     // a share at or below is cut
constexpr int kCutPrice = 100;    // its price afterwards
constexpr int kSplitLimit = 800;  // a share at or above is split
constexpr int kSplitPrice = 400;  // its price afterwards

// The two boards of one layout.
struct BoardLayout {
    const char* cutPicture;
    const char* splitPicture;
    int nameBarColour;  // fill under a later share's name
    int stripTextColour;
    const char* waitText;
};
const BoardLayout kCgaBoards = {"KURS1.CGA", "KURS2.CGA", 1, 1, "Bitte warten..."};
const BoardLayout kEgaBoards = {"KURS1.PIC", "KURS2.PIC", 15, 4, "bitte warten..."};

constexpr int kNameX = 28;
constexpr int kNameY = 19;
constexpr int kNameBarRight = 300;
constexpr int kNameBarBottom = 28;
constexpr int kNameColour = 0;
constexpr int kWaitTextY = 15;

int playersInGame() {
    return std::min<int>(gameState.playerCount, maxPlayers);
}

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

// Announces the shares one by one: the first on the fresh picture, every later one on a bar
// over the name field; each waits for Return. The closing strip follows the last.
void announce(const ShareList& list, bool cuts) {
    if (list.count == 0) {
        return;
    }
    GraphicsVariant variant = graphicsVariant();
    const BoardLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaBoards : kCgaBoards;
    for (int k = 0; k < list.count; ++k) {
        const std::string name = " " + gameState.shares[list.shares[k]].shareName;
        if (k == 0) {
            showBoardPicture(variant, cuts ? layout.cutPicture : layout.splitPicture);
        } else {
            graph::setFillStyle(graph::SolidFill, layout.nameBarColour);
            graph::bar(kNameX, kNameY, kNameBarRight, kNameBarBottom);
        }
        graph::setColor(kNameColour);
        graph::outTextXY(kNameX, kNameY, name);
        if (k == 0) {
            revealBoard(variant);
        }
        shell::waitForReturnKey();
    }
    if (variant == GraphicsVariant::EgaVga) {
        shell::redMessageStripScrolled(true);
    } else {
        shell::blueMessageStrip();
    }
    graph::setColor(layout.stripTextColour);
    shell::centerText(layout.waitText, kWaitTextY);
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

void announceCapitalCuts(const ShareList& cut) {
    announce(cut, true);
}

void announceSplits(const ShareList& split) {
    announce(split, false);
}

ShareList showCapitalCuts() {
    ShareList cut = applyCapitalCuts();
    announceCapitalCuts(cut);
    return cut;
}

ShareList showSplits() {
    ShareList split = applySplits();
    announceSplits(split);
    return split;
}

}  // namespace market
