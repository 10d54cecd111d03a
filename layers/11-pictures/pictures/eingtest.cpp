// EingTest: the entry test: question sheet, player name, clock and the four answer boxes.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        // Plain clear ground: the labels need no patches, the black sheet stands out.
        fillL(0, 0, 639, 199, White, 0);
        frame(2, 1, 637, 198, Bit1);
        frame(4, 2, 635, 197, Bit1);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
    }
    const std::string title = "Eingangstest";
    int w = bigTextWidth(title, 2);
    if (cga) {
        box(14, 8, 14 + w + 12, 30, Bit0);
        bigText(20, 11, title, 2, 2, Bit1);
    } else {
        bigText(22, 13, title, 2, 2, Black);
        bigTextGradient(20, 11, title, 2, 2, Yellow, LightRed);
    }
    if (cga) {
        box(w + 44, 14, w + 48 + 52 * 7 + 3, 25, Bit0);
    }
    narrowText(w + 48, 16, "20 Sekunden je Frage \xc2\xb7 auch mehrere Antworten richtig",
               inkL(LightCyan, 1));
    // The question sheet.
    if (cga) {
        frame(27, 34, 625, 163, Bit0);
    } else {
        box(34, 39, 631, 167, Black);
    }
    fillL(28, 35, 624, 162, White, 16);
    if (!cga) {
        frame(28, 35, 624, 162, LightGrey);
    }
    // Instruction line.
    narrowText(32, 165, "Tasten 1-4 (obere Reihe): Antwort an/aus \xc2\xb7 RETURN: fertig",
               inkL(White, 1));
    if (cga) {
        box(30, 164, 452, 172, Bit0);
        narrowText(32, 165, "Tasten 1-4 (obere Reihe): Antwort an/aus \xc2\xb7 RETURN: fertig",
                   Bit1);
    }
    // Name and clock fields with their labels left of x 112.
    if (cga) {
        box(58, 174, 109, 193, Bit0);
    }
    text(64, 176, "Name", inkL(LightCyan, 1));
    text(64, 185, "Zeit", inkL(LightCyan, 1));
    fillL(112, 176, 250, 192, White, 16);
    frame(111, 175, 251, 193, inkL(LightGrey, 0));
    // Answer boxes: plain rings (the marking colour shows them), an outline outside, digits inside.
    // In two colours the outline is set like the unmarked ring, so that a marked box shows a
    // clear ring inside its outline instead of merely shrinking.
    for (int k = 0; k < 4; ++k) {
        int x = 381 + 55 * k;
        frame(x - 1, 174, x + 36, 193, inkL(Black, 1));
        fillL(x, 175, x + 35, 192, White, 16);
        frame(x - 2, 173, x + 37, 194, inkL(LightGrey, 0));
        text(x + 14, 180, std::to_string(k + 1), inkL(Blue, 0));
    }
    narrowText(262, 176, "Antworten", inkL(White, 1));
    narrowText(262, 185, "ankreuzen:", inkL(White, 1));
    if (cga) {
        box(258, 174, 338, 193, Bit0);
        narrowText(262, 176, "Antworten", Bit1);
        narrowText(262, 185, "ankreuzen:", Bit1);
    }
}

}  // namespace

void drawEingtestEga() {
    draw(false);
}
void drawEingtestCga() {
    draw(true);
}

}  // namespace kwpic
