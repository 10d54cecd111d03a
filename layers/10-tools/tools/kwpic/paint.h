// Painting helpers of the picture sources on top of the graph model: dithers, shapes, lettering.
#pragma once

#include <string>
#include <vector>

namespace paint {

// The sixteen colours of the EGA/VGA default palette.
enum Colour : int {
    Black = 0,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGrey,
    DarkGrey,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White
};

// CGA bits under the palette switched by the game: clear bits show white, set bits black.
// Pictures shown before the first game (default palette) use On/Off the other way round.
constexpr int PaperW = 0;  // switched palette: looks white
constexpr int InkK = 1;    // switched palette: looks black

// Two-colour rendering of the same drawing: with a map set, every colour c is painted as a dither
// with levels[c] sixteenths of set bits (0 = clear, 16 = set); lines and letters take the nearer
// solid bit. Colours Bit0 and Bit1 always paint that bit. Null switches mapping off (16 colours).
constexpr int Bit0 = 16;
constexpr int Bit1 = 17;
void setCgaMap(const int* levels);
// Level tables. brightMap: set bits in proportion to the colour's brightness (looks like the
// 16-colour picture under the default palette, inverted under the switched one). darkMap: the
// reverse (looks like the 16-colour picture under the switched palette).
extern const int brightMap[16];
extern const int darkMap[16];
// The colour a line or letter of colour c gets (the solid bit under a map).
int solid(int c);

struct Point {
    int x, y;
};

// Solid rectangle, corners included (the graph model's bar in a given colour).
void box(int x1, int y1, int x2, int y2, int colour);
// One-pixel outline.
void frame(int x1, int y1, int x2, int y2, int colour);
void hline(int x1, int x2, int y, int colour);
void vline(int x, int y1, int y2, int colour);
void line(int x1, int y1, int x2, int y2, int colour);
// A line `w` pixels wide (drawn as offset copies to the right and down).
void thickLine(int x1, int y1, int x2, int y2, int w, int colour);
void pixel(int x, int y, int colour);

// Ordered dither of two colours: level 0 = all `a`, 16 = all `b` (4x4 Bayer matrix).
void dither(int x1, int y1, int x2, int y2, int a, int b, int level);
// True where a dither of the given level shows its second colour at (x, y).
bool ditherOn(int x, int y, int level);
// Vertical and horizontal blends from a to b by dithering.
void gradientV(int x1, int y1, int x2, int y2, int a, int b);
void gradientH(int x1, int y1, int x2, int y2, int a, int b);
// Horizontal stripes: one row of b every `period` rows.
void stripesH(int x1, int y1, int x2, int y2, int a, int b, int period);

// Ellipses (screen pixels are about 2.4 times taller than wide: rx = 2.4 ry looks round).
void ellipse(int cx, int cy, int rx, int ry, int colour);
void fillEllipse(int cx, int cy, int rx, int ry, int colour);
void ditherEllipse(int cx, int cy, int rx, int ry, int a, int b, int level);
// Polygons (even-odd fill of the outline, outline included).
void polygon(const std::vector<Point>& pts, int colour);
void fillPolygon(const std::vector<Point>& pts, int colour);
void ditherPolygon(const std::vector<Point>& pts, int a, int b, int level);
// A rounded box of corner radius r (in x pixels; y is r / 2).
void roundBox(int x1, int y1, int x2, int y2, int r, int colour);
// A raised bevel: light top-left edges, dark bottom-right, `w` pixels wide.
void bevel(int x1, int y1, int x2, int y2, int light, int dark, int w);

// Lettering. Texts are UTF-8 and converted to code page 437 (the game's font).
std::string cp(const std::string& utf8);
// The game's 8x8 font at (x, y); returns the x after the text.
int text(int x, int y, const std::string& utf8, int colour);
// The same, 7 pixels per character (the glyphs' empty right column dropped).
int narrowText(int x, int y, const std::string& utf8, int colour);
// Bold: drawn twice, the second time one pixel to the right.
int boldText(int x, int y, const std::string& utf8, int colour);
// Centred on x = cx.
void centreText(int cx, int y, const std::string& utf8, int colour);
// Glyphs scaled by sx, sy (each font pixel becomes sx x sy); returns the x after the text.
int bigText(int x, int y, const std::string& utf8, int sx, int sy, int colour);
int bigTextWidth(const std::string& utf8, int sx);
// Big lettering with a drop shadow offset by (dx, dy) and an optional outline colour (-1 none).
void bigTextShadow(int x, int y, const std::string& utf8, int sx, int sy, int colour, int shadow,
                   int dx, int dy, int outline);
// Letters whose face is filled with a vertical dither from a (top) to b (bottom).
void bigTextGradient(int x, int y, const std::string& utf8, int sx, int sy, int a, int b);
// The small stroked-looking font of the graph model, for fine print; returns the x after it.
int smallText(int x, int y, const std::string& utf8, int colour);
int smallTextWidth(const std::string& utf8);

}  // namespace paint
