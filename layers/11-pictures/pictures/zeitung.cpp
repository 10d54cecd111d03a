// ZEITUNG: the front page of the business paper with masthead and three columns.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    int paper = White;
    int ink = inkL(Black, 0);
    int accent = inkL(Blue, 0);
    // The paper ends at row 187; rows 188-199 are not painted by this fill.
    fillL(0, 0, 639, 187, paper, 16);
    // Masthead.
    const std::string title = "DER BÖRSENBOTE";
    int w = bigTextWidth(title, 3);
    int x = (640 - w) / 2;
    if (cga) {
        // Two colours have no grey for a shadow, so the title is drawn twice in the same ink,
        // offset by two columns and one row, which thickens the strokes.
        bigText(x + 2, 7, title, 3, 3, Bit0);
        bigText(x, 6, title, 3, 3, Bit0);
    } else {
        // Grey shadow first, black letters over it; the other order would let the shadow cut into
        // the title.
        bigText(x + 2, 8, title, 3, 3, LightGrey);
        bigText(x, 6, title, 3, 3, Black);
    }
    // Ears left and right of the title.
    frame(6, 4, 84, 30, accent);
    // Emblem: a rising chart in a ring.
    ellipse(20, 17, 11, 9, ink);
    // Three segments sharing their end points, from (12,22) up to (28,11), all inside the ring
    // around (20,17).
    line(12, 22, 17, 17, accent);
    line(17, 17, 21, 19, accent);
    line(21, 19, 28, 11, accent);
    narrowText(35, 8, "Nr.117", ink);
    narrowText(35, 19, "1,20DM", ink);
    frame(556, 4, 633, 30, accent);
    narrowText(562, 7, "Börsen-", ink);
    narrowText(562, 19, "ausgabe", ink);
    hline(0, 639, 34, ink);
    hline(0, 639, 36, ink);
    narrowText(6, 39, "Frankfurt", ink);
    centreText(320, 39, "Unabhängige Zeitung für Wirtschaft, Handel und Finanzen", ink);
    narrowText(570, 39, "Ausgabe A", ink);
    hline(0, 639, 48, ink);
    if (cga) {
        // Only the label gets a dark box, up to column 124; the line from column 140 on is dark
        // ink on bare paper.
        box(0, 50, 124, 63, Bit0);
        bigText(8, 52, "AKTUELL", 2, 1, Bit1);
        narrowText(140, 53,
                   "Meldungen vom Parkett \xc2\xb7 Kurse \xc2\xb7 Märkte \xc2\xb7 Konjunktur",
                   Bit0);
    } else {
        // Here the band spans the full width, so the text on it has to be light.
        box(0, 50, 639, 63, Blue);
        bigText(8, 52, "AKTUELL", 2, 1, Yellow);
        narrowText(140, 53,
                   "Meldungen vom Parkett \xc2\xb7 Kurse \xc2\xb7 Märkte \xc2\xb7 Konjunktur",
                   White);
    }
    hline(0, 639, 65, ink);
    // Column rules in the gutters.
    for (int gx : {208, 421}) {
        // The rules start below the line at row 65 and stop at 186, one row above the paper's
        // last.
        vline(gx, 68, 186, ink);
    }
    mediaBand();
}

}  // namespace

void drawZeitungEga() {
    draw(false);
}
void drawZeitungCga() {
    draw(true);
}

}  // namespace kwpic
