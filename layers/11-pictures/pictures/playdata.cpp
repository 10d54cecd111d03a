// PLAYDATA: the form for the number of players, their names and the number of rounds.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    int px = cga ? 100 : 110;  // players field base
    int rx = cga ? 482 : 500;  // rounds field base
    if (cga) {
        fillL(0, 0, 639, 199, White, 0);
        dither(0, 0, 639, 45, Bit0, Bit1, 4);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
    }
    const std::string title = "Spielerdaten";
    int w = bigTextWidth(title, 3);
    if (cga) {
        box((640 - w) / 2 - 10, 6, (640 + w) / 2 + 10, 35, Bit0);
        bigText((640 - w) / 2, 9, title, 3, 3, Bit1);
    } else {
        bigText((640 - w) / 2 + 3, 11, title, 3, 3, Black);
        bigTextGradient((640 - w) / 2, 9, title, 3, 3, Yellow, LightRed);
    }
    // The form card.
    if (cga) {
        frame(40, 56, 600, 160, Bit1);
        frame(42, 57, 598, 159, Bit1);
    } else {
        box(46, 59, 606, 163, Black);
        box(40, 56, 600, 160, LightGrey);
        bevel(40, 56, 600, 160, White, DarkGrey, 2);
    }
    int ink = inkL(Black, 1);
    centreText(320, 64, "Wer spielt mit? Jede Eingabe mit <RETURN> abschließen.", ink);
    hline(56, 584, 74, inkL(DarkGrey, 1));
    // Labels above the field row.
    text(px - 4, 88, "Spieler", ink);
    text(223, 88, "Name", ink);
    narrowText(263, 89, "(höchstens 10 Zeichen)", ink);
    text(rx - 14, 88, "Runden", ink);
    narrowText(rx + 42, 102, "(1-99)", ink);
    narrowText(px + 30, 102, "(1-4)", ink);
    // Field row: the three fields on white.
    fillL(px + 4, 99, px + 27, 112, White, 16);
    fillL(219, 99, cga ? 324 : 404, 112, White, 16);
    fillL(rx + 4, 99, rx + 35, 112, White, 16);
    if (!cga) {
        frame(px + 3, 98, px + 28, 113, DarkGrey);
        frame(218, 98, 405, 113, DarkGrey);
        frame(rx + 3, 98, rx + 36, 113, DarkGrey);
    }
    // The names row with the player markers.
    fillL(100, 119, 550, 130, White, 16);
    if (!cga) {
        frame(99, 118, 551, 131, DarkGrey);
    }
    for (int i = 1; i <= 4; ++i) {
        int x = 119 * i - 12;
        narrowText(x, 134, "Spieler " + std::to_string(i), ink);
        if (i > 1) {
            vline(x - 20, 120, 129, inkL(LightGrey, 0));
        }
    }
    text(56, 146, "Gespielt wird von Runde 0 bis zur eingegebenen Zahl.", inkL(Blue, 1));
    // Decoration: coins and a chart at the bottom.
    const int values[] = {30, 45, 38, 60, 52, 75, 68, 90};
    chartLine(172, 170, 630, 194, values, 8, inkL(LightGreen, 1));
    text(8, 190, "K U R S W I R B E L", inkL(LightCyan, 1));
}

}  // namespace

void drawPlaydataEga() {
    draw(false);
}
void drawPlaydataCga() {
    draw(true);
}

}  // namespace kwpic
