// KURS1 and KURS2: the boards of a capital cut and of a share split.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// The name plate at the top: the game writes the share's name into 28-300 x 19-28.
void namePlate(const std::string& caption, const std::string& tag, bool up) {
    // Reads the shared cgaLayout flag instead of taking a parameter, as the other helpers here do,
    // so the caller must set it first.
    if (cgaLayout) {
        box(20, 4, 444, 33, Bit1);
        text(28, 7, caption, Bit0);
        frame(310, 16, 436, 30, Bit0);
        narrowText(334, 20, tag, Bit0);
        // In the PC character set 0x18 and 0x19 are the up and down arrows; the 16-colour branch
        // draws triangles instead.
        text(318, 20, up ? "\x18" : "\x19", Bit0);
    } else {
        box(24, 7, 448, 37, Black);
        box(20, 4, 444, 33, White);
        frame(20, 4, 444, 33, DarkGrey);
        text(28, 7, caption, Blue);
        hline(28, 300, 30, LightGrey);
        polygon({{310, 16}, {436, 16}, {436, 30}, {310, 30}}, LightGrey);
        if (up) {
            // Rows count downwards, so the tip at y 19 over a base at y 27 points up; the red one
            // swaps the two rows.
            fillPolygon({{318, 27}, {330, 27}, {324, 19}}, Green);
        } else {
            fillPolygon({{318, 19}, {330, 19}, {324, 27}}, Red);
        }
        narrowText(334, 20, tag, DarkGrey);
    }
}

void scissors(int x, int y) {
    // Two blades crossing at (x, y) and the finger rings.
    // Two colours: outlined blades and solid rings instead of dithered metal.
    const std::vector<Point> upper = {{x - 60, y - 14}, {x + 4, y - 2}, {x + 2, y + 2}};
    const std::vector<Point> lower = {{x - 60, y + 14}, {x + 4, y + 2}, {x + 2, y - 2}};
    polygonL(upper, LightGrey, 0);
    polygonL(lower, White, 0);
    if (cgaLayout) {
        // Both outlines follow both fills: the blades overlap near the crossing, and filling the
        // lower one later would wipe part of the upper one's edge.
        polygon(upper, Bit1);
        polygon(lower, Bit1);
    }
    ellipseL(x + 22, y - 10, 14, 6, Red, 16);
    // The hole is painted over the ring, not cut out, so it must come second; radii 14 x 6 against
    // 8 x 3 leave a rim 6 wide at the sides and 3 high above and below.
    ellipseL(x + 22, y - 10, 8, 3, cgaLayout ? Black : Blue, 0);
    ellipseL(x + 22, y + 10, 14, 6, Red, 16);
    ellipseL(x + 22, y + 10, 8, 3, cgaLayout ? Black : Blue, 0);
    ellipseL(x + 2, y, 3, 2, Black, 16);
}

void background() {
    if (cgaLayout) {
        fillL(0, 0, 639, 199, White, 0);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
    }
}

// Rows are 10 apart and the panel grows with n: y 86 with 7 lines puts text at 86 to 146 and the
// panel at 79 to 156. Nothing wraps, so a line of 8-pixel letters starting at x 16 must stay
// within about 40 letters to end before the edge at 344.
void explanation(int y, const char* const* lines, int n) {
    if (!cgaLayout) {
        // A plain panel: body text on the dithered gradient would shimmer.
        box(12, y - 5, 348, y + 10 * n + 2, Black);
        box(8, y - 7, 344, y + 10 * n, Blue);
        frame(8, y - 7, 344, y + 10 * n, LightBlue);
    }
    for (int i = 0; i < n; ++i) {
        text(16, y + 10 * i, lines[i], inkL(White, 1));
    }
}

void hint() {
    if (cgaLayout) {
        box(440, 178, 620, 196, Bit1);
        enterHint(452, 184, Bit0, Bit0);
    } else {
        box(440, 178, 620, 196, Black);
        enterHint(452, 184, White, LightCyan);
    }
}

void drawKurs1(bool cga) {
    // Must precede every helper call. The flag is shared and keeps its value after the return, so
    // each picture sets it anew.
    cgaLayout = cga;
    background();
    namePlate("Kapitalschnitt bei der Aktie", "Kurs ≤ 50 DM", false);
    // Comes after namePlate, whose box covers these rows too; the rule at y 30 lies below the
    // field and survives.
    fillL(28, 19, 300, 28, White, 16);
    const std::string head = "KAPITALSCHNITT";
    if (cga) {
        bigText(16, 44, head, 3, 3, Bit1);
    } else {
        bigText(19, 47, head, 3, 3, Black);
        bigTextGradient(16, 44, head, 3, 3, LightRed, Red);
    }
    const char* lines[] = {"Der Kurs ist auf 50 DM oder darunter",
                           "gefallen. Je 4 alte Aktien werden zu",
                           "einer neuen zusammengelegt; die übrigen",
                           "Stücke werden zum alten Kurs ausgezahlt.",
                           "Der neue Kurs beträgt 100 DM.",
                           "Der Buchverlust wird beim nächsten",
                           "Verkauf berücksichtigt."};
    // The count must match the array by hand: a larger one reads past its end, a smaller one drops
    // lines.
    explanation(86, lines, 7);
    // Four certificates pressed into one.
    for (int i = 0; i < 3; ++i) {
        // Each sheet covers the one before except for a strip 8 wide and 6 high. The last ends at
        // y 132, just above the scissors' rings, which begin at 134.
        certificate(400 + 8 * i, 50 + 6 * i, 560 + 8 * i, 120 + 6 * i, cga ? Bit0 : White,
                    inkL(DarkGrey, 1), inkL(LightGreen, 1));
    }
    scissors(520, 150);
    line(420, 150, 470, 150, inkL(LightGrey, 1));
    hint();
}

void drawKurs2(bool cga) {
    cgaLayout = cga;
    background();
    namePlate("Aktiensplit bei der Aktie", "Kurs ≥ 800 DM", true);
    fillL(28, 19, 300, 28, White, 16);
    const std::string head = "AKTIENSPLIT";
    if (cga) {
        bigText(16, 44, head, 3, 3, Bit1);
    } else {
        bigText(19, 47, head, 3, 3, Black);
        bigTextGradient(16, 44, head, 3, 3, LightGreen, Green);
    }
    const char* lines[] = {"Der Kurs ist auf 800 DM oder darüber",
                           "gestiegen. Jeder Aktionär erhält zu", "jeder Aktie eine zweite dazu.",
                           "Der Einstandspreis wird halbiert,", "der neue Kurs beträgt 400 DM."};
    explanation(86, lines, 5);
    // One certificate becomes two.
    certificate(400, 44, 540, 100, cga ? Bit0 : White, inkL(DarkGrey, 1), inkL(LightBlue, 1));
    const int arrowColour = inkL(Yellow, 1);
    // Both strokes start 4 rows below the upper certificate (y 100) and stop 4 rows above the
    // lower pair (y 124), so moving a certificate means moving these ends too.
    thickLine(470, 104, 430, 120, 3, arrowColour);
    thickLine(470, 104, 560, 120, 3, arrowColour);
    certificate(360, 124, 480, 170, cga ? Bit0 : White, inkL(DarkGrey, 1), inkL(LightBlue, 1));
    certificate(500, 124, 620, 170, cga ? Bit0 : White, inkL(DarkGrey, 1), inkL(LightBlue, 1));
    hint();
}

}  // namespace

void drawKurs1Ega() {
    drawKurs1(false);
}
void drawKurs1Cga() {
    drawKurs1(true);
}
void drawKurs2Ega() {
    drawKurs2(false);
}
void drawKurs2Cga() {
    drawKurs2(true);
}

}  // namespace kwpic
