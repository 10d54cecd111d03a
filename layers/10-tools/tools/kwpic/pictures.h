// The picture set: every picture's drawing procedures and the game's drawing areas on it.
#pragma once

#include <string>
#include <vector>

namespace kwpic {

// How a picture is shown in the CGA layout: before the first game (default palette, clear bits
// black) or inside a game (switched palette, clear bits white); MENU is seen both ways.
enum class CgaLook { Default, Switched, Both };

struct PictureDef {
    const char* name;    // upper-case base name, e.g. "STOCK"
    const char* egaExt;  // "EGA" or "PIC"
    void (*drawEga)();   // draws on the active page in the 16-colour layout
    void (*drawCga)();   // draws on the active page in the two-colour layout
    CgaLook look;
};

// Every picture in the order of the contact sheet; read by render, sheet, overlay and the tests.
const std::vector<PictureDef>& pictureTable();
const PictureDef* findPicture(const std::string& name);  // case-insensitive; null if unknown

// A place where the game draws on a picture or requires a background colour.
struct Area {
    int x1, y1, x2, y2;  // inclusive pixels
    int bg;              // every pixel must have this colour (-1: no requirement)
    unsigned avoidMask;  // colours (bits 0-15) that must not occur there (contrast with text)
    int ring;            // >0: only a frame of this width is required (answer boxes)
    int textX, textY;    // where the sample text starts
    std::string sample;  // sample text (CP437), drawn `lines` times
    int lines, pitch;    // sample lines and their distance
    int colour;          // the game's text colour there
    std::string what;    // short description
};

// The drawing areas of a picture in a layout (cga true: the two-colour layout).
std::vector<Area> pictureAreas(const std::string& name, bool cga);

// Board labels and full names of the 50 shares, read from content/shares.txt (UTF-8);
// placeholders when the file is missing (shareSourceFound() then false).
void loadShares(const std::string& path);
const std::string& boardLabel(int share);  // share 1-50
const std::string& fullName(int share);
bool shareSourceFound();

// Drawing procedures of the pictures, one file each under pictures/.
void drawLogo2Ega();
void drawLogo2Cga();
void drawLogo3Ega();
void drawLogo3Cga();
void drawTitleEga();
void drawTitleCga();
void drawMenuEga();
void drawMenuCga();
void drawPlaydataEga();
void drawPlaydataCga();
void drawEingtestEga();
void drawEingtestCga();
void drawTestauswEga();
void drawTestauswCga();
void drawReaktEga();
void drawReaktCga();
void drawStockEga();
void drawStockCga();
void drawInfothekEga();
void drawInfothekCga();
void drawDepotEga();
void drawDepotCga();
void drawKurs1Ega();
void drawKurs1Cga();
void drawKurs2Ega();
void drawKurs2Cga();
void drawGeierEga();
void drawGeierCga();
void drawEndetimeEga();
void drawEndetimeCga();
void drawEndemillEga();
void drawEndemillCga();
void drawVerkaufEga();
void drawVerkaufCga();
void drawInfoEga();
void drawInfoCga();
void drawNotizEga();
void drawNotizCga();
void drawZeitungEga();
void drawZeitungCga();
void drawZeit2Ega();
void drawZeit2Cga();
void drawTelexEga();
void drawTelexCga();
void drawFunkEga();
void drawFunkCga();
void drawWriterEga();
void drawWriterCga();

}  // namespace kwpic
