// TELEX: endless tractor paper coming out of the telex machine.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    // Housing at the far left and right, paper margins with the feed holes, the paper itself.
    fillL(0, 0, 639, 187, DarkGrey, 10);
    fillL(4, 0, 635, 183, White, 16);
    for (int y = 4; y < 180; y += 12) {
        for (int hx : {11, 626}) {
            if (cga) {
                ellipseL(hx + 2, y + 2, 3, 2, Black, 0);
            } else {
                // A punched hole: a rounded dark spot with a light lower rim.
                box(hx, y + 1, hx + 5, y + 3, DarkGrey);
                box(hx + 1, y, hx + 4, y + 4, DarkGrey);
                hline(hx + 1, hx + 4, y + 4, LightGrey);
            }
        }
    }
    // Tear perforation lines in the margins only (the paper band must stay plain).
    for (int x = 4; x < 24; x += 2) {
        pixel(x, 96, inkL(LightGrey, 0));
    }
    for (int x = 616; x < 636; x += 2) {
        pixel(x, 96, inkL(LightGrey, 0));
    }
    // Tear-off perforation between the feed strips and the sheet.
    for (int y = 0; y < 184; y += 3) {
        pixel(23, y, inkL(LightGrey, 0));
        pixel(616, y, inkL(LightGrey, 0));
    }
    if (cga) {
        // CGA: the writing box inside; a frame around it on the paper.
        frame(28, 16, 595, 184, Bit0);
        narrowText(30, 6, "TELEX  \xc2\xb7  Fernschreiben", Bit0);
    }
    // The machine's paper slot.
    fillL(0, 184, 639, 187, Black, 16);
    hline(0, 639, 184, inkL(LightGrey, 0));
    fillL(0, 0, 3, 183, DarkGrey, 10);
    fillL(636, 0, 639, 183, DarkGrey, 10);
    mediaBand();
    if (!cga) {
        narrowText(576, 191, "TELEX", Yellow);
    } else {
        narrowText(576, 191, "TELEX", Bit0);
    }
}

}  // namespace

void drawTelexEga() {
    draw(false);
}
void drawTelexCga() {
    draw(true);
}

}  // namespace kwpic
