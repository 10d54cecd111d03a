// GEIER: a vulture waiting on a dead branch over the desert at dusk.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void vulture() {
    int body = cgaLayout ? Bit1 : Black;
    // Hunched body and folded wings, the tail hanging below the branch.
    fillPolygon({{428, 62},
                 {452, 44},
                 {492, 40},
                 {522, 56},
                 {538, 92},
                 {548, 150},
                 {532, 152},
                 {516, 132},
                 {486, 126},
                 {454, 114},
                 {430, 90}},
                body);
    // Rounded shoulders over the angular outline.
    fillEllipse(486, 66, 40, 24, body);
    fillEllipse(462, 84, 30, 22, body);
    // Shoulder edge in a lighter tone.
    if (!cgaLayout) {
        for (int a = 0; a < 40; ++a) {
            int x = 450 + a;
            int y = 50 - (a < 20 ? a / 3 : (40 - a) / 3) + (a < 20 ? 0 : 0);
            pixel(x, y, DarkGrey);
        }
    }
    // Feather rows of the wing in a lighter tone.
    for (int i = 0; i < 6; ++i) {
        int x0 = 452 + 12 * i;
        line(x0, 60 + 4 * i, x0 + 26, 118 + 2 * i, cgaLayout ? Bit0 : DarkGrey);
        line(x0 + 1, 60 + 4 * i, x0 + 27, 118 + 2 * i, cgaLayout ? Bit1 : DarkGrey);
    }
    for (int i = 0; i < 4; ++i) {
        line(500 + 8 * i, 124, 530 + 4 * i, 150, cgaLayout ? Bit0 : DarkGrey);
    }
    // The ruff at the base of the neck.
    ellipseL(436, 60, 20, 8, LightGrey, 0);
    for (int i = 0; i < 8; ++i) {
        line(420 + 4 * i, 54, 418 + 5 * i, 66, inkL(White, 0));
    }
    // Bare neck and head, hooked beak, eye.
    polygonL({{426, 56}, {438, 56}, {420, 34}, {410, 36}}, LightRed, 16);
    ellipseL(410, 32, 12, 6, LightRed, 16);
    const std::vector<Point> beak = {{400, 28}, {384, 32}, {380, 40}, {386, 38}, {398, 36}};
    polygonL(beak, Yellow, 0);
    if (cgaLayout) {
        polygon(beak, Bit1);
    }
    polygonL({{384, 32}, {380, 40}, {384, 38}}, Black, 16);
    box(405, 29, 408, 31, inkL(White, 0));
    box(405, 30, 406, 30, inkL(Black, 1));
    // Legs and talons on the branch.
    for (int lx : {472, 494}) {
        thickLine(lx, 120, lx - 2, 136, 2, inkL(LightGrey, 1));
        for (int t = -1; t <= 1; ++t) {
            line(lx - 2, 136, lx - 2 + 5 * t, 140, inkL(LightGrey, 1));
        }
    }
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        // Dusk in two colours: a light sky with dark lines that thin out towards the horizon,
        // a striped setting sun, light dunes with a dark rim and solid cactus silhouettes.
        box(0, 0, 639, 155, Bit0);
        for (int y = 0; y <= 112; ++y) {
            int period = y < 16 ? 2 : (y < 36 ? 3 : (y < 60 ? 4 : (y < 84 ? 6 : 9)));
            if (y % period == 0) {
                hline(0, 639, y, Bit1);
            }
        }
        fillEllipse(160, 110, 60, 26, Bit0);
        ellipse(160, 110, 60, 26, Bit1);
        ellipse(160, 110, 61, 26, Bit1);
        for (int y = 98; y <= 120; y += 5) {
            for (int x = 96; x <= 224; ++x) {
                int dx = x - 160;
                if (dx * dx * 26 * 26 + (y - 110) * (y - 110) * 60 * 60 < 60 * 60 * 26 * 26) {
                    pixel(x, y, Bit1);
                }
            }
        }
    } else {
        gradientV(0, 0, 639, 60, Blue, Magenta);
        gradientV(0, 61, 639, 110, Magenta, LightRed);
        fillEllipse(160, 110, 60, 26, Yellow);
        gradientV(0, 100, 639, 155, LightRed, Brown);
    }
    // Dunes and cacti.
    const std::vector<Point> dunes = {{0, 125},   {120, 112}, {260, 130}, {420, 116},
                                      {639, 132}, {639, 155}, {0, 155}};
    polygonL(dunes, Brown, cga ? 2 : 9);
    if (cga) {
        for (size_t i = 0; i + 3 < dunes.size(); ++i) {
            thickLine(dunes[i].x, dunes[i].y, dunes[i + 1].x, dunes[i + 1].y, 2, Bit1);
        }
    }
    for (int cx : {80, 300}) {
        int level = cga ? 16 : 13;
        fillL(cx, 96, cx + 8, 140, Green, level);
        fillL(cx - 14, 106, cx - 8, 122, Green, level);
        fillL(cx - 14, 120, cx, 125, Green, level);
        fillL(cx + 16, 100, cx + 22, 116, Green, level);
        fillL(cx + 8, 114, cx + 22, 119, Green, level);
        if (!cga) {
            vline(cx + 2, 98, 138, LightGreen);
        }
    }
    // Dead tree with the branch.
    int trunk = cga ? Bit1 : Black;
    polygonL({{548, 155}, {566, 155}, {558, 30}, {552, 30}}, Black, 16);
    thickLine(556, 142, 360, 136, 5, trunk);
    thickLine(548, 60, 610, 24, 3, trunk);
    thickLine(552, 90, 600, 80, 2, trunk);
    thickLine(400, 138, 380, 120, 2, trunk);
    vulture();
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
    for (int x = 510; x < 534; x += 6) {
        vline(x, 181, 186, inkL(Black, 1));
    }
}

}  // namespace

void drawGeierEga() {
    draw(false);
}
void drawGeierCga() {
    draw(true);
}

}  // namespace kwpic
