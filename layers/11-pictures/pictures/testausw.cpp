// TESTAUSW: the result of the entry test: five capital columns with coin stacks.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// Stacks `count` coins upward from `base`, four rows apart and lowest first, so each coin partly
// covers the one below. With base 126 and 18 coins the top one sits at y = 126 - 4 * 17 = 58; a
// count of 0 draws nothing.
void coins(int x, int base, int count) {
    for (int i = 0; i < count; ++i) {
        int y = base - 4 * i;
        ellipseL(x + 44, y, 30, 4, Brown, 16);
        ellipseL(x + 44, y - 1, 30, 4, Yellow, 0);
        if (cgaLayout) {
            ellipse(x + 44, y - 1, 30, 4, Bit1);
        }
        hline(x + 20, x + 68, y - 1, inkL(Brown, 1));
    }
}

void draw(bool cga) {
    // coins() gets no mode parameter and reads this flag, so it must be set before the first stack
    // is drawn.
    cgaLayout = cga;
    if (cga) {
        fillL(0, 0, 639, 199, White, 0);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
    }
    const std::string title = "Auswertung des Eingangstests";
    int w = bigTextWidth(title, 2);
    if (cga) {
        box((640 - w) / 2 - 8, 4, (640 + w) / 2 + 8, 23, Bit1);
        bigText((640 - w) / 2, 6, title, 2, 2, Bit0);
    } else {
        // The shadow goes first, two pixels right and down, so that the gradient letters land on
        // top of it.
        bigText((640 - w) / 2 + 2, 8, title, 2, 2, Black);
        bigTextGradient((640 - w) / 2, 6, title, 2, 2, Yellow, LightRed);
    }
    centreText(320, 28, "Ihr Startkapital richtet sich nach den erreichten Punkten",
               inkL(LightCyan, 1));
    // Left edges of columns 88 pixels wide; index i ties together all four arrays. The first
    // column covers 77-164 and the next starts at 173, which leaves eight pixels for the frames
    // drawn one pixel outside the name areas.
    const int xs[5] = {77, 173, 269, 365, 462};
    // The leading space in the last amount makes it nine characters like the others.
    const char* amounts[5] = {"50.000 DM", "30.000 DM", "15.000 DM", "10.000 DM", " 5.000 DM"};
    const char* points[5] = {"19 Punkte", "18 Punkte", "15-17 P.", "13-14 P.", "0-12 P."};
    // Coins per stack, roughly one for every 2,500 to 2,800 DM: 50.000 gives 18, 5.000 gives 2.
    const int stacks[5] = {18, 11, 6, 4, 2};
    for (int i = 0; i < 5; ++i) {
        int x = xs[i];
        coins(x, 126, stacks[i]);
        fillL(x, 132, x + 87, 151, cga ? Black : Blue, 16);
        if (!cga) {
            frame(x, 132, x + 87, 151, LightCyan);
        }
        centreText(x + 44, 134, amounts[i], inkL(Yellow, 0));
        centreText(x + 44, 143, points[i], inkL(LightCyan, 0));
        // The names area: white in 16 colours, set bits in two.
        fillL(x, 154, x + 87, 198, White, 16);
        if (!cga) {
            frame(x - 1, 153, x + 88, 199, LightGrey);
        }
    }
    narrowText(8, 150, "Spieler:", inkL(White, 1));
    if (cga) {
        // A gap of six pixels to the last name column; narrow letters keep off the edge.
        box(556, 176, 639, 199, Bit1);
        narrowText(562, 180, "weiter mit", Bit0);
        narrowText(569, 190, "<ENTER>", Bit0);
    } else {
        box(556, 176, 639, 199, Black);
        narrowText(562, 180, "weiter mit", White);
        narrowText(569, 190, "<ENTER>", Yellow);
    }
}

}  // namespace

void drawTestauswEga() {
    draw(false);
}
void drawTestauswCga() {
    draw(true);
}

}  // namespace kwpic
