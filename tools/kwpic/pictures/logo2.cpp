// LOGO2: the publisher's logo, a whirlwind over its name.
#include <cmath>

#include "tools/kwpic/pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// Paints a spiral that widens and rises over three turns, with the name and two smaller lines
// below it, after setting cgaLayout and clearing the page.
void draw(bool cga) {
    cgaLayout = cga;
    fillL(0, 0, 639, 199, Black, 0);
    // The whirl: a spiral of shrinking ellipse arcs from light to dark.
    const int shades[4] = {LightCyan, Cyan, LightBlue, Blue};
    for (int i = 0; i < 900; ++i) {
        double t = i / 900.0;
        double a = t * 6 * 3.14159;
        double r = 8 + 110 * t;
        int x = 320 + int(r * 2.2 * std::cos(a));
        int y = 62 + int(r * 0.45 * std::sin(a)) - int(30 * t);
        // The factor 3.99 keeps the index within 0 to 3: the last t is 899/900, which gives 3.98
        // and so shade 3.
        int c = shades[int(t * 3.99)];
        for (int k = 0; k < 3; ++k) {
            // In CGA one pixel of three is cleared, and adding i moves that gap along from step to
            // step.
            pixel(x + k, y, cga ? (((i + k) % 3) ? Bit1 : Bit0) : c);
        }
    }
    fillL(190, 108, 450, 109, LightCyan, 16);
    const std::string name = "WIRBELWIND";
    int w = bigTextWidth(name, 4);
    bigTextShadow((640 - w) / 2, 116, name, 4, 3, inkL(White, 1), inkL(Blue, 0), 3, 2, -1);
    const std::string soft = "S O F T W A R E";
    int w2 = bigTextWidth(soft, 2);
    bigText((640 - w2) / 2, 148, soft, 2, 1, inkL(LightCyan, 1));
    fillL(190, 162, 450, 163, LightCyan, 16);
    centreText(320, 178, "präsentiert", inkL(LightGrey, 1));
}

}  // namespace

void drawLogo2Ega() { draw(false); }
void drawLogo2Cga() { draw(true); }

}  // namespace kwpic
