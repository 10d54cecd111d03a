// LOGO3: the stock exchange building at night.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    // Night sky with stars and the moon.
    if (cga) {
        fillL(0, 0, 639, 199, Black, 0);
    } else {
        gradientV(0, 0, 639, 140, Black, Blue);
        box(0, 141, 639, 199, Blue);
    }
    for (int i = 0; i < 70; ++i) {
        int x = (i * 173 + 37) % 640;
        int y = 14 + (i * 59 + 11) % 50;
        pixel(x, y, inkL(i % 3 ? White : LightCyan, 1));
    }
    ellipseL(560, 24, 16, 7, Yellow, 14);
    ellipseL(567, 21, 14, 6, Black, 0);
    // The building: steps, columns, frieze and pediment. In two colours the stone is solid
    // lit bits with clear lines for the joints (dithered stone would blur the lettering).
    int l = 170;
    int r = 470;
    polygonL({{l - 10, 62}, {320, 30}, {r + 10, 62}}, LightGrey, 16);
    polygonL({{l + 14, 59}, {320, 37}, {r - 14, 59}}, DarkGrey, 0);
    // A clock in the gable.
    ellipseL(320, 50, 12, 5, White, 16);
    ellipse(320, 50, 12, 5, inkL(Black, 0));
    line(320, 50, 320, 47, inkL(Black, 0));
    line(320, 50, 326, 50, inkL(Black, 0));
    fillL(l - 10, 62, r + 10, 80, LightGrey, 16);
    hline(l - 10, r + 10, 63, inkL(White, 0));
    hline(l - 10, r + 10, 79, inkL(DarkGrey, 0));
    centreText(320, 67, "B  Ö  R  S  E", inkL(Black, 0));
    for (int i = 0; i < 8; ++i) {
        int x = l + 4 + i * 38;
        fillL(x, 82, x + 16, 150, White, 16);
        if (cga) {
            vline(x + 5, 86, 146, Bit0);
            vline(x + 11, 86, 146, Bit0);
        } else {
            fillL(x + 11, 82, x + 16, 150, LightGrey, 16);
        }
        fillL(x - 3, 80, x + 19, 83, LightGrey, 16);
        fillL(x - 3, 148, x + 19, 151, LightGrey, 16);
        if (cga) {
            hline(x - 3, x + 19, 84, Bit0);
            hline(x - 3, x + 19, 147, Bit0);
        }
    }
    for (int i = 0; i < 7; ++i) {
        int x = l + 22 + i * 38;
        fillL(x, 84, x + 18, 148, Black, 0);
        fillL(x + 4, 100, x + 14, 120, Yellow, 16);
        vline(x + 9, 100, 120, inkL(Brown, 0));
        hline(x + 4, x + 14, 110, inkL(Brown, 0));
    }
    for (int s = 0; s < 4; ++s) {
        fillL(l - 20 - 8 * s, 152 + 6 * s, r + 20 + 8 * s, 157 + 6 * s, s % 2 ? LightGrey : White,
              16);
        hline(l - 20 - 8 * s, r + 20 + 8 * s, 157 + 6 * s, inkL(DarkGrey, 0));
    }
    centreText(320, 4, "K U R S W I R B E L", inkL(Yellow, 1));
    centreText(320, 180, "Eine Börsensimulation für 1 bis 4 Spieler", inkL(LightCyan, 1));
}

}  // namespace

void drawLogo3Ega() {
    draw(false);
}
void drawLogo3Cga() {
    draw(true);
}

}  // namespace kwpic
