// STOCK: the trading floor with the 50 share cells, the asset cells, the menu and the clocks.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;

const int lefts[4] = {1, 160, 319, 478};
const int edges[4] = {106, 266, 426, 585};

// What each of the 64 cells shows: a share number (1-50), a heading (-sector) or an asset (100+).
int cellContent(int cell) {
    static const int headings[8] = {1, 9, 15, 21, 26, 31, 36, 41};
    for (int s = 0; s < 8; ++s) {
        if (cell == headings[s]) {
            return -(s + 1);
        }
    }
    if (cell >= 59) {
        return 100 + cell - 59;  // 59 bonds, 60 funds, 61 securities, 62 free, 63 gold, 64 dollars
    }
    int share = 0;
    for (int c = 1; c <= cell; ++c) {
        bool heading = false;
        for (int h : headings) {
            heading = heading || h == c;
        }
        if (!heading) {
            ++share;
        }
    }
    return share;
}

const char* sectorNames[8] = {"Auto/Verkehr", "Banken", "Chemie",         "Computer",
                              "Handel",       "Stahl",  "Versicherungen", "Industrie/Sonstige"};

void assetLabel(int content, int x, int y, int colour) {
    switch (content) {
        case 100:
            text(x, y, "Bundesschatzbriefe", colour);
            break;
        case 101:
            narrowText(x - 2, y, "Investmentfonds", colour);
            break;
        case 102:
            text(x, y, "Wertpapiere", colour);
            break;
        case 104:
            narrowText(x, y, "Gold ($/Unze)", colour);
            break;
        case 105:
            text(x, y, "Dollar (DM)", colour);
            break;
        default:
            break;
    }
}

void drawGrid(bool cga) {
    // Lattice: the cursor's lines; the cell interiors are painted over it.
    box(0, 0, 639, 144, cga ? Bit1 : LightCyan);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 16; ++r) {
            int cell = r + 16 * c + 1;
            int content = cellContent(cell);
            int x1 = lefts[c] + 2;
            int x2 = (c == 3) ? 636 : lefts[c + 1] - 1;
            int y1 = 9 * r + 1;
            int y2 = 9 * r + 8;
            bool heading = content < 0 || content == 103;
            if (heading) {
                // Headings: inverse band with a small bullet.
                box(x1, y1, x2, y2, cga ? Bit1 : Blue);
                if (content < 0) {
                    int tx = x1 + 10;
                    box(x1 + 2, y1 + 2, x1 + 6, y1 + 5, cga ? Bit0 : LightCyan);
                    text(tx, y1, sectorNames[-content - 1], cga ? Bit0 : Yellow);
                } else {
                    narrowText(x1 + 10, y1, "Gold und Devisen", cga ? Bit0 : Yellow);
                }
                continue;
            }
            if (cga) {
                // White label field, black value field.
                box(x1 + 1, y1, content == 100 ? x2 - 1 : edges[c] - 3, y2, Bit0);
            } else {
                box(x1, y1, x2, y2, Cyan);
                hline(x1, edges[c] - 4, y1, LightCyan);
            }
            if (!cga && content != 100 && content != 101) {
                // A dark notch before the value field; none under the two labels that reach
                // the value field's edge (bonds, funds).
                vline(edges[c] - 3, y1, y2, Blue);
            }
            int labelColour = cga ? Bit1 : Black;
            if (content >= 100) {
                assetLabel(content, x1 + 2, y1, cga ? Bit1 : Black);
            } else {
                text(x1 + 2, y1, boardLabel(content), labelColour);
            }
        }
    }
}

void drawLower(bool cga) {
    int back = cga ? Bit0 : Blue;
    int ink = cga ? Bit1 : LightCyan;
    box(0, 145, 639, 199, back);
    // The legend sits in the free rows 145-152, plain behind the letters; row 153 stays empty
    // and the menu frame and the clocks start at 154 so that nothing touches its descenders.
    narrowText(6, 145,
               "Kurse in DM \xc2\xb7 Gold in $ je Unze \xc2\xb7 Dollar in DM \xc2\xb7 "
               "beim Verkauf: Ihr Bestand \xc2\xb7 F2 Depotkarte",
               ink);
    // The menu: one field of the marker colour with the six labels.
    int mx1 = cga ? 170 : 166;
    int mx2 = cga ? 472 : 475;
    if (!cga) {
        box(mx1 - 5, 154, mx2 + 5, 182, Black);
    }
    box(mx1 - 3, 154, mx2 + 3, 181, cga ? Bit1 : LightCyan);
    box(mx1, 154, mx2, 179, cga ? Bit1 : White);
    const char* labels[6] = {"Kaufen", "Kredit", "Sparbuch", "Verkaufen", "Infothek", "Festgeld"};
    for (int k = 0; k < 6; ++k) {
        int col = k / 3;
        int row = k % 3;
        int gapL = cga ? (col ? 346 : 186) : (col ? 342 : 182);
        int gapR = cga ? (col ? 456 : 296) : (col ? 459 : 299);
        centreText((gapL + gapR + 1) / 2, 154 + 9 * row, labels[k], cga ? Bit0 : Blue);
    }
    if (!cga) {
        vline(320, 154, 179, LightCyan);
    } else {
        vline(321, 155, 178, Bit0);
    }
    // The two clocks.
    for (int i = 0; i < 2; ++i) {
        int x = i ? 530 : 120;
        box(x - 3, 154, x + 23, 163, cga ? Bit1 : Black);
        frame(x - 3, 154, x + 23, 163, cga ? Bit1 : LightCyan);
        box(x, 154, x + 20, 161, cga ? Bit1 : Cyan);
        // Clock face icon beside the box.
        int cx = i ? x + 38 : x - 18;
        fillEllipse(cx, 157, 9, 4, cga ? Bit1 : White);
        ellipse(cx, 157, 9, 4, cga ? Bit1 : LightCyan);
        line(cx, 157, cx, 154, cga ? Bit0 : Black);
        line(cx, 157, cx + 4, 157, cga ? Bit0 : Black);
    }
    // Clock labels: what the clock times, and its unit, beside each clock.
    narrowText(14, 154, "Kauf", ink);
    narrowText(14, 164, "Sekunden", cga ? Bit1 : Cyan);
    narrowText(584, 154, "Verkauf", ink);
    narrowText(584, 164, "Sekunden", cga ? Bit1 : Cyan);
    // Bottom line: index field and message bar.
    box(0, 189, 639, 199, cga ? Bit1 : Black);
    box(1, 190, 152, 199, cga ? Bit1 : Blue);
    box(249, 191, 635, 198, cga ? Bit1 : Cyan);
    if (!cga) {
        frame(248, 190, 636, 199, LightCyan);
        narrowText(160, 191, "KURSWIRBEL", Cyan);
    } else {
        narrowText(160, 191, "KURSWIRBEL", Bit0);
    }
}

void draw(bool cga) {
    drawGrid(cga);
    drawLower(cga);
}

}  // namespace

void drawStockEga() {
    draw(false);
}
void drawStockCga() {
    draw(true);
}

}  // namespace kwpic
