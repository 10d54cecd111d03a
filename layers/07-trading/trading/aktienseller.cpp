// The Aktienseller: the ten biggest gainers and losers against the start prices, for 1000 DM.
#include <utility>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "screens/screens.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace trading {

namespace {

// Limits the rows shown, not the lists, which can hold up to shareCount entries.
constexpr int kListed = 10;

// Colours of the two layouts.
struct SellerLayout {
    int text;  // title, headings, rank numbers and lines
    int topLine;
    int prompt;
    int gainers;
    int losers;
};
// With a single ink, gainers and losers differ only by heading and sign.
constexpr SellerLayout kCgaLayout{.text = 1, .topLine = 1, .prompt = 1, .gainers = 1, .losers = 1};
constexpr SellerLayout kEgaLayout{
    .text = 14, .topLine = 4, .prompt = 4, .gainers = 9, .losers = 12};

constexpr RefusalLine kNoCashCga[] = {{-1, 30, "Ihr Bargeld reicht nicht aus !!"},
                                      {-1, 40, "Der Aktienseller kostet 1000.-"}};
constexpr RefusalLine kNoCashEga[] = {{190, 35, "Ihr Bargeld reicht nicht aus !!"},
                                      {190, 45, "Der AktienSeller kostet 1000.- "}};
// Without the start prices there is nothing to compare with; nothing is charged.
constexpr RefusalLine kNoStartPrices[] = {{-1, 35, "Die Startkurse (AKTIERUN.DAT) fehlen !"},
                                          {-1, 45, "Der Aktienseller kann nicht arbeiten."}};
constexpr uint32_t kRefusalMs = 2600;

// Sorts by percentage, largest first, swapping entry i with every later entry that is larger:
// equal percentages keep the order this exchange gives them.
void sortMovers(std::array<MoverEntry, shareCount>& list, int length) {
    // With A at 5, B at 5 and C at 9, the first pass swaps A and C and the result is C, B, A: the
    // equal entries have changed places. A stable library sort would show a different order.
    // Lengths 0 and 1 need no pass.
    for (int i = 0; i < length - 1; ++i) {
        for (int j = i; j < length; ++j) {
            if (list[i].percent < list[j].percent) {
                std::swap(list[i], list[j]);
            }
        }
    }
}

void drawColumn(const std::array<MoverEntry, shareCount>& list, int count, int nameX, int percentX,
                char sign) {
    for (int i = 1; i <= count && i <= kListed; ++i) {
        const MoverEntry& e = list[i - 1];
        // The same formula places the rank numbers in runAktienseller, so both must change
        // together. A list shorter than ten leaves its lower rows empty beside their ranks.
        int y = 9 * i + 33;
        graph::outTextXY(nameX, y, gameState.shares[e.share].shareName);
        // Both lists store positive sizes, so the direction comes only from the caller's sign.
        graph::outTextXY(percentX, y, sign + gamedata::formatInt(e.percent, 3) + " %");
    }
}

}  // namespace

// startPrices[k - 1] belongs to share k, whose current price comes from gameState. A share enters
// at most one list, once, so neither can outgrow shareCount.
void computeMovers(const int16_t* startPrices, int count, MoverLists& lists) {
    lists = MoverLists{};
    for (int k = 1; k <= count && k <= shareCount; ++k) {
        // A start price of 0 would mean dividing by zero; such a share appears in neither list.
        if (startPrices[k - 1] <= 0) {
            continue;
        }
        // The current price as a whole percentage of the start price: from 200 to 250 gives 125, a
        // gainer of 25; from 200 to 150 gives 75, a loser of 25. The cast before the division
        // keeps the fraction. A ratio of exactly 100 after rounding goes into neither list.
        int32_t ratio = gamedata::roundToLong(static_cast<double>(gameState.shares[k].price) /
                                              startPrices[k - 1] * 100.0);
        auto share = static_cast<uint8_t>(k);
        if (ratio > 100) {
            lists.gainers[lists.gainerCount++] = {static_cast<int16_t>(ratio - 100), share};
        } else if (ratio < 100) {
            lists.losers[lists.loserCount++] = {static_cast<int16_t>(100 - ratio), share};
        }
    }
    sortMovers(lists.gainers, lists.gainerCount);
    sortMovers(lists.losers, lists.loserCount);
}

bool buildMoverLists(MoverLists& lists) {
    // Emptied first, so that a false result leaves no movers from an earlier call.
    lists = MoverLists{};
    dosfs::File file;
    if (dosfs::open(file, gameState.programDrive + gamedata::startSharesFileName,
                    dosfs::ReadOnly) != dosfs::ioOk) {
        return false;
    }
    int16_t startPrices[shareCount] = {};
    int count = 0;
    bool readable = true;
    while (count < shareCount) {
        uint8_t record[gamedata::shareRecordSize];
        uint32_t done = 0;
        if (dosfs::read(file, record, sizeof record, &done) != dosfs::ioOk) {
            // Leaves the loop instead of returning, so that the file is closed on this path too.
            readable = false;
            break;
        }
        if (done < sizeof record) {
            break;  // the end of the file; a cut last record is not used
        }
        // Only the price is kept; the record's place in the file decides which share it is
        // compared with.
        startPrices[count++] = gamedata::decodeShare(record).price;
    }
    dosfs::close(file);
    if (!readable) {
        return false;
    }
    computeMovers(startPrices, count, lists);
    return true;
}

bool runAktienseller(GraphicsVariant variant, int player) {
    bool ega = variant == GraphicsVariant::EgaVga;
    const SellerLayout& layout = ega ? kEgaLayout : kCgaLayout;
    PlayerRecord& p = gameState.players[player];
    // Cash equal to the fee is enough.
    if (p.cash < aktiensellerFee) {
        showServiceRefusal(variant, ega ? kNoCashEga : kNoCashCga, 2, kRefusalMs);
        return false;
    }
    MoverLists lists;
    if (!buildMoverLists(lists)) {
        showServiceRefusal(variant, kNoStartPrices, 2, kRefusalMs);
        return false;
    }

    // The page has to be chosen before the clearing and drawing that follow; showDrawnPage then
    // presents the finished list.
    screens::drawOnOtherPage(variant);
    graph::clearViewPort();
    // Taken only after both refusals have had their chance to return, so a false result means that
    // cash is unchanged.
    p.cash -= aktiensellerFee;

    graph::setColor(layout.text);
    screens::centerText("--  A K T I E N S E L L E R  --", 1);
    graph::setColor(layout.topLine);
    graph::line(0, 12, 639, 12);
    graph::setColor(layout.text);
    graph::line(0, 13, 639, 13);
    graph::outTextXY(35, 25, "Kursgewinner");
    graph::outTextXY(330, 25, "Kursverlierer");
    graph::line(0, 35, 639, 35);
    for (int i = 1; i <= kListed; ++i) {
        graph::outTextXY(1, 9 * i + 33, gamedata::formatInt(i, 3));
    }
    graph::line(26, 25, 26, 140);
    graph::line(322, 25, 322, 140);
    graph::setColor(layout.prompt);
    screens::centerText("Weiter mit <ENTER>", 190);

    // drawColumn uses the current colour, so each list needs its own set before the call.
    graph::setColor(layout.gainers);
    drawColumn(lists.gainers, lists.gainerCount, 35, 271, '+');
    graph::setColor(layout.losers);
    drawColumn(lists.losers, lists.loserCount, 330, 592, '-');
    screens::showDrawnPage(variant);
    screens::waitForReturnKey();
    return true;
}

}  // namespace trading
