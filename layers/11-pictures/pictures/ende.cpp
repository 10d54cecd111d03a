// ENDETIME and ENDEMILL: the two ends of a game: the time is up, and a millionaire.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// `cx` is the middle axis and `h` the glass height without the two plates. With top 30 and h 140
// the neck lies at y 100 and the lower plate starts at 170. Glass, sand and outline are painted in
// that order, each over the one before.
void hourglass(int cx, int top, int h) {
    int w = 70;
    int half = h / 2;
    fillL(cx - w - 10, top - 8, cx + w + 10, top, Brown, 16);
    fillL(cx - w - 10, top + h, cx + w + 10, top + h + 8, Brown, 16);
    // Level 0 makes the glass the same as the plain two-colour ground, so there only the outline
    // drawn at the end shows its shape.
    polygonL({{cx - w, top}, {cx + w, top}, {cx + 6, top + half}, {cx - 6, top + half}}, LightCyan,
             0);
    polygonL({{cx - 6, top + half}, {cx + 6, top + half}, {cx + w, top + h}, {cx - w, top + h}},
             LightCyan, 0);
    // Sand: a little left above, a heap below, the falling thread.
    polygonL({{cx - 20, top + half - 12},
              {cx + 20, top + half - 12},
              {cx + 4, top + half},
              {cx - 4, top + half}},
             Yellow, 16);
    // The heap's tip is 18 below the neck, and its foot stays 4 pixels inside the walls and one
    // row above the plate.
    polygonL({{cx, top + half + 18}, {cx + w - 4, top + h - 1}, {cx - w + 4, top + h - 1}}, Yellow,
             16);
    // The thread runs on into the heap, so no gap shows between them.
    vline(cx, top + half, top + h - 10, inkL(Yellow, 1));
    polygon({{cx - w, top},
             {cx + w, top},
             {cx + 6, top + half},
             {cx + w, top + h},
             {cx - w, top + h},
             {cx - 6, top + half}},
            inkL(White, 1));
}

// Rows are painted from the bottom up, so higher coins overlap lower ones. `base` is the centre
// height of the lowest row, not its lower edge.
void coinPile(int cx, int base) {
    for (int row = 0; row < 5; ++row) {
        int n = 5 - row;
        for (int i = 0; i < n; ++i) {
            // Centres each row on cx: with cx 320, five coins stand at 200, 260, 320, 380 and 440,
            // and the four above at 230 to 410, half a step in.
            int x = cx - (n - 1) * 30 + 60 * i;
            int y = base - 12 * row;
            // The same ellipse two rows lower, mostly covered by the face, leaves a visible edge
            // that gives the coin thickness.
            ellipseL(x, y + 2, 28, 6, Brown, 16);
            ellipseL(x, y, 28, 6, Yellow, 0);
            ellipse(x, y, 28, 6, inkL(Brown, 1));
            // A rim highlight on the upper edge only, clear of the "DM".
            for (int k = -18; k <= 18; ++k) {
                pixel(x + k, y - 5, inkL(White, 0));
            }
            centreText(x, y - 3, "DM", inkL(Brown, 1));
        }
    }
}

void background() {
    if (cgaLayout) {
        fillL(0, 0, 639, 199, White, 0);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
    }
}

// `a` and `b` are the gradient colours and go unused in two colours, where face and shade are both
// Bit1.
void headline(int x, int y, const std::string& s, int a, int b) {
    if (cgaLayout) {
        bigTextShadow(x, y, s, 3, 4, Bit1, Bit1, 2, 2, -1);
    } else {
        bigText(x + 3, y + 3, s, 3, 4, Black);
        bigTextGradient(x, y, s, 3, 4, a, b);
    }
}

void drawTime(bool cga) {
    // Must come first: background() and the helpers after it take no layout argument and read the
    // flag.
    cgaLayout = cga;
    background();
    hourglass(120, 30, 140);
    headline(230, 40, "Die Zeit", Yellow, LightRed);
    headline(230, 80, "ist um !", Yellow, LightRed);
    text(230, 130, "Alle Runden sind gespielt.", inkL(White, 1));
    text(230, 145, "Gleich folgt die Depotübersicht", inkL(LightCyan, 1));
    text(230, 155, "aller Spieler.", inkL(LightCyan, 1));
}

void drawMill(bool cga) {
    cgaLayout = cga;
    background();
    if (!cga) {
        // Rays behind the lettering.
        for (int i = 0; i < 24; ++i) {
            // End points step by 53 and wrap at 640, even rays to the bottom edge and odd ones to
            // the top: ray 12 ends at x 636, ray 13 at 49.
            line(320, 70, (i * 53) % 640, i % 2 ? 0 : 199, Blue);
        }
    }
    const std::string head = "MILLIONÄR !";
    int w = bigTextWidth(head, 5);
    if (cga) {
        bigTextShadow((640 - w) / 2, 14, head, 5, 5, Bit1, Bit1, 3, 2, Bit0);
    } else {
        // The black copy goes first, shifted by 4, so the gradient letters cover all but its
        // offset edge.
        bigText((640 - w) / 2 + 4, 18, head, 5, 5, Black);
        bigTextGradient((640 - w) / 2, 14, head, 5, 5, Yellow, Brown);
    }
    centreText(320, 64, "Die erste Million ist erreicht - das Spiel ist zu Ende.", inkL(White, 1));
    centreText(320, 76, "Gleich folgt die Depotübersicht aller Spieler.", inkL(LightCyan, 1));
    // With base 180 the fifth row is centred at y 132, well below the text lines.
    coinPile(320, 180);
}

}  // namespace

void drawEndetimeEga() {
    drawTime(false);
}
void drawEndetimeCga() {
    drawTime(true);
}
void drawEndemillEga() {
    drawMill(false);
}
void drawEndemillCga() {
    drawMill(true);
}

}  // namespace kwpic
