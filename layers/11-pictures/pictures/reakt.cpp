// REAKT: the market crash: a chart line plunging through the floor of its grid.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        fillL(0, 0, 639, 199, White, 0);
    } else {
        gradientV(0, 0, 639, 199, Red, Black);
    }
    // Chart grid with the falling curve.
    int gx1 = 40;
    int gx2 = 600;
    int gy1 = 70;
    int gy2 = 170;
    fillL(gx1, gy1, gx2, gy2, Black, 0);
    // Grid lines: solid in 16 colours, dotted in two (a dither behind the curve would blur it).
    for (int x = gx1; x <= gx2; x += 40) {
        for (int y = gy1; y <= gy2; ++y) {
            if (!cga || y % 2 == 0) {
                pixel(x, y, inkL(DarkGrey, 1));
            }
        }
    }
    for (int y = gy1; y <= gy2; y += 20) {
        for (int x = gx1; x <= gx2; ++x) {
            if (!cga || x % 3 == 0) {
                pixel(x, y, inkL(DarkGrey, 1));
            }
        }
    }
    frame(gx1, gy1, gx2, gy2, inkL(LightGrey, 1));
    const int values[] = {70, 74, 78, 76, 82, 85, 83, 88, 90, 86, 60, 35, 18, 5, 0};
    chartLine(gx1, gy1 + 6, gx2 - 60, gy2, values, 15, inkL(Yellow, 1));
    // The line breaks through the bottom edge: a jagged hole in the frame, splinters around it.
    polygonL({{gx2 - 76, gy2 - 2},
              {gx2 - 68, gy2 - 7},
              {gx2 - 62, gy2 - 3},
              {gx2 - 54, gy2 - 9},
              {gx2 - 44, gy2 - 2},
              {gx2 - 36, gy2 + 4},
              {gx2 - 50, gy2 + 6},
              {gx2 - 64, gy2 + 3}},
             Black, 0);
    thickLine(gx2 - 60, gy2, gx2 - 40, 196, 3, inkL(LightRed, 1));
    for (int i = 0; i < 7; ++i) {
        int px = gx2 - 80 + 9 * i;
        int py = gy2 + 8 + (i * 5) % 13;
        box(px, py, px + 2, py + 1, inkL(LightGrey, 1));
    }
    for (int i = 0; i < 6; ++i) {
        line(gx2 - 60, gy2, gx2 - 90 + 12 * i, gy2 + 14 + (i % 2) * 8, inkL(Yellow, 1));
    }
    // Lettering.
    const std::string head = "BÖRSENKRACH !";
    int w = bigTextWidth(head, 4);
    int x = (640 - w) / 2;
    if (cga) {
        bigTextShadow(x, 8, head, 4, 5, Bit1, Bit1, 3, 2, Bit0);
    } else {
        bigTextShadow(x, 8, head, 4, 5, White, Black, 4, 3, Black);
        bigTextGradient(x, 8, head, 4, 5, White, Yellow);
    }
    centreText(320, 54, "Panik auf dem Parkett - die Kurse stürzen ins Bodenlose!",
               inkL(Yellow, 1));
    if (cga) {
        box(150, 176, 420, 194, Bit1);
        centreText(285, 181, "Der Spielstand wird gesichert.", Bit0);
    } else {
        box(150, 176, 420, 194, Black);
        frame(150, 176, 420, 194, LightRed);
        centreText(285, 181, "Der Spielstand wird gesichert.", White);
    }
}

}  // namespace

void drawReaktEga() {
    draw(false);
}
void drawReaktCga() {
    draw(true);
}

}  // namespace kwpic
