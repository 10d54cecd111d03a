// GEIER: a vulture waiting on a dead branch over the desert at dusk.
#include "tools/kwpic/pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// Paints one desert scene for two layouts, sixteen colours or two. draw stores its argument in
// cgaLayout before painting anything, because vulture gets no layout argument and picks its inks
// from that shared flag. The scene is built back to front, each shape covering what lies below it:
// sky, sun, ground, dunes, cacti, tree, bird, then the text panel with the skull.
void vulture(int x, int y) {
    int body = cgaLayout ? Bit1 : Black;
    int c = inkL(DarkGrey, 1);
    // Folded wings and body.
    fillPolygon({{x, y}, {x + 40, y - 6}, {x + 70, y + 10}, {x + 64, y + 50}, {x + 20, y + 56},
                 {x - 6, y + 30}},
                body);
    fillPolygon({{x + 10, y + 6}, {x + 56, y + 8}, {x + 52, y + 44}, {x + 24, y + 46}},
                cgaLayout ? Bit1 : DarkGrey);
    // The tops step by 8 and the feet by 7, so the feather lines draw together: the first leans
    // from x + 16 to x + 22, the last only from x + 48 to x + 50.
    for (int i = 0; i < 5; ++i) {
        line(x + 16 + 8 * i, y + 14, x + 22 + 7 * i, y + 46, cgaLayout ? Bit0 : Black);
    }
    // Ruff, bare neck and head with the hooked beak.
    fillEllipse(x + 4, y + 2, 16, 5, cgaLayout ? Bit0 : White);
    ellipse(x + 4, y + 2, 16, 5, c);
    fillPolygon({{x - 4, y}, {x + 4, y}, {x - 6, y - 20}, {x - 14, y - 18}},
                cgaLayout ? Bit1 : LightRed);
    fillEllipse(x - 14, y - 22, 10, 5, cgaLayout ? Bit1 : LightRed);
    fillPolygon({{x - 22, y - 24}, {x - 36, y - 20}, {x - 34, y - 14}, {x - 22, y - 18}},
                cgaLayout ? Bit1 : Yellow);
    pixel(x - 15, y - 24, cgaLayout ? Bit0 : Black);
    pixel(x - 16, y - 24, cgaLayout ? Bit0 : Black);
    // Talons on the branch.
    for (int i = 0; i < 3; ++i) {
        // With y = 0 the claws end on row 62, where the branch's centre line runs at about row 65.
        line(x + 26 + 6 * i, y + 56, x + 24 + 6 * i, y + 62, body);
    }
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        gradientV(0, 0, 639, 110, Bit0, Bit1);
        dither(0, 0, 639, 40, Bit0, Bit1, 2);
        // The sun comes before the ground, whose dither from row 110 covers the ellipse's lower
        // half.
        ditherEllipse(160, 110, 60, 26, Bit0, Bit1, 0);
        dither(0, 110, 639, 155, Bit0, Bit1, 6);
    } else {
        gradientV(0, 0, 639, 60, Blue, Magenta);
        gradientV(0, 61, 639, 110, Magenta, LightRed);
        fillEllipse(160, 110, 60, 26, Yellow);
        // Starting at row 100 rather than 111 lets the ground hide the sun's lower part.
        gradientV(0, 100, 639, 155, LightRed, Brown);
    }
    // Dunes and cacti.
    polygonL({{0, 125}, {120, 112}, {260, 130}, {420, 116}, {639, 132}, {639, 155}, {0, 155}},
             Brown, 9);
    for (int cx : {80, 470}) {
        fillL(cx, 96, cx + 8, 140, Green, 13);
        fillL(cx - 14, 106, cx - 8, 122, Green, 13);
        fillL(cx - 14, 120, cx, 125, Green, 13);
        fillL(cx + 16, 100, cx + 22, 116, Green, 13);
        fillL(cx + 8, 114, cx + 22, 119, Green, 13);
    }
    // Dead tree with the branch.
    int trunk = cga ? Bit1 : Black;
    polygonL({{540, 155}, {556, 155}, {552, 40}, {546, 40}}, Black, 16);
    thickLine(550, 70, 380, 60, 4, trunk);
    thickLine(548, 50, 600, 20, 3, trunk);
    thickLine(440, 62, 420, 40, 2, trunk);
    vulture(440, 0);
    // Text panel for the game's message.
    fillL(0, 156, 639, 199, LightGrey, 16);
    fillL(4, 158, 360, 196, White, 16);
    if (!cga) {
        frame(4, 158, 360, 196, DarkGrey);
        hline(0, 639, 156, Black);
    } else {
        frame(4, 158, 360, 196, Bit0);
    }
    // A skull at the right of the panel.
    ellipseL(520, 172, 22, 10, cga ? Black : White, 0);
    ellipseL(510, 170, 5, 3, Black, 16);
    ellipseL(530, 170, 5, 3, Black, 16);
    fillL(506, 180, 534, 186, cga ? Black : White, 0);
    // The gaps fall at 510, 516, 522 and 528; 534 is left out because it is the jaw's own edge.
    for (int x = 510; x < 534; x += 6) {
        vline(x, 181, 186, inkL(Black, 1));
    }
}

}  // namespace

void drawGeierEga() { draw(false); }
void drawGeierCga() { draw(true); }

}  // namespace kwpic
