// MENU: the main menu: the game, the portfolio manager and the way out.
#include "tools/kwpic/pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// A key cap with its digit or word, raised in 16 colours.
void keyCap(int x, int y, int w, const std::string& label, bool cga) {
    if (cga) {
        box(x, y, x + w, y + 23, Bit1);
        frame(x + 2, y + 1, x + w - 2, y + 22, Bit0);
        bigText(x + (w - bigTextWidth(label, 2)) / 2 + 1, y + 4, label, 2, 2, Bit0);
        return;
    }
    // The shadow goes first, 3 right and 2 down, so that the cap covers all but its right and
    // lower rim.
    box(x + 3, y + 2, x + w + 3, y + 25, Black);
    box(x, y, x + w, y + 23, LightGrey);
    bevel(x, y, x + w, y + 23, White, DarkGrey, 2);
    bigText(x + (w - bigTextWidth(label, 2)) / 2 + 1, y + 4, label, 2, 2, Black);
}

// The box reaches from y - 6 to y + 34 and its 16-colour shadow to y + 37. With y = 58 and 106 the
// first entry ends at row 95 and the second begins at row 100, so a taller box needs the calls in
// draw moved apart.
void entry(int y, const std::string& key, const std::string& title, const std::string& line1,
           bool cga) {
    if (cga) {
        frame(60, y - 6, 580, y + 34, Bit1);
        frame(62, y - 5, 578, y + 33, Bit1);
    } else {
        box(66, y - 3, 586, y + 37, Black);
        box(60, y - 6, 580, y + 34, Blue);
        frame(60, y - 6, 580, y + 34, LightCyan);
    }
    keyCap(76, y, 40, key, cga);
    bigText(140, y + 1, title, 2, 2, inkL(Yellow, 1));
    text(140, y + 22, line1, inkL(LightCyan, 1));
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        box(0, 0, 639, 199, Bit0);
        dither(0, 0, 639, 35, Bit0, Bit1, 3);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
        // The band is painted over the page's own gradient and runs the other way, reaching blue
        // at row 35, where the line is drawn later.
        gradientV(0, 0, 639, 35, Black, Blue);
    }
    // Word mark in the top band.
    const std::string name = "K U R S W I R B E L";
    int w = bigTextWidth(name, 2);
    if (cga) {
        // This clears the dither behind the word mark; otherwise its set pixels would run into the
        // Bit1 letters.
        box((640 - w) / 2 - 10, 4, (640 + w) / 2 + 10, 31, Bit0);
        bigText((640 - w) / 2, 6, name, 2, 3, Bit1);
    } else {
        bigText((640 - w) / 2 + 2, 8, name, 2, 3, Black);
        bigTextGradient((640 - w) / 2, 6, name, 2, 3, Yellow, LightRed);
    }
    hline(0, 639, 35, inkL(LightCyan, 1));
    centreText(320, 40, "H A U P T M E N Ü", inkL(White, 1));
    entry(58, "1", "Börsenspiel", "ein neues Spiel oder ein begonnenes fortsetzen", cga);
    entry(106, "2", "Depotverwaltung", "Ihr eigenes Wertpapierdepot verwalten", cga);
    // Esc line.
    keyCap(76, 148, 56, "ESC", cga);
    bigText(148, 152, "Ende", 2, 2, inkL(LightGrey, 1));
    narrowText(260, 156, "Programm verlassen", inkL(LightGrey, 1));
    // A chart ribbon at the bottom.
    const int values[] = {40, 55, 45, 70, 60, 80, 65, 90, 75, 85};
    if (cga) {
        hline(0, 639, 178, Bit1);
        // The count must match the number of entries in values, since it is passed by hand. Rows
        // 150 to 176 lie between the second entry, whose shadow ends at row 143, and the line at
        // row 178.
        chartLine(360, 150, 620, 176, values, 10, Bit1);
    } else {
        hline(0, 639, 178, LightCyan);
        chartLine(360, 150, 620, 176, values, 10, LightGreen);
    }
    centreText(320, 186, "Bitte wählen Sie mit den Tasten 1, 2 oder ESC", inkL(LightCyan, 1));
}

}  // namespace

void drawMenuEga() { draw(false); }
void drawMenuCga() { draw(true); }

}  // namespace kwpic
