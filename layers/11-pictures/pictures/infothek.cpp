// INFOTHEK: the library of services: shelves, the player's lines and the six-item menu.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// A bookcase: in two colours a dark case with light spines and dark bands (no dither).
void shelf(int x1, int x2) {
    fillL(x1, 0, x2, 150, Brown, 16);
    for (int y = 12; y < 150; y += 28) {
        fillL(x1, y + 20, x2, y + 23, Black, 16);
        if (!cgaLayout) {
            hline(x1, x2, y + 20, Yellow);
        }
        int x = x1 + 2;
        int i = 0;
        while (x < x2 - 5) {
            int bw = 4 + (i * 5) % 4;
            const int spines[4] = {Red, Green, Blue, LightGrey};
            int top = y + 4 + (i % 3);
            fillL(x, top, x + bw, y + 19, spines[i % 4], 0);
            if (cgaLayout) {
                hline(x, x + bw, top + 3 + (i % 2) * 6, Bit1);
            } else {
                hline(x, x + bw, top + 3, Yellow);
            }
            x += bw + (cgaLayout ? 2 : 1);
            ++i;
        }
    }
}

// A globe on its stand.
void globe(int cx, int cy) {
    ellipseL(cx, cy, 34, 15, Blue, 16);
    ellipseL(cx - 8, cy - 4, 12, 6, Green, 0);
    ellipseL(cx + 14, cy + 5, 9, 5, Green, 0);
    ellipseL(cx + 6, cy - 9, 7, 3, Green, 0);
    ellipse(cx, cy, 34, 15, inkL(LightCyan, 1));
    ellipse(cx, cy, 17, 15, inkL(LightBlue, 0));
    hline(cx - 34, cx + 34, cy, inkL(LightBlue, 0));
    ellipse(cx, cy, 38, 17, inkL(Yellow, 1));
    fillL(cx - 2, cy + 17, cx + 2, cy + 24, Brown, 12);
    fillL(cx - 20, cy + 25, cx + 20, cy + 28, Brown, 12);
}

// A reading lamp over a pile of books.
void lamp(int x, int y) {
    const int colours[3] = {Red, Green, Blue};
    for (int i = 0; i < 3; ++i) {
        fillL(x - 30 + 4 * i, y + 28 - 7 * i, x + 34 - 3 * i, y + 34 - 7 * i, colours[i], 16);
        hline(x - 28 + 4 * i, x + 32 - 3 * i, y + 30 - 7 * i, inkL(Yellow, 0));
    }
    thickLine(x + 44, y + 34, x + 44, y - 10, 2, inkL(LightGrey, 1));
    thickLine(x + 44, y - 10, x + 14, y - 24, 2, inkL(LightGrey, 1));
    polygonL({{x + 2, y - 30}, {x + 26, y - 30}, {x + 34, y - 16}, {x - 6, y - 16}}, Green, 16);
    if (cgaLayout) {
        // The light cone as a few rays.
        for (int i = 0; i < 5; ++i) {
            line(x - 2 + 9 * i, y - 14, x - 22 + 18 * i, y + 10, Bit1);
        }
    } else {
        polygonL({{x - 6, y - 15}, {x + 34, y - 15}, {x + 54, y + 12}, {x - 26, y + 12}}, Yellow,
                 0);
    }
    fillL(x + 30, y + 34, x + 58, y + 37, DarkGrey, 16);
}

void menu(bool cga) {
    int mx1 = cga ? 170 : 166;
    int mx2 = cga ? 472 : 475;
    if (!cga) {
        box(mx1 - 5, 151, mx2 + 5, 182, Black);
    }
    box(mx1 - 3, 152, mx2 + 3, 181, cga ? Bit1 : LightCyan);
    box(mx1, 154, mx2, 179, cga ? Bit1 : White);
    const char* labels[6] = {"Depotübersicht", "Aktienseller", "Mitwirkende",
                             "Chartdienst",    "Infoseiten",   "zurück"};
    for (int k = 0; k < 6; ++k) {
        int col = k / 3;
        int row = k % 3;
        int gapL = cga ? (col ? 346 : 186) : (col ? 342 : 182);
        int gapR = cga ? (col ? 456 : 296) : (col ? 459 : 299);
        int y = 154 + 9 * row;
        int colour = cga ? Bit0 : Blue;
        std::string label = labels[k];
        if (cga && k == 0) {
            // 14 letters do not fit the 111-pixel gap in 8-pixel letters.
            narrowText((gapL + gapR + 1) / 2 - 49, y, label, colour);
        } else {
            centreText((gapL + gapR + 1) / 2, y, label, colour);
        }
    }
    vline(cga ? 321 : 320, 155, 178, cga ? Bit0 : LightCyan);
}

void draw(bool cga) {
    cgaLayout = cga;
    // The refusal area (40-600 x 30-60) and the top are plain clear/black.
    fillL(0, 0, 639, 199, Black, 0);
    if (!cga) {
        // The reading room: a grey wall below the black title band, a wooden floor.
        box(0, 62, 639, 150, DarkGrey);
        hline(0, 639, 62, LightGrey);
        box(0, 151, 639, 199, Brown);
        hline(0, 639, 151, Black);
        for (int y = 158; y < 200; y += 9) {
            hline(0, 639, y, Red);
        }
        for (int i = 0; i < 12; ++i) {
            vline(27 + 53 * i + (i % 3) * 11, 152 + 9 * (i % 5), 157 + 9 * (i % 5), Red);
        }
        box(92, 184, 520, 195, Black);
    }
    shelf(0, 36);
    shelf(603, 639);
    const std::string title = "I N F O T H E K";
    int w = bigTextWidth(title, 2);
    if (cga) {
        box((640 - w) / 2 - 8, 3, (640 + w) / 2 + 8, 26, Bit1);
        bigText((640 - w) / 2, 6, title, 2, 2, Bit0);
    } else {
        bigText((640 - w) / 2 + 2, 7, title, 2, 2, Blue);
        bigTextGradient((640 - w) / 2, 5, title, 2, 2, Yellow, LightRed);
    }
    centreText(320, 72, "Dienste und Auskünfte rund um Ihr Depot", inkL(LightCyan, 1));
    // The player's lines on a card (clear bits / white, the game writes in colour 1 / 5).
    if (cga) {
        frame(150, 94, 432, 135, Bit1);
        frame(152, 95, 430, 134, Bit1);
    } else {
        box(156, 97, 438, 138, Black);
        box(150, 94, 432, 135, White);
        frame(152, 95, 430, 134, LightGrey);
    }
    globe(94, 108);
    lamp(520, 104);
    menu(cga);
    narrowText(100, 186, "Aktienseller kostet 1000,- DM \xc2\xb7 Chartdienst kostet 500,- DM",
               inkL(Yellow, 1));
}

}  // namespace

void drawInfothekEga() {
    draw(false);
}
void drawInfothekCga() {
    draw(true);
}

}  // namespace kwpic
