// FUNK: a valve radio with its glowing dial glass, speaker cloth and knobs.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void wall() {
    fillL(0, 0, 639, 187, Blue, 4);
    for (int x = 0; x < 640; x += 24) {
        for (int y = 4; y < 188; y += 16) {
            int dx = (y / 16) % 2 ? 12 : 0;
            pixel(x + dx, y, inkL(LightBlue, 0));
            pixel(x + dx + 1, y + 1, inkL(LightBlue, 0));
        }
    }
}

void cabinet() {
    roundBox(34, 2, 635, 186, 10, cgaLayout ? Bit1 : Black);
    roundBox(32, 1, 632, 184, 10, cgaLayout ? Bit1 : Brown);
    if (!cgaLayout) {
        // Lacquer highlights.
        hline(44, 620, 2, Yellow);
        for (int y = 8; y < 182; y += 9) {
            dither(36, y, 82, y, Brown, Black, 6);
            dither(590, y, 628, y, Brown, Black, 6);
        }
    } else {
        box(36, 6, 84, 180, Bit1);
        box(588, 6, 628, 180, Bit1);
    }
    // Dial glass with the writing box (and a margin) plain light.
    fillL(86, 14, 589, 182, LightGrey, 8);
    fillL(89, 16, 586, 180, White, 16);
    if (!cgaLayout) {
        frame(87, 15, 588, 181, DarkGrey);
    } else {
        frame(87, 15, 588, 181, Bit0);
    }
    // Band names and the maker's plate in the top rim.
    narrowText(96, 5, "UKW", inkL(Yellow, 0));
    narrowText(136, 5, "MW", inkL(Yellow, 0));
    narrowText(168, 5, "LW", inkL(Yellow, 0));
    narrowText(200, 5, "KW", inkL(Yellow, 0));
    for (int x = 240; x <= 560; x += 16) {
        vline(x, 6, (x % 32 == 0) ? 11 : 9, inkL(Yellow, 0));
    }
}

void speakerAndKnobs() {
    // Speaker cloth at the left with a magic eye above it.
    ellipseL(59, 22, 14, 6, Black, 16);
    ellipseL(59, 22, 11, 5, LightGreen, 0);
    ellipseL(59, 22, 4, 2, Black, 16);
    for (int y = 36; y < 176; y += 4) {
        hline(42, 78, y, inkL(Yellow, 0));
    }
    // Knobs at the right.
    // Labels centred under the knobs, inside the cabinet's right panel.
    const char* names[3] = {"Laut", "Sender", "Klang"};
    for (int i = 0; i < 3; ++i) {
        int cy = 40 + 50 * i;
        ellipseL(611, cy + 2, 15, 7, Black, 16);
        ellipseL(610, cy, 14, 6, LightGrey, 0);
        ellipse(610, cy, 14, 6, inkL(DarkGrey, 0));
        ellipseL(610, cy, 9, 4, White, 0);
        ellipse(610, cy, 9, 4, inkL(LightGrey, 1));
        line(610, cy, 618, cy - 3, inkL(Black, 1));
        int w = 7 * int(std::string(names[i]).size());
        narrowText(610 - w / 2, cy + 10, names[i], inkL(Yellow, 0));
    }
}

void draw(bool cga) {
    cgaLayout = cga;
    wall();
    cabinet();
    speakerAndKnobs();
    mediaBand();
}

}  // namespace

void drawFunkEga() {
    draw(false);
}
void drawFunkCga() {
    draw(true);
}

}  // namespace kwpic
