// DEPOT: the depot board of all players: eleven labelled rows, four player columns.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// The order is significant: draw() places labels by index and treats the last two, from index 9
// on, as the highlighted sum rows.
const char* rowLabels[11] = {"Sparbuch",
                             "Festgeld",
                             "Dollar (Wert in DM)",
                             "Gold (Wert in DM)",
                             "Bundesschatzbriefe",
                             "Investmentfonds",
                             "Wertpapiere",
                             "Aktien (Kurswert)",
                             "Dividenden erhalten",
                             "Summe ohne Bargeld",
                             "Bargeld"};

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        fillL(0, 0, 639, 199, White, 0);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
    }
    const std::string title = "Depotübersicht";
    // The measured width sizes the box behind the title and also places the subtitle, so a longer
    // title pushes both along.
    int w = bigTextWidth(title, 2);
    if (cga) {
        box(8, 4, 8 + w + 12, 24, Bit1);
        bigText(14, 7, title, 2, 2, Bit0);
    } else {
        bigText(16, 9, title, 2, 2, Black);
        bigTextGradient(14, 7, title, 2, 2, Yellow, LightRed);
    }
    narrowText(w + 40, 12, "aller Spieler \xc2\xb7 Werte in DM", inkL(LightCyan, 1));
    // The board: labels at the left, player columns 220-593.
    if (!cga) {
        box(4, 33, 603, 167, Black);
        // The notes and the hint below the board on plain ground, not on the gradient.
        box(4, 171, 603, 196, Black);
        frame(4, 171, 603, 196, DarkGrey);
    }
    if (cga) {
        // One set block under the whole value area also fills the single pixel rows left between
        // the bands, so the columns become solid light fields.
        box(214, 33, 599, 165, Bit1);
    }
    text(8, 35, "Spieler", inkL(Yellow, 1));
    fillL(214, 33, 599, 44, Blue, 16);
    for (int i = 0; i < 11; ++i) {
        // Rows are 11 pixels apart and their bands 10 high: row 0 covers y 46-55, row 10 covers
        // 156-165, the last line of the board.
        int y = 47 + 11 * i;
        bool sum = i >= 9;
        int band = (i % 2) ? LightGrey : White;
        if (cga) {
            if (sum) {
                box(4, y - 1, 211, y + 8, Bit1);
            }
            text(8, y, rowLabels[i], sum ? Bit0 : Bit1);
        } else {
            box(4, y - 1, 211, y + 8, sum ? Cyan : Blue);
            text(8, y, rowLabels[i], sum ? White : LightCyan);
        }
        // Level 16 makes every band solid in two colours, so the striping and the sum tint appear
        // only in the EGA layout.
        fillL(214, y - 1, 599, y + 8, sum ? LightCyan : band, 16);
    }
    if (!cga) {
        // Column lines come after the bands, which would otherwise paint over them.
        for (int x : {213, 311, 406, 501, 598}) {
            vline(x, 34, 165, DarkGrey);
        }
        // y 144 is the free line between row 8 (134-143) and row 9 (145-154), so it separates the
        // investments from the two sum rows.
        hline(214, 599, 144, DarkGrey);
    } else {
        // The outer edges need no line here, as the set block already stands out against the clear
        // ground.
        for (int x : {311, 406, 501}) {
            vline(x, 34, 165, Bit0);
        }
    }
    if (cga) {
        // The hint is written in Bit0, like the ground, and would vanish without this set patch.
        box(440, 174, 600, 192, Bit1);
        enterHint(452, 180, Bit0, Bit0);
    } else {
        enterHint(452, 180, White, LightCyan);
    }
    narrowText(8, 176, "Summe: alle Anlagen außer Bargeld", inkL(LightGrey, 1));
    narrowText(8, 186, "(ein Kredit ist nicht abgezogen)", inkL(LightGrey, 1));
}

}  // namespace

void drawDepotEga() {
    draw(false);
}
void drawDepotCga() {
    draw(true);
}

}  // namespace kwpic
