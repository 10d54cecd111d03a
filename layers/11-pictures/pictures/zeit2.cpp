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
    // The paper's section tabs above the running head (no trend arrows: the page carries
    // every kind of news, and a fixed arrow would contradict half of them).
    fillL(0, 0, 639, 13, LightGrey, 0);
    const char* tabs[6] = {"Börse", "Devisen", "Rohstoffe", "Renten", "Branchen", "Meinung"};
    for (int i = 0; i < 6; ++i) {
        int cx = 53 + 106 * i;
        int w = 7 * int(cp(tabs[i]).size());
        if (i == 0) {
            fillL(cx - w / 2 - 6, 1, cx + w / 2 + 6, 12, Blue, 16);
            narrowText(cx - w / 2, 3, tabs[i], inkL(White, 0));
        } else {
            narrowText(cx - w / 2, 3, tabs[i], inkL(Blue, 1));
        }
        if (i > 0) {
            vline(106 * i, 2, 11, inkL(DarkGrey, 1));
        }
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

void drawZeit2Ega() {
    draw(false);
}
void drawZeit2Cga() {
    draw(true);
}

}  // namespace kwpic
