// WRITER: a typewriter with a letter sheet in it; in 16 colours the sheet band scrolls.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// Three rows of round key caps and the space bar, between the two name plates.
void keys(int y0, int pitch) {
    for (int r = 0; r < 3; ++r) {
        int y = y0 + pitch * r;
        int off = 7 * r;
        for (int x = 160 + off; x <= 470 + off; x += 24) {
            ellipseL(x + 1, y + 1, 8, 3, Black, 16);
            ellipseL(x, y, 8, 3, LightGrey, 0);
            ellipse(x, y, 8, 3, inkL(White, 0));
            hline(x - 3, x + 3, y - 1, inkL(White, 0));
        }
    }
    int sy = y0 + 3 * pitch - 1;
    fillL(230, sy, 420, sy + 3, LightGrey, 0);
    frame(230, sy, 420, sy + 3, inkL(White, 1));
}

// A small plate with lettering at the front of the body.
void plate(int x1, int y1, const char* label, int ega) {
    int x2 = x1 + 7 * int(std::string(label).size()) + 5;
    fillL(x1, y1, x2, y1 + 10, Black, 0);
    frame(x1, y1, x2, y1 + 10, inkL(LightGrey, 1));
    narrowText(x1 + 3, y1 + 2, label, inkL(ega, 1));
}

void machine(int top) {
    // Platen roller with knobs, paper bail and the body.
    fillL(10, top, 629, top + 9, Black, 16);
    hline(10, 629, top + 2, inkL(DarkGrey, 0));
    hline(10, 629, top + 3, inkL(LightGrey, 0));
    ellipseL(8, top + 5, 8, 4, DarkGrey, 16);
    ellipseL(631, top + 5, 8, 4, DarkGrey, 16);
    fillL(20, top + 10, 619, top + 12, LightGrey, 0);
    hline(20, 619, top + 12, inkL(Black, 1));
    // Typing line indicator.
    polygonL({{316, top + 10}, {324, top + 10}, {320, top + 14}}, LightRed, 16);
    // The body: a dark shell with a lighter top deck.
    fillL(0, top + 13, 639, 187, Black, 16);
    fillL(24, top + 14, 615, 187, DarkGrey, 16);
    hline(24, 615, top + 14, inkL(LightGrey, 0));
    vline(24, top + 14, 187, inkL(LightGrey, 0));
    // Ribbon spools, the fan of type bars and the carriage lever.
    for (int sx : {110, 530}) {
        ellipseL(sx, top + 21, 22, 5, LightGrey, 0);
        ellipse(sx, top + 21, 22, 5, inkL(Black, 1));
        ellipseL(sx, top + 21, 14, 3, Red, 16);
        ellipseL(sx, top + 21, 3, 1, White, 0);
    }
    for (int i = -9; i <= 9; ++i) {
        line(320 + 4 * i, top + 26, 320 + i, top + 15, inkL(LightGrey, 0));
    }
    fillL(300, top + 14, 340, top + 16, Red, 16);
    thickLine(0, top + 12, 18, top + 6, 2, inkL(LightGrey, 0));
    // Keys below the fan, the plates left and right of them.
    keys(top + 32, (187 - top - 36) / 3);
    plate(36, top + 32, "KURSWIRBEL", Yellow);
    plate(540, top + 32, "Modell 90", LightGrey);
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        // The sheet at the top (writing box 46-605 x 5-108) above the machine.
        // A plain white desk: the black sheet and the machine stand out without dithering.
        fillL(0, 0, 639, 187, White, 0);
        fillL(30, 0, 621, 118, White, 16);
        frame(40, 0, 611, 113, Bit0);
        machine(119);
    } else {
        // The paper band y 8-127 must be plain white across the full width (it scrolls), so
        // the sheet's top edge above it is as wide: a narrower edge over the full-width band
        // would leave two stray desk corners.
        dither(0, 0, 639, 0, Blue, Black, 6);
        box(0, 2, 639, 7, White);
        hline(0, 639, 1, LightGrey);
        fillL(0, 8, 639, 127, White, 16);
        machine(128);
    }
    mediaBand();
}

}  // namespace

void drawWriterEga() {
    draw(false);
}
void drawWriterCga() {
    draw(true);
}

}  // namespace kwpic
