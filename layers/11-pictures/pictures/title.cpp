// TITLE: the game's name in big letters over a skyline of bank towers and a rising chart.
#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void skyline(bool cga) {
    const int towers[][3] = {{0, 40, 150},   {44, 30, 128},  {78, 50, 160},  {132, 26, 120},
                             {162, 44, 145}, {210, 36, 132}, {250, 60, 170}, {314, 30, 138},
                             {348, 48, 156}, {400, 28, 124}, {432, 54, 165}, {490, 34, 135},
                             {528, 46, 150}, {578, 62, 128}};
    for (const auto& t : towers) {
        int x = t[0];
        int w = t[1];
        int top = t[2];
        if (cga) {
            // Dark towers outlined in lit bits, lit windows solid: crisp without dither.
            box(x, top, x + w - 2, 199, Bit0);
            hline(x, x + w - 2, top, Bit1);
            vline(x, top, 199, Bit1);
            vline(x + w - 2, top, 199, Bit1);
        } else {
            box(x, top, x + w - 2, 199, DarkGrey);
            hline(x, x + w - 2, top, LightGrey);
            vline(x, top, 199, LightGrey);
            vline(x + w - 2, top + 1, 199, Black);
        }
        if (w > 45) {
            // An aerial on the wider towers.
            vline(x + w / 2, top - 12, top - 1, inkL(LightGrey, 1));
            pixel(x + w / 2, top - 13, inkL(LightRed, 1));
        }
        for (int y = top + 4; y < 196; y += 6) {
            for (int wx = x + 3; wx < x + w - 5; wx += 6) {
                bool lit = ((wx * 7 + y * 3) % 5) < 2;
                if (lit) {
                    box(wx, y, wx + 2, y + 2, inkL(Yellow, 1));
                } else if (!cga) {
                    box(wx, y, wx + 2, y + 2, Black);
                }
            }
        }
    }
}

void draw(bool cga) {
    cgaLayout = cga;
    if (cga) {
        fillL(0, 0, 639, 199, Black, 0);
    } else {
        gradientV(0, 0, 639, 120, Black, Blue);
        gradientV(0, 121, 639, 199, Blue, Magenta);
    }
    // Stars over the city.
    for (int i = 0; i < 60; ++i) {
        int sx = (i * 211 + i * i * 13 + 17) % 640;
        int sy = 4 + (i * 37 + i * i * 7 + 5) % 110;
        pixel(sx, sy, inkL(i % 4 ? LightGrey : White, 1));
    }
    skyline(cga);
    // The chart line swirling up behind the name, with a dark edge to lift it off the towers.
    const int values[] = {20, 28, 22, 35, 30, 48, 40, 58, 52, 70, 63, 82, 76, 95};
    chartLine(19, 99, 619, 179, values, 14, inkL(Black, 0));
    chartLine(21, 101, 621, 181, values, 14, inkL(Black, 0));
    chartLine(20, 100, 620, 180, values, 14, inkL(LightGreen, 1));
    const std::string name = "K U R S W I R B E L";
    int w = bigTextWidth(name, 4);
    int x = (640 - w) / 2;
    if (cga) {
        // Chrome letters: the lower half crossed by dark lines that close up towards the foot.
        bigText(x, 30, name, 4, 5, Bit1);
        for (int y : {52, 57, 61, 64}) {
            hline(x, x + w, y, Bit0);
        }
    } else {
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                bigText(x + ox + 4, 30 + oy + 3, name, 4, 5, Black);
                bigText(x + ox, 30 + oy, name, 4, 5, Black);
            }
        }
        bigText(x + 4, 33, name, 4, 5, Red);
        bigTextGradient(x, 30, name, 4, 5, Yellow, LightRed);
    }
    const std::string sub = "Das Börsenspiel";
    int ws = bigTextWidth(sub, 2);
    if (cga) {
        box((640 - ws) / 2 - 8, 82, (640 + ws) / 2 + 8, 101, Bit0);
        bigText((640 - ws) / 2, 84, sub, 2, 2, Bit1);
    } else {
        bigText((640 - ws) / 2 + 2, 86, sub, 2, 2, Black);
        bigText((640 - ws) / 2, 84, sub, 2, 2, LightCyan);
    }
    box(292, 187, 347, 198, inkL(Black, 0));
    frame(292, 187, 347, 198, inkL(LightCyan, 1));
    centreText(320, 189, "1990", inkL(White, 1));
}

}  // namespace

void drawTitleEga() {
    draw(false);
}
void drawTitleCga() {
    draw(true);
}

}  // namespace kwpic
