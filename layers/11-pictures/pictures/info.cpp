// INFO: the glossary screen: the left panel with heading, topic list and a book.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void book(int cx, int y) {
    // An open book seen from above.
    polygonL({{cx - 70, y + 4}, {cx - 2, y + 10}, {cx - 2, y + 56}, {cx - 70, y + 50}}, White, 0);
    polygonL({{cx + 70, y + 4}, {cx + 2, y + 10}, {cx + 2, y + 56}, {cx + 70, y + 50}}, White, 0);
    for (int i = 0; i < 6; ++i) {
        line(cx - 62, y + 14 + 6 * i, cx - 10, y + 18 + 6 * i, inkL(DarkGrey, 1));
        line(cx + 10, y + 18 + 6 * i, cx + 62, y + 14 + 6 * i, inkL(DarkGrey, 1));
    }
    vline(cx, y + 10, y + 58, inkL(Brown, 1));
}

void draw(bool cga) {
    cgaLayout = cga;
    fillL(0, 0, 639, 199, Black, 0);
    // Left panel inside the program's frame (0,0)-(190,199).
    if (cga) {
        // Solid set bits: clear lettering on a dither would break up.
        box(2, 2, 188, 197, Bit1);
    } else {
        gradientV(2, 2, 188, 197, Blue, Black);
    }
    const std::string head = "INFO";
    int w = bigTextWidth(head, 4);
    if (cga) {
        box(95 - w / 2 - 6, 6, 95 + w / 2 + 6, 38, Bit0);
        bigText(95 - w / 2, 8, head, 4, 3, Bit1);
    } else {
        bigText(95 - w / 2 + 3, 10, head, 4, 3, Black);
        bigTextGradient(95 - w / 2, 8, head, 4, 3, Yellow, LightRed);
    }
    centreText(95, 48, "Stichworte", inkL(LightCyan, 0));
    centreText(95, 58, "zur Meldung", inkL(LightCyan, 0));
    // The topic list: plain black, the game draws names and highlight there.
    fillL(6, 74, 184, 120, Black, 0);
    frame(6, 74, 184, 120, inkL(LightCyan, 0));
    book(95, 126);
}

}  // namespace

void drawInfoEga() {
    draw(false);
}
void drawInfoCga() {
    draw(true);
}

}  // namespace kwpic
