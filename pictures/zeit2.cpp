// ZEIT2: an inner page of the paper: running head, page number and one wide text block.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    int ink = inkL(Black, 0);
    fillL(0, 0, 639, 187, White, 16);
    // A small ticker of prices above the running head.
    fillL(0, 0, 639, 13, LightGrey, 3);
    const char* ticks[6] = {"Gold \x18", "Dollar \x19", "Renten \x18", "Chemie \x18",
                            "Stahl \x19", "Banken \x18"};
    for (int i = 0; i < 6; ++i) {
        narrowText(10 + 106 * i, 3, ticks[i], inkL(Blue, 0));
    }
    hline(0, 639, 14, ink);
    narrowText(8, 20, "DER BÖRSENBOTE", ink);
    centreText(320, 20, "Wirtschaft und Finanzen", ink);
    narrowText(574, 20, "Seite 2", ink);
    hline(0, 639, 30, ink);
    hline(0, 639, 32, ink);
    bigText(8, 38, "Hintergrund", 2, 2, inkL(Blue, 0));
    narrowText(200, 44, "Berichte, Analysen und Gerüchte vom Börsenparkett", ink);
    hline(0, 639, 58, ink);
    hline(0, 639, 64, ink);
    // Right margin: a narrow rule with page dots.
    vline(626, 68, 186, ink);
    for (int y = 72; y < 186; y += 12) {
        box(631, y, 633, y + 1, ink);
    }
    mediaBand();
}

}  // namespace

void drawZeit2Ega() { draw(false); }
void drawZeit2Cga() { draw(true); }

}  // namespace kwpic
