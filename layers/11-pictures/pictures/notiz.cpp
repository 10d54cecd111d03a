// NOTIZ: a spiral note pad with a pencil on a wooden desk.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void desk() {
    // Planks of 46 rows with long grain streaks (two-colour: a light desk with fine dark grain,
    // so that the dark pad stands out without a dither behind it).
    fillL(0, 0, 639, 187, Brown, 0);
    for (int p = 0; p < 5; ++p) {
        int y0 = p * 46 - 12;
        for (int k = 0; k < 6; ++k) {
            int y = y0 + 7 + 7 * k;
            int phase = (p * 53 + k * 97) % 160;
            for (int x = 0; x < 640; ++x) {
                int d = (x + phase) % 160;
                int wave = d < 40 ? 0 : (d < 80 ? 1 : (d < 120 ? 2 : 1));
                bool gap = ((x + phase * 3) % 211) < 18;
                int yy = y + wave;
                if (!gap && yy >= 0 && yy <= 187) {
                    pixel(x, yy, inkL(Red, 1));
                }
            }
        }
        int joint = y0 + 46;
        if (joint > 0 && joint < 187) {
            hline(0, 639, joint, inkL(Black, 1));
            hline(0, 639, joint + 1, inkL(Yellow, 0));
        }
    }
    // A cup of coffee seen from above, left of the pad.
    ellipseL(46, 132, 30, 13, White, 0);
    ellipse(46, 132, 30, 13, inkL(Black, 1));
    ellipseL(46, 132, 22, 9, Brown, 16);
    ellipse(46, 132, 22, 9, inkL(Black, 1));
    ellipseL(40, 129, 6, 2, Yellow, 0);
    ellipseL(10, 134, 6, 4, White, 0);
    ellipse(10, 134, 6, 4, inkL(Black, 1));
    ellipse(10, 134, 3, 2, inkL(Black, 1));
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
    // Body with a dark edge stripe, the ferrule and eraser, the sharpened wood and the lead.
    polygonL({{566, 34}, {578, 38}, {540, 156}, {528, 152}}, Yellow, 0);
    polygon({{566, 34}, {578, 38}, {540, 156}, {528, 152}}, inkL(Black, 1));
    line(572, 36, 534, 154, inkL(Brown, 1));
    polygonL({{566, 34}, {578, 38}, {582, 26}, {570, 22}}, LightMagenta, 16);
    polygonL({{564, 40}, {576, 44}, {579, 36}, {567, 32}}, LightGrey, 8);
    polygon({{564, 40}, {576, 44}, {579, 36}, {567, 32}}, inkL(Black, 1));
    polygonL({{528, 152}, {540, 156}, {530, 176}}, Brown, 0);
    polygon({{528, 152}, {540, 156}, {530, 176}}, inkL(Black, 1));
    polygonL({{532, 168}, {535, 169}, {530, 176}}, Black, 16);
    // A paper clip at the pad's right edge.
    frame(500, 70, 512, 100, inkL(LightGrey, 1));
    frame(503, 74, 510, 96, inkL(LightGrey, 1));
}

void draw(bool cga) {
    cgaLayout = cga;
    desk();
    pad();
    pencil();
    mediaBand();
}

}  // namespace

void drawNotizEga() {
    draw(false);
}
void drawNotizCga() {
    draw(true);
}

}  // namespace kwpic
