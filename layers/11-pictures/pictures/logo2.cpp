// LOGO2: the makers' logo: a whirlwind over the word mark.
#include <cmath>

#include "pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

void draw(bool cga) {
    cgaLayout = cga;
    fillL(0, 0, 639, 199, Black, 0);
    // The whirl: three spiral arms, each in its own colour (two colours: solid, solid, dotted),
    // so that the arms read apart; dark at the eye.
    const int armColour[3] = {LightCyan, Cyan, LightBlue};
    for (int arm = 0; arm < 3; ++arm) {
        for (int i = 0; i < 1400; ++i) {
            double t = i / 1400.0;
            double a = t * 4 * 3.14159 + arm * 2.0944;
            double r = 6 + 100 * t;
            int x = 320 + int(r * 2.3 * std::cos(a));
            int y = 52 + int(r * 0.48 * std::sin(a));
            int c = t < 0.2 ? Blue : armColour[arm];
            int w = 1 + int(t * (4 - arm));
            for (int k = 0; k < w; ++k) {
                bool on = arm < 2 ? (t > 0.2 || (i + k) % 2) : ((x + k) % 3 == 0);
                pixel(x + k, y, cga ? (on ? Bit1 : Bit0) : c);
                if (t > 0.5 && arm == 0) {
                    pixel(x + k, y + 1, cga ? Bit1 : c);
                }
            }
        }
    }
    fillL(190, 108, 450, 109, LightCyan, 16);
    const std::string name = "K U R S W I R B E L";
    int w = bigTextWidth(name, 3);
    bigTextShadow((640 - w) / 2, 116, name, 3, 3, inkL(White, 1), inkL(Blue, 0), 3, 2, -1);
    const std::string soft = "S O F T W A R E";
    int w2 = bigTextWidth(soft, 2);
    bigText((640 - w2) / 2, 148, soft, 2, 1, inkL(LightCyan, 1));
    fillL(190, 162, 450, 163, LightCyan, 16);
    centreText(320, 178, "präsentiert", inkL(LightGrey, 1));
}

}  // namespace

void drawLogo2Ega() {
    draw(false);
}
void drawLogo2Cga() {
    draw(true);
}

}  // namespace kwpic
