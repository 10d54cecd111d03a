// The Chartdienst: line charts of the recorded prices of one sector at a time, for 500 DM.
#include <iterator>

#include "gamedata/gamedata.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/screens.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace trading {

namespace {

// The letters of the menu's sectors A..I. Sector k shows the shares of depot card k: the
// eighth sector of the table is split in two (cardShares).
constexpr uint8_t kSectorKeys[] = {
    keyboard::ScanA, keyboard::ScanB, keyboard::ScanC, keyboard::ScanD, keyboard::ScanE,
    keyboard::ScanF, keyboard::ScanG, keyboard::ScanH, keyboard::ScanI,
};

struct MenuLine {
    int y;
    const char* text;
};
constexpr MenuLine kMenu[] = {
    {25, "< A > Auto und Verkehr     < G > Versicherungen"},
    {35, "< B > Banken               < H > Industrie 1"},
    {45, "< C > Chemie               < I > Industrie 2"},
    {55, "< D > Computer"},
    {65, "< E > Handel"},
    {75, "< F > Stahl"},
    {90, "                        <ESC> Ende"},
};

// Colours of the two layouts; the EGA/VGA chart lines take colour n + 1 for the n-th share.
struct ChartLayout {
    bool colouredLines;  // EGA/VGA: the n-th share's line and name in colour n + 1
    bool flushKeys;      // CGA/Hercules: keys pressed while the menu is drawn are dropped
    int axes;
    int menuFill;
    int menuText;
    int prompt;
};
constexpr ChartLayout kCgaLayout{.colouredLines = false,
                                 .flushKeys = true,
                                 .axes = 1,
                                 .menuFill = 1,
                                 .menuText = 0,
                                 .prompt = 1};
constexpr ChartLayout kEgaLayout{.colouredLines = true,
                                 .flushKeys = false,
                                 .axes = 15,
                                 .menuFill = 4,
                                 .menuText = 14,
                                 .prompt = 14};

constexpr RefusalLine kNoHistory[] = {{190, 40, "Sie m\x81ssen erst 5 Runden spielen"}};
constexpr RefusalLine kNoCash[] = {{190, 35, "Sie haben nicht genug Bargeld !"},
                                   {190, 45, " Der Chartdienst kostet 500.- "}};

// The price axis: a tick every 25 DM from y = 180 up, labels for every 50 DM whose eight rows
// straddle their tick (the label of 50 i at 182 - 10 i, its tick at 185 - 10 i).
void drawAxes() {
    graph::line(47, 180, 639, 180);
    graph::line(50, 185, 50, 30);
    for (int i = 1; i <= 30; ++i) {
        graph::line(47, 185 - 5 * i, 50, 185 - 5 * i);
    }
    for (int i = 1; i <= 15; ++i) {
        graph::outTextXY(15, 182 - 10 * i, gamedata::formatInt(50 * i, 3));
    }
    for (int i = 1; i <= 10; ++i) {
        graph::line(40 * i + 45, 180, 40 * i + 45, 182);
        graph::outTextXY(40 * i + 28, 183, gamedata::formatInt(i, 3));
    }
}

// Waits for Esc or a sector letter; returns the sector (0 for Esc).
int readSector() {
    for (;;) {
        uint8_t scan = screens::readKeyScan().scan;
        if (scan == keyboard::ScanEsc) {
            return 0;
        }
        for (int k = 0; k < static_cast<int>(std::size(kSectorKeys)); ++k) {
            if (kSectorKeys[k] == scan) {
                return k + 1;
            }
        }
    }
}

// One share's line. Where the previous point already lies on a drawn line, that point and the
// next one move one pixel down, so that lines meeting there stay apart.
void drawShareLine(int share) {
    int prevX = chartPointX(1);
    int prevY = chartPointY(gameState.priceHistory[share][1]);
    for (int n = 2; n <= gameState.historyCount && n <= historyLength; ++n) {
        int x = chartPointX(n);
        int y = chartPointY(gameState.priceHistory[share][n]);
        if (graph::getPixel(prevX, prevY) != 0) {
            ++prevY;
            ++y;
        }
        graph::line(prevX, prevY, x, y);
        prevX = x;
        prevY = y;
    }
}

void drawSector(const ChartLayout& layout, int sector) {
    graph::setColor(layout.prompt);
    graph::outTextXY(460, 183, "weiter mit <ENTER>");
    int legendX = 0;
    int legendY = 0;
    int firstShare = 0;
    int lastShare = 0;
    cardShares(sector, firstShare, lastShare);
    for (int s = firstShare, n = 1; s <= lastShare; ++s, ++n) {
        graph::setColor(layout.colouredLines ? n + 1 : 1);
        graph::outTextXY(legendX + 2, legendY, gameState.shares[s].shareName.substr(0, 16));
        legendX += 160;
        if (legendX > 480) {
            legendY += 9;
            legendX = 0;
        }
        drawShareLine(s);
    }
}

}  // namespace

int chartPointY(int16_t price) {
    return chartBaseY - 20 * gamedata::roundToLong(price / 100.0);
}

int chartPointX(int n) {
    return n <= 1 ? 51 : 40 * n + 51;
}

bool runChartdienst(GraphicsVariant variant, int player) {
    const ChartLayout& layout = variant == GraphicsVariant::EgaVga ? kEgaLayout : kCgaLayout;
    PlayerRecord& p = gameState.players[player];
    if (gameState.historyCount < chartdienstMinHistory) {
        showServiceRefusal(variant, kNoHistory, 1, 2000);
        return false;
    }
    if (p.cash < chartdienstFee) {
        showServiceRefusal(variant, kNoCash, 2, 2600);
        return false;
    }
    p.cash -= chartdienstFee;

    // EGA/VGA: every pass is drawn on the other page and then shown, so every second one lands
    // on the page that holds the Infothek; its screen is kept and put back there at the end.
    // CGA/Hercules draws every pass on its one page; the Infothek is drawn again afterwards.
    screens::SavedScreen infothek;
    if (screens::twoPages(variant)) {
        infothek = screens::saveScreen();
    }
    for (int passes = 1;; ++passes) {
        screens::drawOnOtherPage(variant);
        graph::clearViewPort();
        graph::setColor(layout.axes);
        drawAxes();
        graph::setFillStyle(graph::SolidFill, layout.menuFill);
        graph::bar(80, 20, 560, 110);
        graph::setColor(layout.menuText);
        for (const MenuLine& line : kMenu) {
            graph::outTextXY(100, line.y, line.text);
        }
        screens::showDrawnPage(variant);
        if (layout.flushKeys) {
            screens::flushKeyboard();
        }
        int sector = readSector();
        graph::setFillStyle(graph::SolidFill, 0);
        graph::bar(80, 20, 560, 140);
        if (sector == 0) {
            if (screens::twoPages(variant) && passes > 1) {
                screens::restoreScreen(infothek);
            }
            return true;
        }
        drawSector(layout, sector);
        while (screens::readKeyScan().scan != keyboard::ScanReturn) {
        }
    }
}

}  // namespace trading
