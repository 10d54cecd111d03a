// VERKAUF: the bank's telephone call after a sale: a ringing telephone and the call's display.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void telephone(int x, int y) {
    // Handset on the cradle, body with the dial.
    polygonL({{x, y + 40}, {x + 100, y + 40}, {x + 110, y + 100}, {x - 10, y + 100}}, Red, 16);
    fillL(x - 10, y + 100, x + 110, y + 104, Black, 16);
    ellipseL(x + 50, y + 70, 26, 12, White, 0);
    for (int i = 0; i < 10; ++i) {
        static const int dx[10] = {0, 14, 20, 16, 4, -10, -18, -20, -14, -2};
        static const int dy[10] = {-9, -6, 0, 6, 9, 9, 5, -1, -6, -9};
        ellipseL(x + 50 + dx[i], y + 70 + dy[i], 3, 1, Black, 16);
    }
    ellipseL(x + 50, y + 70, 6, 3, Red, 16);
    fillL(x + 4, y + 22, x + 96, y + 32, Red, 16);
    ellipseL(x + 8, y + 26, 16, 10, Red, 16);
    ellipseL(x + 92, y + 26, 16, 10, Red, 16);
    hline(x + 8, x + 92, y + 23, inkL(LightRed, 0));
    ellipse(x + 50, y + 70, 26, 12, inkL(Black, 1));
    // Ringing marks.
    for (int i = 0; i < 3; ++i) {
        line(x - 6 - 6 * i, y + 10 - 4 * i, x - 16 - 6 * i, y + 2 - 4 * i, inkL(Yellow, 1));
        line(x + 106 + 6 * i, y + 10 - 4 * i, x + 116 + 6 * i, y + 2 - 4 * i, inkL(Yellow, 1));
    }
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        fillL(0, 0, 639, 199, White, 0);
    } else {
        gradientV(0, 0, 639, 144, Cyan, Blue);
    }
    // The desk the telephone stands on.
    if (cga) {
        hline(0, 639, 145, Bit1);
        hline(0, 639, 147, Bit1);
    } else {
        box(0, 145, 639, 199, Brown);
        hline(0, 639, 145, Yellow);
        for (int i = 0; i < 6; ++i) {
            int y = 158 + 7 * i;
            hline(8 + 37 * (i % 3), 250 + 61 * (i % 4), y, Red);
        }
    }
    telephone(20, 40);
    const std::string head = "Telefon für Sie";
    int w = bigTextWidth(head, 2);
    if (cga) {
        box(134, 14, 134 + w + 16, 36, Bit1);
        bigText(142, 17, head, 2, 2, Bit0);
    } else {
        bigText(144, 19, head, 2, 2, Black);
        bigTextGradient(142, 17, head, 2, 2, Yellow, White);
    }
    // The subtitle keeps a clear gap to the title (in two colours the title sits in a box).
    narrowText(154 + w, 24, "Ihre Bank meldet sich", inkL(White, 1));
    // The call's display: the game writes its notice here (142-469 x 60-110) in white / bit 0.
    if (!cga) {
        box(140, 52, 486, 122, Black);
    }
    fillL(134, 48, 480, 118, Blue, 16);
    frame(134, 48, 480, 118, inkL(LightCyan, 0));
    frame(136, 49, 478, 117, inkL(LightCyan, 0));
    if (cga) {
        box(440, 170, 620, 190, Bit1);
        enterHint(452, 177, Bit0, Bit0);
    } else {
        enterHint(452, 177, White, Yellow);
    }
    // The curly cord from the foot of the telephone across the desk to the wall socket.
    for (int i = 0; i < 30; ++i) {
        int cx = 136 + 9 * i;
        int cy = 150 + (i < 5 ? 3 * i : 15) + ((i / 5) % 2);
        ellipse(cx, cy, 5, 4, inkL(Black, 1));
    }
    fillL(410, 154, 424, 170, LightGrey, 16);
    frame(410, 154, 424, 170, inkL(Black, 1));
    vline(415, 158, 166, inkL(Black, 0));
    vline(419, 158, 166, inkL(Black, 0));
}

}  // namespace

void drawVerkaufEga() {
    draw(false);
}
void drawVerkaufCga() {
    draw(true);
}

}  // namespace kwpic
