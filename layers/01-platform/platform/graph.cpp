// Our graphics adapters: pages of palette indices and the drawing on them.
#include "platform/graph.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/textcon.h"
#include "platform/textlog.h"

namespace graph {

namespace {

// These limits cover the largest case enterMode sets up: four pages on EGA/VGA, 720x348 on
// Hercules. blankPage is sized from them, and a reader of pagePixels takes width * height bytes
// from it, so a bigger mode must raise them too.
constexpr int MaxPages = 4;
constexpr int MaxWidth = 720;
constexpr int MaxHeight = 348;

// The adapter's default EGA palette (EGA colour values rgbRGB).
const uint8_t kDefaultEgaPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The 16 standard colours, for the entries of the two-colour cards.
const uint32_t kStandardRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Line styles 0-3 (solid, dotted, centre, dashed); style 4 takes the caller's pattern. The game
// draws solid lines only; the others are our own approximations.
const uint16_t kLinePatterns[4] = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// A page holds one byte per pixel on every card, so drawing is the same for all of them and only
// pixelValue and pixelRgb know the card's colours. `initialised` and `graphics` are separate:
// restoreCrtMode clears only the second, so setGraphMode may follow it, while closeGraph clears
// both.
struct Adapter {
    Card card = NoCard;
    int16_t mode = 0;
    bool initialised = false;
    bool graphics = false;
    int width = 640;
    int height = 200;
    // Stays 0 until the first enterMode, while the pixel vectors are empty, which is why drawing
    // calls test it first. Returning to text mode leaves it and the pages alone, so drawing then
    // still lands in the pages.
    int pages = 0;
    std::vector<uint8_t> pixels[MaxPages];
    int active = 0;
    int visual = 0;
    uint8_t palette[16] = {};
    // Absolute screen coordinates, with both corners inside the viewport.
    ViewPort view = {0, 0, 639, 199, true};
    int colour = 15;
    uint16_t linePattern = 0xFFFF;
    int thickness = NormWidth;
    int fillPattern = SolidFill;
    int fillColour = 15;
    int textFont = DefaultFont;
    int textDirection = 0;
    int textSize = 1;
    int cpX = 0;
    int cpY = 0;
    // Keeps the latest failure until graphResult reads it or initGraph succeeds; other successful
    // calls leave it as it is.
    int16_t error = grOk;
};

Adapter ad;

// What pagePixels hands out when no page exists (text mode before any graphics).
uint8_t blankPage[MaxWidth * MaxHeight] = {};

// True for NoCard as well, so before any initGraph the colour rules are those of the two-colour
// cards.
bool twoColour() {
    return ad.card != EgaVgaCard;
}
int maxColour() {
    return twoColour() ? 1 : 15;
}

// The two kinds of card reduce a colour differently: 16 becomes 0 on EGA/VGA, where only the low
// four bits count, but 1 on a two-colour card, where anything but 0 sets the pixel.
uint8_t pixelValue(int colour) {
    if (twoColour()) {
        return colour != 0 ? 1 : 0;
    }
    return static_cast<uint8_t>(colour & 15);
}

// Each card has exactly one accepted mode number; enterMode relies on this check, as it picks the
// size from the card alone.
bool validCardMode(Card card, int mode) {
    switch (card) {
        case CgaCard:
            return mode == 4;
        case EgaVgaCard:
        case HerculesCard:
            return mode == 0;
        default:
            return false;
    }
}

// Marks the monitor as changed when the drawing went to the page it shows.
void drawn() {
    // Drawing on a hidden page needs no refresh now, because setVisualPage requests one when that
    // page is brought up.
    if (ad.graphics && ad.active == ad.visual) {
        screen::touch();
    }
}

// Needs ad.pages > 0; without a page the vector is empty and there is nothing to point at.
uint8_t* activePixels() {
    return ad.pixels[ad.active].data();
}

// The one pixel writer of the drawing operations: absolute coordinates, cut at the screen and,
// with clipping on, at the viewport.
inline void plotAbs(int x, int y, uint8_t value) {
    // Tested even when clipping is on, as it keeps the index inside the page. With clipping off
    // the viewport only shifts the origin, and drawing may run past it up to the screen edge.
    if (x < 0 || y < 0 || x >= ad.width || y >= ad.height) {
        return;
    }
    if (ad.view.clip && (x < ad.view.x1 || x > ad.view.x2 || y < ad.view.y1 || y > ad.view.y2)) {
        return;
    }
    activePixels()[y * ad.width + x] = value;
}

// Takes viewport coordinates: with the viewport's left edge at 100, x = 5 lands in column 105.
inline void plot(int x, int y, uint8_t value) {
    plotAbs(x + ad.view.x1, y + ad.view.y1, value);
}

// Takes absolute, inclusive corners, already in ascending order. Reversed corners look the same as
// a rectangle clipped away entirely and draw nothing.
void fillAbs(int x1, int y1, int x2, int y2, uint8_t value) {
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, ad.width - 1);
    y2 = std::min(y2, ad.height - 1);
    if (ad.view.clip) {
        x1 = std::max(x1, ad.view.x1);
        y1 = std::max(y1, ad.view.y1);
        x2 = std::min(x2, ad.view.x2);
        y2 = std::min(y2, ad.view.y2);
    }
    if (x1 > x2 || y1 > y2) {
        return;
    }
    uint8_t* px = activePixels();
    for (int y = y1; y <= y2; ++y) {
        std::fill(px + y * ad.width + x1, px + y * ad.width + x2 + 1, value);
    }
}

// A thin Bresenham line with the line pattern, both end points included.
void thinLine(int x1, int y1, int x2, int y2, uint8_t value) {
    // dy is kept negative so that one error term serves all directions. From (0,0) to (4,2), dx =
    // 4, dy = -2 and err starts at 2; the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
    int dx = std::abs(x2 - x1);
    int dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1;
    int sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int step = 0;
    for (;;) {
        // The pattern is read from its top bit and repeats every 16 pixels; 0xCCCC gives two on,
        // two off. Steps count for clipped pixels too, so cutting a line does not shift its
        // dashes.
        if (ad.linePattern & (0x8000 >> (step & 15))) {
            plot(x1, y1, value);
        }
        ++step;
        // Tested after plotting, so a line whose end points coincide still sets one pixel.
        if (x1 == x2 && y1 == y2) {
            break;
        }
        // Both tests below use this one value, taken before err changes; that is what allows a
        // diagonal step in a single pass.
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// Thick lines are three thin lines side by side, offset across the main direction of the line
// (rows for flat lines, columns for steep ones).
void drawLine(int x1, int y1, int x2, int y2) {
    uint8_t value = pixelValue(ad.colour);
    if (ad.thickness != ThickWidth) {
        thinLine(x1, y1, x2, y2, value);
        return;
    }
    // An exact diagonal counts as flat. Each of the three lines starts the pattern afresh, so
    // their dashes line up across the thickness.
    bool flat = std::abs(x2 - x1) >= std::abs(y2 - y1);
    for (int d = -1; d <= 1; ++d) {
        if (flat) {
            thinLine(x1, y1 + d, x2, y2 + d, value);
        } else {
            thinLine(x1 + d, y1, x2 + d, y2, value);
        }
    }
}

// Reads the card, width and height, so enterMode must set those first. The pending error is left
// alone.
void resetState() {
    for (int i = 0; i < 16; ++i) {
        ad.palette[i] = twoColour() ? 0 : kDefaultEgaPalette[i];
    }
    // Set bits start out as standard colour 15, white, on black.
    if (twoColour()) {
        ad.palette[1] = 15;
    }
    ad.view = {0, 0, ad.width - 1, ad.height - 1, true};
    ad.colour = maxColour();
    ad.linePattern = 0xFFFF;
    ad.thickness = NormWidth;
    ad.fillPattern = SolidFill;
    ad.fillColour = maxColour();
    ad.textFont = DefaultFont;
    ad.textDirection = 0;
    ad.textSize = 1;
    ad.cpX = 0;
    ad.cpY = 0;
    ad.active = 0;
    ad.visual = 0;
}

// Shared by initGraph and setGraphMode, which check card and mode beforehand. Page buffers are
// refilled or emptied here, so a pointer got earlier from pagePixels must not be used afterwards.
void enterMode(Card card, int16_t mode) {
    ad.card = card;
    ad.mode = mode;
    ad.width = card == HerculesCard ? 720 : 640;
    ad.height = card == HerculesCard ? 348 : 200;
    ad.pages = card == EgaVgaCard ? 4 : (card == HerculesCard ? 2 : 1);
    for (int p = 0; p < MaxPages; ++p) {
        if (p < ad.pages) {
            ad.pixels[p].assign(static_cast<size_t>(ad.width) * ad.height, 0);
        } else {
            ad.pixels[p].clear();
        }
    }
    resetState();
    ad.graphics = true;
    screen::touch();
}

// Page contents, card, mode number and palette all survive; only the flag changes and the text
// screen is cleared.
void toTextMode() {
    ad.graphics = false;
    textcon::window(1, 1, textcon::Columns, textcon::Rows);
    textcon::clrScr();
    screen::touch();
}

int charScale() {
    return ad.textSize <= 1 ? 1 : ad.textSize;
}

// Stroked fonts are at their natural size for sizes 0 to 4; larger sizes scale by size / 4.
int smallScale() {
    // The division drops the remainder, so sizes 5 to 7 still draw at scale 1 and size 8 is the
    // first to double.
    return ad.textSize <= 4 ? 1 : ad.textSize / 4;
}

}  // namespace

// The card number itself is the success value. A failure is reported only through the return value
// and does not show up in graphResult.
int16_t registerDriver(Card card) {
    if (card != CgaCard && card != EgaVgaCard && card != HerculesCard) {
        return grInvalidDriver;
    }
    return card;
}

int16_t registerSmallFont() {
    return SmallFont;
}

// A refused call changes nothing but the error, so a mode that is already running goes on.
void initGraph(Card card, int16_t mode) {
    if (card == NoCard) {
        ad.error = grNotDetected;
        return;
    }
    if (!validCardMode(card, mode)) {
        // A known card with a wrong mode and an unknown card are told apart: CgaCard with mode 0
        // gives grInvalidMode, card number 2 gives grInvalidDriver.
        ad.error = card == CgaCard || card == EgaVgaCard || card == HerculesCard ? grInvalidMode
                                                                                 : grInvalidDriver;
        return;
    }
    ad.initialised = true;
    ad.error = grOk;
    enterMode(card, mode);
}

// Reading clears the error, so a caller that needs the code twice must keep it; a second call
// returns grOk.
int16_t graphResult() {
    int16_t e = ad.error;
    ad.error = grOk;
    return e;
}

// The bare numbers are codes that GraphError has no name for. An unlisted code still gets a text,
// for example -20 gives "Graphics error #-20".
std::string graphErrorMsg(int16_t code) {
    switch (code) {
        case grOk:
            return "No error";
        case grNoInitGraph:
            return "Graphics not initialized (use initGraph)";
        case grNotDetected:
            return "Graphics hardware not detected";
        case grFileNotFound:
            return "Device driver file not found";
        case grInvalidDriver:
            return "Invalid device driver file";
        case grNoLoadMem:
            return "Not enough memory to load driver";
        case -6:
            return "Out of memory in scan fill";
        case -7:
            return "Out of memory in flood fill";
        case -8:
            return "Font file not found";
        case -9:
            return "Not enough memory to load font";
        case grInvalidMode:
            return "Invalid graphics mode for selected driver";
        case grError:
            return "Graphics error";
        case -12:
            return "Graphics I/O error";
        case grInvalidFont:
            return "Invalid font file";
        case grInvalidFontNum:
            return "Invalid font number";
        default:
            return "Graphics error #" + std::to_string(code);
    }
}

// Closing twice is harmless and sets no error, unlike restoreCrtMode, which reports grNoInitGraph
// when the library is shut.
void closeGraph() {
    if (!ad.initialised) {
        return;
    }
    ad.initialised = false;
    toTextMode();
}

void restoreCrtMode() {
    if (!ad.initialised) {
        ad.error = grNoInitGraph;
        return;
    }
    toTextMode();
}

// Works from text mode or from within graphics, on the card given to initGraph. Even the mode
// already in use is entered anew, which blanks the pages.
void setGraphMode(int16_t mode) {
    if (!ad.initialised) {
        ad.error = grNoInitGraph;
        return;
    }
    if (!validCardMode(ad.card, mode)) {
        ad.error = grInvalidMode;
        return;
    }
    enterMode(ad.card, mode);
}

int16_t getGraphMode() {
    return ad.mode;
}
bool graphicsActive() {
    return ad.graphics;
}
Card currentCard() {
    return ad.card;
}
int screenWidth() {
    return ad.width;
}
int screenHeight() {
    return ad.height;
}
int pageCount() {
    return ad.pages;
}
int getMaxX() {
    return ad.width - 1;
}
int getMaxY() {
    return ad.height - 1;
}

// A page the card lacks is ignored without an error. No refresh is needed, since the monitor's
// page stays the same.
void setActivePage(int page) {
    if (page >= 0 && page < ad.pages) {
        ad.active = page;
    }
}

void setVisualPage(int page) {
    if (page >= 0 && page < ad.pages) {
        ad.visual = page;
        screen::touch();
    }
}

int getActivePage() {
    return ad.active;
}
int getVisualPage() {
    return ad.visual;
}

// Stored pixels keep their indices and only their RGB changes, so the whole picture must be
// refreshed. Excess colour bits are cut off: 64 becomes 0 on EGA/VGA, 16 becomes 0 on a two-colour
// card.
void setPalette(int index, int colour) {
    int entries = twoColour() ? 2 : 16;
    if (index < 0 || index >= entries) {
        ad.error = grError;
        return;
    }
    ad.palette[index] = static_cast<uint8_t>(colour & (twoColour() ? 15 : 63));
    screen::touch();
}

// All 16 entries can be read on any card; on the two-colour cards entries 2 to 15 are 0 after a
// mode is entered. A bad index gives 0 and no error.
int getPaletteEntry(int index) {
    if (index < 0 || index >= 16) {
        return 0;
    }
    return ad.palette[index];
}

// Corners must be ordered and on the screen, otherwise the old viewport stays. The current point
// is relative to the viewport, so it goes back to the new corner.
void setViewPort(int x1, int y1, int x2, int y2, bool clip) {
    if (x1 < 0 || y1 < 0 || x2 >= ad.width || y2 >= ad.height || x1 > x2 || y1 > y2) {
        ad.error = grError;
        return;
    }
    ad.view = {x1, y1, x2, y2, clip};
    ad.cpX = 0;
    ad.cpY = 0;
}

ViewPort getViewSettings() {
    return ad.view;
}

// fillAbs gets the corners as they are, because they are absolute already. The caller's clip flag
// is put back afterwards.
void clearViewPort() {
    if (ad.pages == 0) {
        return;
    }
    bool clip = ad.view.clip;
    ad.view.clip = true;
    fillAbs(ad.view.x1, ad.view.y1, ad.view.x2, ad.view.y2, 0);
    ad.view.clip = clip;
    ad.cpX = 0;
    ad.cpY = 0;
    drawn();
}

// Ignores the viewport when clearing but keeps it, so (0,0) for the current point means the
// viewport's corner. Colours and styles stay too.
void clearDevice() {
    if (ad.pages == 0) {
        return;
    }
    std::fill(ad.pixels[ad.active].begin(), ad.pixels[ad.active].end(), 0);
    ad.cpX = 0;
    ad.cpY = 0;
    drawn();
}

// Kept unreduced, so getColor returns exactly what was set; pixelValue cuts it to the card's range
// when something is drawn.
void setColor(int colour) {
    ad.colour = colour;
}
int getColor() {
    return ad.colour;
}

// The range check also guards the index into kLinePatterns. `pattern` counts only for style 4, and
// any thickness other than ThickWidth becomes NormWidth.
void setLineStyle(int style, uint16_t pattern, int thickness) {
    if (style < 0 || style > 4) {
        ad.error = grError;
        return;
    }
    ad.linePattern = style == 4 ? pattern : kLinePatterns[style];
    ad.thickness = thickness == ThickWidth ? ThickWidth : NormWidth;
}

void setFillStyle(int pattern, int colour) {
    ad.fillPattern = pattern;
    ad.fillColour = colour;
}

// An unknown font leaves the whole style unchanged. The size is stored as given; charScale and
// smallScale turn low or negative values into scale 1.
void setTextStyle(int font, int direction, int size) {
    if (font != DefaultFont && font != SmallFont) {
        ad.error = grInvalidFontNum;
        return;
    }
    ad.textFont = font;
    ad.textDirection = direction;
    ad.textSize = size;
}

int getTextFont() {
    return ad.textFont;
}

void putPixel(int x, int y, int colour) {
    if (ad.pages == 0) {
        return;
    }
    plot(x, y, pixelValue(colour));
    drawn();
}

// Returns the stored index, not the colour once passed to putPixel: on a two-colour card a pixel
// drawn with 12 reads back as 1.
int getPixel(int x, int y) {
    if (ad.pages == 0) {
        return 0;
    }
    int ax = x + ad.view.x1;
    int ay = y + ad.view.y1;
    if (ax < 0 || ay < 0 || ax >= ad.width || ay >= ad.height) {
        return 0;
    }
    if (ad.view.clip &&
        (ax < ad.view.x1 || ax > ad.view.x2 || ay < ad.view.y1 || ay > ad.view.y2)) {
        return 0;
    }
    return activePixels()[ay * ad.width + ax];
}

void line(int x1, int y1, int x2, int y2) {
    if (ad.pages == 0) {
        return;
    }
    drawLine(x1, y1, x2, y2);
    drawn();
}

// The point may lie outside the viewport or the screen; cutting happens only when something is
// drawn.
void moveTo(int x, int y) {
    ad.cpX = x;
    ad.cpY = y;
}

void lineTo(int x, int y) {
    line(ad.cpX, ad.cpY, x, y);
    ad.cpX = x;
    ad.cpY = y;
}

// Calls drawLine rather than line, so the refresh is requested once. The sides run round the
// rectangle, each starting the line pattern anew, and the shared corners are simply written twice.
void rectangle(int x1, int y1, int x2, int y2) {
    if (ad.pages == 0) {
        return;
    }
    drawLine(x1, y1, x2, y1);
    drawLine(x2, y1, x2, y2);
    drawLine(x2, y2, x1, y2);
    drawLine(x1, y2, x1, y1);
    drawn();
}

void bar(int x1, int y1, int x2, int y2) {
    if (ad.pages == 0) {
        return;
    }
    // fillAbs drops reversed corners, so they are sorted here: bar(10, 5, 2, 5) fills columns 2 to
    // 10 of row 5.
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    // Only solid fills are modelled; the empty fill paints the background colour.
    uint8_t value = ad.fillPattern == EmptyFill ? 0 : pixelValue(ad.fillColour);
    fillAbs(x1 + ad.view.x1, y1 + ad.view.y1, x2 + ad.view.x1, y2 + ad.view.y1, value);
    drawn();
}

// The log receives the absolute position, the unreduced colour and the full text, whether or not
// clipping hides any of it. The current point is neither used nor moved.
void outTextXY(int x, int y, const std::string& text) {
    if (ad.pages == 0) {
        return;
    }
    textlog::graphicsText(ad.active, x + ad.view.x1, y + ad.view.y1, ad.colour, ad.textFont, text);
    uint8_t value = pixelValue(ad.colour);
    if (ad.textFont == SmallFont) {
        int s = smallScale();
        int h = font::smallHeight();
        int penX = x;
        for (unsigned char ch : text) {
            font::SmallGlyph g = font::smallGlyph(ch);
            for (int r = 0; r < h; ++r) {
                uint8_t bits = g.rows[r];
                // A glyph row is a single byte with the leftmost pixel in bit 7, so at most eight
                // columns are drawn, while the pen below moves on by the full glyph width.
                for (int c = 0; c < g.width && c < 8; ++c) {
                    if (bits & (0x80 >> c)) {
                        // A set bit becomes a block of s by s pixels.
                        for (int dy = 0; dy < s; ++dy) {
                            for (int dx = 0; dx < s; ++dx) {
                                plot(penX + c * s + dx, y + r * s + dy, value);
                            }
                        }
                    }
                }
            }
            penX += g.width * s;
        }
    } else {
        int s = charScale();
        int penX = x;
        for (unsigned char ch : text) {
            const uint8_t* g = font::glyph8x8(ch);
            for (int r = 0; r < 8; ++r) {
                uint8_t bits = g[r];
                if (bits == 0) {
                    continue;
                }
                for (int c = 0; c < 8; ++c) {
                    if (bits & (0x80 >> c)) {
                        if (s == 1) {
                            plot(penX + c, y + r, value);
                        } else {
                            for (int dy = 0; dy < s; ++dy) {
                                for (int dx = 0; dx < s; ++dx) {
                                    plot(penX + c * s + dx, y + r * s + dy, value);
                                }
                            }
                        }
                    }
                }
            }
            penX += 8 * s;
        }
    }
    drawn();
}

// Sums the same advances outTextXY gives its pen, so a second text placed at x plus this width
// joins on. In the default font at size 2, "AB" is 2 * 8 * 2 = 32 pixels wide.
int textWidth(const std::string& text) {
    if (ad.textFont == SmallFont) {
        int w = 0;
        for (unsigned char ch : text) {
            w += font::smallGlyph(ch).width;
        }
        return w * smallScale();
    }
    return static_cast<int>(text.size()) * 8 * charScale();
}

// The text does not matter: the height is that of one line.
int textHeight(const std::string&) {
    if (ad.textFont == SmallFont) {
        return font::smallHeight() * smallScale();
    }
    return 8 * charScale();
}

// Corners are inclusive and may come in either order. (0,0) to (7,3) is 8 by 4 pixels, so 4 + 32 =
// 36 bytes.
uint32_t imageSize(int x1, int y1, int x2, int y2) {
    uint32_t w = static_cast<uint32_t>(std::abs(x2 - x1) + 1);
    uint32_t h = static_cast<uint32_t>(std::abs(y2 - y1) + 1);
    return 4 + w * h;
}

// Image layout: width and height as little-endian 16-bit words, then the pixel values row after
// row. Pixels outside the screen read as 0.
void getImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 > y2) {
        std::swap(y1, y2);
    }
    int w = x2 - x1 + 1;
    int h = y2 - y1 + 1;
    image.assign(imageSize(x1, y1, x2, y2), 0);
    // A width of 300 (0x012C) is stored as 0x2C, then 0x01.
    image[0] = static_cast<uint8_t>(w & 0xFF);
    image[1] = static_cast<uint8_t>(w >> 8);
    image[2] = static_cast<uint8_t>(h & 0xFF);
    image[3] = static_cast<uint8_t>(h >> 8);
    // Checked only after the header is written, so without a page the caller still gets a
    // well-formed image, all zeros.
    if (ad.pages == 0) {
        return;
    }
    const uint8_t* px = activePixels();
    // The columns of the rectangle that lie on the screen; the others stay 0.
    int left = x1 + ad.view.x1;
    // With left = -3 and w = 10, c0 is 3 and c1 is 10: the first three bytes of a row stay 0 and
    // seven are copied. A rectangle wholly off the screen gives c0 >= c1 and the loop does not
    // run.
    int c0 = std::max(0, -left);
    int c1 = std::min(w, ad.width - left);
    for (int r = 0; r < h && c0 < c1; ++r) {
        int ay = y1 + r + ad.view.y1;
        if (ay < 0 || ay >= ad.height) {
            continue;
        }
        std::memcpy(image.data() + 4 + static_cast<size_t>(r) * w + c0,
                    px + ay * ad.width + left + c0, static_cast<size_t>(c1 - c0));
    }
}

void putImage(int x, int y, const std::vector<uint8_t>& image, int mode) {
    if (ad.pages == 0 || image.size() < 4) {
        return;
    }
    int w = image[0] | (image[1] << 8);
    int h = image[2] | (image[3] << 8);
    // The header must not promise more pixels than the buffer holds, as the copy below trusts w
    // and h. Surplus bytes at the end are ignored.
    if (image.size() < 4 + static_cast<size_t>(w) * h) {
        ad.error = grError;
        return;
    }
    // The part of the image inside the screen and, when clipping, the viewport: the same
    // pixels plot() would set, a row at a time.
    int left = x + ad.view.x1;
    int top = y + ad.view.y1;
    int minX = ad.view.clip ? std::max(0, ad.view.x1) : 0;
    int maxX = ad.view.clip ? std::min(ad.width - 1, ad.view.x2) : ad.width - 1;
    int minY = ad.view.clip ? std::max(0, ad.view.y1) : 0;
    int maxY = ad.view.clip ? std::min(ad.height - 1, ad.view.y2) : ad.height - 1;
    // With left = 630, w = 20 and maxX = 639, c1 is 10, so the right half is cut. An image wholly
    // outside leaves an empty range.
    int c0 = std::max(0, minX - left);
    int c1 = std::min(w, maxX - left + 1);
    int r0 = std::max(0, minY - top);
    int r1 = std::min(h, maxY - top + 1);
    bool two = twoColour();
    uint8_t* px = activePixels();
    for (int r = r0; r < r1; ++r) {
        const uint8_t* in = image.data() + 4 + static_cast<size_t>(r) * w;
        uint8_t* out = px + (top + r) * ad.width + left;
        for (int c = c0; c < c1; ++c) {
            // Values are fitted to the current card, so an image taken on EGA/VGA can be put on a
            // two-colour card, where every index but 0 sets the pixel.
            out[c] = two ? (in[c] != 0 ? 1 : 0) : (in[c] & 15);
        }
    }
    drawn();
}

// Works on the visual page, not the active one, and pays no heed to the viewport. Cells beyond the
// screen are cut off; on Hercules 348 / 8 gives 43 whole rows, so the last four pixel lines are
// out of reach.
void biosScroll(bool up, int lines, int top, int left, int bottom, int right, uint8_t fill) {
    if (ad.pages == 0) {
        return;
    }
    int cols = ad.width / 8;
    int rows = ad.height / 8;
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, rows - 1);
    right = std::min(right, cols - 1);
    if (top > bottom || left > right) {
        return;
    }
    int height = bottom - top + 1;
    // Clearing is treated as a scroll by the full height: `moved` becomes 0, so nothing is copied
    // and every row is filled.
    if (lines <= 0 || lines > height) {
        lines = height;
    }
    uint8_t* px = ad.pixels[ad.visual].data();
    uint8_t value = pixelValue(fill);
    int x0 = left * 8;
    int w = (right - left + 1) * 8;
    auto rowPtr = [&](int pixelRow) { return px + pixelRow * ad.width + x0; };
    int moved = (height - lines) * 8;
    if (up) {
        // Source rows lie below their targets, so copying runs from the top down and reads each
        // row before it is overwritten. For cell rows 0 to 2 and lines = 1, pixel rows 8 to 23
        // move to 0 to 15, and 16 to 23 are filled.
        for (int r = 0; r < moved; ++r) {
            int dst = top * 8 + r;
            std::copy(rowPtr(dst + lines * 8), rowPtr(dst + lines * 8) + w, rowPtr(dst));
        }
        for (int r = moved; r < height * 8; ++r) {
            std::fill(rowPtr(top * 8 + r), rowPtr(top * 8 + r) + w, value);
        }
    } else {
        // Here the sources lie above their targets, so the copy must run from the bottom up. In
        // the same example row 15 goes to 23 first and row 0 to 8 last, then rows 0 to 7 are
        // filled.
        for (int r = moved - 1; r >= 0; --r) {
            int dst = bottom * 8 + 7 - (moved - 1 - r);
            int src = dst - lines * 8;
            std::copy(rowPtr(src), rowPtr(src) + w, rowPtr(dst));
        }
        for (int r = 0; r < lines * 8; ++r) {
            std::fill(rowPtr(top * 8 + r), rowPtr(top * 8 + r) + w, value);
        }
    }
    screen::touch();
}

// The eight bits of a display byte as eight pixel bytes of 0 or 1, in memory order (the
// leftmost pixel, bit 7, first).
static uint64_t bitBytes(uint8_t value) {
    // Built once, on the first call. Copying the bytes in with memcpy, not shifting them, keeps
    // the leftmost pixel at the lowest address whatever the machine's byte order.
    static const auto table = [] {
        std::array<uint64_t, 256> t{};
        for (int v = 0; v < 256; ++v) {
            uint8_t bytes[8];
            for (int b = 0; b < 8; ++b) {
                bytes[b] = (v & (0x80 >> b)) ? 1 : 0;
            }
            std::memcpy(&t[static_cast<size_t>(v)], bytes, 8);
        }
        return t;
    }();
    return table[value];
}

// Takes effect in text mode too once the EGA/VGA pages exist; only the refresh depends on graphics
// being shown.
void egaWrite(uint32_t offset, uint8_t mapMask, uint8_t value) {
    if (ad.card != EgaVgaCard) {
        return;
    }
    uint32_t page = offset / 0x4000;
    uint32_t inPage = offset % 0x4000;
    // A page spans 16384 bytes but shows 80 * 200 = 16000; the 384 after them have no pixels.
    if (page >= static_cast<uint32_t>(ad.pages) || inPage >= 80u * 200u) {
        return;
    }
    // Offset 0x4051 is byte 81 of page 1: row 1, second byte, so pixels 8 to 15.
    uint8_t* px = ad.pixels[page].data() + (inPage / 80) * 640 + (inPage % 80) * 8;
    // All eight pixels of the byte at once: a pixel keeps the planes outside the mask and
    // takes the mask's planes where its bit is set.
    constexpr uint64_t kEachByte = 0x0101010101010101ull;
    // Each factor is at most 15, so no product carries into the next byte. With mapMask 2 and
    // value 0x80, `keep` is 13 in every byte; eight pixels of 5 become one 7, (5 & 13) | 2,
    // followed by seven 5s.
    uint64_t keep = kEachByte * static_cast<uint8_t>(~mapMask & 15);
    uint64_t set = bitBytes(value) * (mapMask & 15u);
    uint64_t eight = 0;
    std::memcpy(&eight, px, 8);
    eight = (eight & keep) | set;
    std::memcpy(px, &eight, 8);
    if (ad.graphics && static_cast<int>(page) == ad.visual) {
        screen::touch();
    }
}

void cgaWrite(uint32_t offset, uint8_t value) {
    if (ad.card != CgaCard) {
        return;
    }
    uint32_t bank = offset / 0x2000;
    uint32_t inBank = offset % 0x2000;
    // Each bank holds 100 rows of 80 bytes; the bytes after them, and any further bank, show
    // nothing.
    if (bank > 1 || inBank >= 80u * 100u) {
        return;
    }
    // The bank picks even or odd rows: offset 0x2050 is byte 80 of bank 1, which is row 3.
    uint32_t row = (inBank / 80) * 2 + bank;
    uint8_t* px = ad.pixels[0].data() + row * 640 + (inBank % 80) * 8;
    uint64_t eight = bitBytes(value);
    // There are no planes to preserve, so all eight pixels are replaced and clear bits write 0.
    std::memcpy(px, &eight, 8);
    if (ad.graphics) {
        screen::touch();
    }
}

void hercWrite(uint32_t offset, uint8_t value) {
    if (ad.card != HerculesCard) {
        return;
    }
    uint32_t page = offset / 0x8000;
    uint32_t inPage = offset % 0x8000;
    uint32_t bank = inPage / 0x2000;
    uint32_t inBank = inPage % 0x2000;
    // Four banks interleave: offset 0x205A is byte 90 of bank 1, which is row 1 * 4 + 1 = 5.
    uint32_t row = (inBank / 90) * 4 + bank;
    // The row test also drops the unused tail of each bank, since 87 rows of 90 bytes there
    // already make up the 348 lines.
    if (page >= static_cast<uint32_t>(ad.pages) || row >= 348) {
        return;
    }
    uint8_t* px = ad.pixels[page].data() + row * 720 + (inBank % 90) * 8;
    uint64_t eight = bitBytes(value);
    std::memcpy(px, &eight, 8);
    if (ad.graphics && static_cast<int>(page) == ad.visual) {
        screen::touch();
    }
}

// The pointer refers to the live page, so later drawing shows through it, and it holds only until
// the next mode is entered. A page the card lacks gives the blank one instead of null.
const uint8_t* pagePixels(int page) {
    if (page < 0 || page >= ad.pages) {
        return blankPage;
    }
    return ad.pixels[page].data();
}

uint32_t pixelRgb(uint8_t value) {
    // The palette entry is here an index into the 16 standard colours, not an EGA colour value.
    if (twoColour()) {
        return kStandardRgb[ad.palette[value != 0 ? 1 : 0] & 15];
    }
    // EGA colour value rgbRGB: the upper bits add a third, the lower two thirds of a channel.
    uint8_t e = ad.palette[value & 15];
    // Default entry 6 is 20, binary 010100: red has only its lower bit (0xAA), green only its
    // upper bit (0x55) and blue neither, giving 0xAA5500.
    auto channel = [e](int hi, int lo) { return ((e >> hi) & 1) * 0x55 + ((e >> lo) & 1) * 0xAA; };
    uint32_t r = static_cast<uint32_t>(channel(5, 2));
    uint32_t g = static_cast<uint32_t>(channel(4, 1));
    uint32_t b = static_cast<uint32_t>(channel(3, 0));
    return (r << 16) | (g << 8) | b;
}

}  // namespace graph
