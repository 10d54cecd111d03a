// The boards of the capital cuts and splits of a news item, each share announced on its own.
#include "game/game.h"
#include "market/market.h"
#include "platform/graph.h"
#include "screens/screens.h"

namespace game {

namespace {

// The two boards of one layout.
struct BoardLayout {
    const char* cutPicture;
    const char* splitPicture;
    int nameBarColour;  // fill under a later share's name
    int stripTextColour;
    const char* waitText;
};
const BoardLayout kCgaBoards = {.cutPicture = "KURS1.CGA",
                                .splitPicture = "KURS2.CGA",
                                .nameBarColour = 1,
                                .stripTextColour = 1,
                                .waitText = "Bitte warten..."};
const BoardLayout kEgaBoards = {.cutPicture = "KURS1.PIC",
                                .splitPicture = "KURS2.PIC",
                                .nameBarColour = 15,
                                .stripTextColour = 4,
                                .waitText = "bitte warten..."};

constexpr int kNameX = 28;
constexpr int kNameY = 19;
constexpr int kNameBarRight = 300;
constexpr int kNameBarBottom = 28;
constexpr int kNameColour = 0;
constexpr int kWaitTextY = 15;

// Announces the shares one by one: the first on the fresh picture, every later one on a bar
// over the name field; each waits for Return. The closing strip follows the last.
void announce(GraphicsVariant variant, const market::ShareList& list, bool cuts) {
    if (list.count == 0) {
        return;
    }
    const BoardLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaBoards : kCgaBoards;
    for (int k = 0; k < list.count; ++k) {
        const std::string name = " " + gameState.shares[list.shares[k]].shareName;
        if (k == 0) {
            screens::showBoardPicture(variant, cuts ? layout.cutPicture : layout.splitPicture);
        } else {
            graph::setFillStyle(graph::SolidFill, layout.nameBarColour);
            graph::bar(kNameX, kNameY, kNameBarRight, kNameBarBottom);
        }
        graph::setColor(kNameColour);
        graph::outTextXY(kNameX, kNameY, name);
        if (k == 0) {
            screens::revealBoard(variant);
        }
        screens::waitForReturnKey();
    }
    screens::systemMessageStrip(variant, true);
    graph::setColor(layout.stripTextColour);
    screens::centerText(layout.waitText, kWaitTextY);
}

}  // namespace

void announceCapitalCuts(GraphicsVariant variant, const market::ShareList& cut) {
    announce(variant, cut, true);
}

void announceSplits(GraphicsVariant variant, const market::ShareList& split) {
    announce(variant, split, false);
}

market::ShareList showCapitalCuts(GraphicsVariant variant) {
    market::ShareList cut = market::applyCapitalCuts();
    announceCapitalCuts(variant, cut);
    return cut;
}

market::ShareList showSplits(GraphicsVariant variant) {
    market::ShareList split = market::applySplits();
    announceSplits(variant, split);
    return split;
}

void announceSettledNews(GraphicsVariant variant, const market::SettledNews& settled) {
    announceCapitalCuts(variant, settled.cuts);
    announceSplits(variant, settled.splits);
}

}  // namespace game
