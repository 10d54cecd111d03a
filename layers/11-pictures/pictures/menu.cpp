// MENU: the main menu: the game, the portfolio manager and the way out.
#include <algorithm>

#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// A key cap with its digit or word, raised in 16 colours.
void keyCap(int x, int y, int w, const std::string& label, bool cga) {
    // The cap is 23 rows high whatever its label; only the width varies, and the label is centred
    // in it. Two colours have no shadow or bevel, so an inner clear frame suggests the edge.
    if (cga) {
        box(x, y, x + w, y + 23, Bit1);
        frame(x + 2, y + 1, x + w - 2, y + 22, Bit0);
        bigText(x + (w - bigTextWidth(label, 2)) / 2 + 1, y + 4, label, 2, 2, Bit0);
        return;
    }
    // The shadow goes first; the cap then covers all of it but a strip 3 wide and 2 high.
    box(x + 3, y + 2, x + w + 3, y + 25, Black);
    box(x, y, x + w, y + 23, LightGrey);
    bevel(x, y, x + w, y + 23, White, DarkGrey, 2);
    bigText(x + (w - bigTextWidth(label, 2)) / 2 + 1, y + 4, label, 2, 2, Black);
}

// y is the top of the key cap, not of the card, which reaches from y - 6 to y + 34 with its shadow
// down to y + 37. For y 106 that is 100 to 140 and 143, one row short of the Esc panel at 144.
void entry(int y, const std::string& key, const std::string& title, const std::string& line1,
           bool cga) {
    if (cga) {
        frame(20, y - 6, 440, y + 34, Bit1);
        frame(22, y - 5, 438, y + 33, Bit1);
    } else {
        box(26, y - 3, 446, y + 37, Black);
        box(20, y - 6, 440, y + 34, Blue);
        frame(20, y - 6, 440, y + 34, LightCyan);
    }
    keyCap(34, y, 40, key, cga);
    bigText(92, y + 1, title, 2, 2, inkL(Yellow, 1));
    narrowText(92, y + 22, line1, inkL(LightCyan, 1));
}

// A candlestick chart on the right: a rising market.
void chart(bool cga) {
    int x1 = 460;
    int y1 = 52;
    int x2 = 626;
    int y2 = 166;
    if (cga) {
        frame(x1, y1, x2, y2, Bit1);
        frame(x1 + 2, y1 + 1, x2 - 2, y2 - 1, Bit1);
    } else {
        box(x1 + 5, y1 + 3, x2 + 5, y2 + 3, Black);
        box(x1, y1, x2, y2, Black);
        frame(x1, y1, x2, y2, LightCyan);
    }
    for (int y = y1 + 14; y < y2; y += 16) {
        for (int x = x1 + 4; x < x2 - 2; x += 4) {
            pixel(x, y, inkL(DarkGrey, 1));
        }
    }
    // Heights in pixels above the bottom edge y2, not prices. Each open repeats the previous
    // close, so the candles join up; keep that when changing a value.
    static const int open[10] = {30, 36, 33, 44, 50, 47, 58, 66, 62, 76};
    static const int close[10] = {36, 33, 44, 50, 47, 58, 66, 62, 76, 86};
    for (int i = 0; i < 10; ++i) {
        int x = x1 + 12 + 15 * i;
        int a = y2 - open[i];
        int b = y2 - close[i];
        // Rows count downwards, so the smaller y is the higher price. The first candle, 30 to 36,
        // has its body at y 130 to 136 and its wick from 124 to 141.
        int top = std::min(a, b) - 6;
        int bottom = std::max(a, b) + 5;
        // The wick must come before the body, which then hides its middle part.
        vline(x + 3, top, bottom, inkL(LightGrey, 1));
        bool up = close[i] > open[i];
        int hi = std::min(a, b);
        int lo = std::max(a, b);
        if (cga) {
            // Without colour, rising candles are hollow and falling ones solid. The clear fill
            // also removes the wick inside a hollow body, and the frame keeps that body visible on
            // the black ground.
            box(x, hi, x + 6, lo, up ? Bit0 : Bit1);
            frame(x, hi, x + 6, lo, Bit1);
        } else {
            box(x, hi, x + 6, lo, up ? LightGreen : LightRed);
        }
    }
    narrowText(x1 + 6, y1 + 4, "Kurse", inkL(White, 1));
    // The rising arrow over the chart.
    thickLine(x1 + 14, y2 - 20, x2 - 20, y1 + 24, 2, inkL(Yellow, 1));
    // Drawn after the shaft, whose end at (606, 76) lies inside this head and is covered by it.
    polygonL({{x2 - 12, y1 + 18}, {x2 - 30, y1 + 20}, {x2 - 20, y1 + 32}}, Yellow, 16);
}

void draw(bool cga) {
    // Set before any drawing because inkL calls and helpers depend on it, even those that also
    // receive cga.
    cgaLayout = cga;
    if (cga) {
        box(0, 0, 639, 199, Bit0);
        dither(0, 0, 639, 35, Bit0, Bit1, 3);
    } else {
        gradientV(0, 0, 639, 199, Blue, Black);
        // Repaints the top 36 rows with the reverse gradient, so it has to follow the full-screen
        // one.
        gradientV(0, 0, 639, 35, Black, Blue);
    }
    // Word mark in the top band.
    const std::string name = "K U R S W I R B E L";
    int w = bigTextWidth(name, 2);
    if (cga) {
        // Clears the dither behind the word mark, with 10 pixels to spare at each side, so that
        // the letters stay readable.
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
    // Esc line, on a plain dark panel (the gradient's dither is busiest at this height).
    if (!cga) {
        box(26, 147, 446, 179, Black);
        box(20, 144, 440, 176, Black);
        frame(20, 144, 440, 176, DarkGrey);
    }
    // The wider cap makes room for three letters; at y 148 it ends at 171, inside the panel that
    // runs from 144 to 176.
    keyCap(34, 148, 56, "ESC", cga);
    bigText(108, 152, "Ende", 2, 2, inkL(LightGrey, 1));
    narrowText(188, 156, "Programm verlassen", inkL(LightGrey, 1));
    chart(cga);
    centreText(320, 186, "Bitte wählen Sie mit den Tasten 1, 2 oder ESC", inkL(LightCyan, 1));
}

}  // namespace

void drawMenuEga() {
    draw(false);
}
void drawMenuCga() {
    draw(true);
}

}  // namespace kwpic
