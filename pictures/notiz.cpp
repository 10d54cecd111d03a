// NOTIZ: a spiral note pad with a pencil on a wooden desk.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void desk() {
    fillL(0, 0, 639, 187, Brown, 6);
    // Grain: darker wavy lines across the boards, board joints every 48 rows.
    for (int y = 2; y < 188; y += 5) {
        for (int x = 0; x < 640; ++x) {
            int wave = ((x / 37 + y) % 9 == 0) ? 1 : 0;
            if ((x * 7 + y * 13) % 23 < 9) {
                pixel(x, y + wave, inkL(Black, 1));
            }
        }
    }
    for (int y = 46; y < 188; y += 48) {
        hline(0, 639, y, inkL(Black, 1));
        hline(0, 639, y + 1, inkL(Yellow, 0));
    }
    // A coffee ring.
    ellipse(40, 120, 26, 11, inkL(Black, 1));
    ellipse(40, 120, 24, 10, inkL(Black, 1));
}

void pad() {
    fillL(94, 48, 515, 186, Black, 16);  // shadow
    fillL(86, 42, 507, 183, White, 16);
    // Cover stub and spiral.
    fillL(86, 36, 507, 44, Blue, 12);
    for (int x = 100; x <= 494; x += 14) {
        fillL(x, 50, x + 3, 52, Black, 0);
        line(x + 1, 51, x + 4, 32, inkL(LightGrey, 0));
        line(x + 2, 51, x + 5, 32, inkL(White, 0));
        line(x + 4, 32, x + 7, 36, inkL(DarkGrey, 0));
    }
    // Margin rule and heading outside the writing box.
    vline(95, 54, 182, inkL(LightRed, 0));
    vline(96, 54, 182, inkL(LightRed, 0));
    text(400, 53, "N O T I Z", inkL(LightBlue, 0));
    hline(100, 499, 60, inkL(LightCyan, 0));
    hline(100, 499, 182, inkL(LightCyan, 0));
}

void pencil() {
    polygonL({{566, 34}, {578, 38}, {540, 156}, {528, 152}}, Yellow, 3);
    line(572, 36, 534, 154, inkL(Brown, 1));
    polygonL({{566, 34}, {578, 38}, {582, 26}, {570, 22}}, LightMagenta, 8);
    hline(565, 579, 34, inkL(LightGrey, 1));
    polygonL({{528, 152}, {540, 156}, {530, 176}}, LightGrey, 2);
    polygonL({{532, 168}, {535, 169}, {530, 176}}, Black, 16);
    // A paper clip at the pad's right edge.
    frame(500, 70, 512, 100, inkL(LightGrey, 0));
    frame(503, 74, 510, 96, inkL(LightGrey, 0));
}

void draw(bool cga) {
    cgaLayout = cga;
    desk();
    pad();
    pencil();
    mediaBand();
}

}  // namespace

void drawNotizEga() { draw(false); }
void drawNotizCga() { draw(true); }

}  // namespace kwpic
