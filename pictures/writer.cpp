// WRITER: a typewriter with a letter sheet in it; in 16 colours the sheet band scrolls.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void keys(int y0, int rows) {
    for (int r = 0; r < rows; ++r) {
        int y = y0 + 9 * r;
        int off = 8 * r;
        for (int x = 110 + off; x < 520 + off; x += 26) {
            ellipseL(x + 1, y + 1, 9, 3, Black, 16);
            ellipseL(x, y, 9, 3, LightGrey, 4);
            hline(x - 4, x + 4, y - 2, inkL(White, 0));
        }
    }
}

void machine(int top) {
    // Platen roller with knobs, paper bail and the body.
    fillL(10, top, 629, top + 9, Black, 16);
    hline(10, 629, top + 2, inkL(DarkGrey, 0));
    hline(10, 629, top + 3, inkL(LightGrey, 0));
    ellipseL(8, top + 5, 8, 4, DarkGrey, 10);
    ellipseL(631, top + 5, 8, 4, DarkGrey, 10);
    fillL(20, top + 10, 619, top + 13, LightGrey, 4);
    // Typing line indicator.
    polygonL({{316, top + 10}, {324, top + 10}, {320, top + 14}}, LightRed, 16);
    fillL(0, top + 14, 639, 187, DarkGrey, 10);
    fillL(30, top + 16, 609, 187, Black, 14);
    // Ribbon spools, the fan of type bars and the carriage lever.
    for (int sx : {120, 520}) {
        ellipseL(sx, top + 20, 22, 5, LightGrey, 4);
        ellipseL(sx, top + 20, 14, 3, Red, 12);
        ellipseL(sx, top + 20, 3, 1, Black, 16);
    }
    for (int i = -9; i <= 9; ++i) {
        line(320 + 4 * i, top + 26, 320 + i, top + 15, inkL(LightGrey, 0));
    }
    fillL(300, top + 14, 340, top + 16, Red, 12);
    thickLine(0, top + 12, 18, top + 6, 2, inkL(LightGrey, 0));
    keys(top + 33, (187 - top - 34) / 9);
    narrowText(36, top + 26, "KURSWIRBEL", inkL(Yellow, 0));
    narrowText(550, top + 26, "electric", inkL(LightGrey, 0));
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        // The sheet at the top (writing box 46-605 x 5-108) above the machine.
        fillL(0, 0, 639, 187, LightGrey, 5);
        fillL(30, 0, 621, 118, White, 16);
        frame(40, 0, 611, 113, Bit0);
        machine(119);
    } else {
        // The paper band y 8-127 must be plain white across the full width (it scrolls).
        // Above the band: the desk behind the top edge of the sheet.
        dither(0, 0, 639, 7, Blue, Black, 6);
        box(24, 2, 615, 7, White);
        hline(24, 615, 1, LightGrey);
        fillL(0, 8, 639, 127, White, 16);
        machine(128);
    }
    mediaBand();
}

}  // namespace

void drawWriterEga() { draw(false); }
void drawWriterCga() { draw(true); }

}  // namespace kwpic
