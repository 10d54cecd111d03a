// LOGO3: the stock exchange building at night.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// Paints the whole title picture in one pass, back to front, so later shapes cover earlier ones.
// The flag passed by the two entry points goes into the shared cgaLayout before anything is drawn,
// then chooses between a plain black and a shaded blue sky and sets the window fill.
void draw(bool cga) {
    cgaLayout = cga;
    // Night sky with stars and the moon.
    if (cga) {
        fillL(0, 0, 639, 199, Black, 0);
    } else {
        gradientV(0, 0, 639, 140, Black, Blue);
        box(0, 141, 639, 199, Blue);
    }
    // Fixed multipliers scatter the stars the same way on each run: i = 1 gives x = 210, y = 34.
    // The remainders keep y within 14 to 63.
    for (int i = 0; i < 70; ++i) {
        int x = (i * 173 + 37) % 640;
        int y = 14 + (i * 59 + 11) % 50;
        pixel(x, y, inkL(i % 3 ? White : LightCyan, 1));
    }
    ellipseL(560, 24, 16, 7, Yellow, 14);
    // Black laid over the yellow disc, shifted right and up, leaves a crescent.
    ellipseL(567, 21, 14, 6, Black, 0);
    // The building: steps, columns, frieze and pediment.
    int l = 170;
    int r = 470;
    polygonL({{l - 10, 62}, {320, 30}, {r + 10, 62}}, LightGrey, 12);
    polygonL({{l + 14, 59}, {320, 37}, {r - 14, 59}}, DarkGrey, 6);
    fillL(l - 10, 62, r + 10, 80, LightGrey, 12);
    hline(l - 10, r + 10, 63, inkL(White, 1));
    centreText(320, 67, "B  Ö  R  S  E", inkL(Black, 0));
    for (int i = 0; i < 8; ++i) {
        int x = l + 4 + i * 38;
        fillL(x, 82, x + 16, 150, White, 14);
        fillL(x + 11, 82, x + 16, 150, LightGrey, 9);
        fillL(x - 3, 80, x + 19, 83, LightGrey, 12);
        fillL(x - 3, 148, x + 19, 151, LightGrey, 12);
    }
    for (int i = 0; i < 7; ++i) {
        int x = l + 22 + i * 38;
        fillL(x, 84, x + 18, 148, Black, 2);
        fillL(x + 4, 100, x + 14, 120, Yellow, cga ? 10 : 0);
    }
    for (int s = 0; s < 4; ++s) {
        // Each step is 8 pixels wider per side and 6 rows lower: the first spans 150 to 490, the
        // last 126 to 514.
        fillL(l - 20 - 8 * s, 152 + 6 * s, r + 20 + 8 * s, 157 + 6 * s, s % 2 ? LightGrey : White,
              s % 2 ? 10 : 13);
    }
    centreText(320, 4, "K U R S W I R B E L", inkL(Yellow, 1));
    centreText(320, 180, "Eine Börsensimulation für 1 bis 4 Spieler", inkL(LightCyan, 1));
}

}  // namespace

void drawLogo3Ega() { draw(false); }
void drawLogo3Cga() { draw(true); }

}  // namespace kwpic
