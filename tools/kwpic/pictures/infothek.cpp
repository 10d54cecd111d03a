// INFOTHEK: the library of services: shelves, the player's lines and the six-item menu.
#include "tools/kwpic/pictures/common.h"

namespace kwpic {

namespace {

using namespace paint;
using namespace art;

// Paints the library page: draw sets cgaLayout and blacks out the page, then adds a bookshelf at
// each side, the title, the card for the player's lines and the menu. Since all of it goes on top
// of the cleared page, the clearing has to stay first. menu takes the layout as an argument, as
// its coordinates differ between the two.
void shelf(int x1, int x2) {
    fillL(x1, 0, x2, 150, Brown, 10);
    for (int y = 12; y < 150; y += 28) {
        fillL(x1, y + 20, x2, y + 23, Black, 16);
        int x = x1 + 2;
        int i = 0;
        // Only a book's left edge is tested. Both shelves are 36 wide, so books start at offsets
        // 2, 7, 13, 20 and 28 and the last ends at 32; another width needs its end checked.
        while (x < x2 - 5) {
            // Widths run 4, 5, 6, 7 and repeat, in step with the four colours.
            int bw = 4 + (i * 5) % 4;
            const int spines[4] = {Red, Green, Blue, LightGrey};
            fillL(x, y + 4 + (i % 3), x + bw, y + 19, spines[i % 4], (i % 2) ? 6 : 11);
            x += bw + 1;
            ++i;
        }
    }
}

void menu(bool cga) {
    int mx1 = cga ? 170 : 166;
    int mx2 = cga ? 472 : 475;
    if (!cga) {
        box(mx1 - 5, 151, mx2 + 5, 182, Black);
    }
    // Each smaller box leaves a rim of the one before; in CGA both are Bit1 and merge into one
    // field.
    box(mx1 - 3, 152, mx2 + 3, 181, cga ? Bit1 : LightCyan);
    box(mx1, 154, mx2, 179, cga ? Bit1 : White);
    const char* labels[6] = {"Depotübersicht", "Aktienseller", "Mitwirkende",
                             "Chartdienst",    "Infoseiten",   "zurück"};
    for (int k = 0; k < 6; ++k) {
        // Labels fill the left column first: k = 5 gives column 1, row 2, so y = 172.
        int col = k / 3;
        int row = k % 3;
        int gapL = cga ? (col ? 346 : 186) : (col ? 342 : 182);
        int gapR = cga ? (col ? 456 : 296) : (col ? 459 : 299);
        int y = 154 + 9 * row;
        int colour = cga ? Bit0 : Blue;
        std::string label = labels[k];
        if (cga && k == 0) {
            // 14 letters do not fit the 111-pixel gap in 8-pixel letters.
            narrowText((gapL + gapR + 1) / 2 - 49, y, label, colour);
        } else {
            centreText((gapL + gapR + 1) / 2, y, label, colour);
        }
    }
    vline(cga ? 321 : 320, 155, 178, cga ? Bit0 : LightCyan);
}

void draw(bool cga) {
    cgaLayout = cga;
    // The refusal area (40-600 x 30-60) and the top are plain clear/black.
    fillL(0, 0, 639, 199, Black, 0);
    shelf(0, 36);
    shelf(603, 639);
    const std::string title = "I N F O T H E K";
    int w = bigTextWidth(title, 2);
    if (cga) {
        box((640 - w) / 2 - 8, 3, (640 + w) / 2 + 8, 26, Bit1);
        bigText((640 - w) / 2, 6, title, 2, 2, Bit0);
    } else {
        bigText((640 - w) / 2 + 2, 7, title, 2, 2, Blue);
        bigTextGradient((640 - w) / 2, 5, title, 2, 2, Yellow, LightRed);
    }
    centreText(320, 72, "Dienste und Auskünfte rund um Ihr Depot", inkL(LightCyan, 1));
    // The player's lines on a card (clear bits / white, the game writes in colour 1 / 5).
    if (cga) {
        frame(150, 94, 432, 135, Bit1);
        frame(152, 95, 430, 134, Bit1);
    } else {
        box(156, 97, 438, 138, DarkGrey);
        box(150, 94, 432, 135, White);
        frame(152, 95, 430, 134, LightGrey);
    }
    menu(cga);
    // The two escapes are the UTF-8 bytes of a middle dot. The space after them must stay, as a
    // following C would be read as another hex digit.
    narrowText(100, 186, "Aktienseller kostet 1000,- DM \xc2\xb7 Chartdienst kostet 500,- DM",
               inkL(LightGrey, 1));
}

}  // namespace

void drawInfothekEga() { draw(false); }
void drawInfothekCga() { draw(true); }

}  // namespace kwpic
