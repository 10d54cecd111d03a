// Graphics pages of our EGA/VGA, CGA and Hercules adapters and the drawing on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace graph {

// Card (and driver) numbers as the program knows them.
enum Card : int16_t { NoCard = 0, CgaCard = 1, EgaVgaCard = 3, HerculesCard = 7 };

// Error codes reported by graphResult.
enum GraphError : int16_t {
    grOk = 0,
    grNoInitGraph = -1,
    grNotDetected = -2,
    grFileNotFound = -3,
    grInvalidDriver = -4,
    grNoLoadMem = -5,
    grInvalidMode = -10,
    grError = -11,
    grInvalidFont = -13,
    grInvalidFontNum = -14,
};

// Fonts of settextstyle: the 8x8 bitmap default font and the small (stroked-looking) font.
enum Font : int16_t { DefaultFont = 0, SmallFont = 2 };
enum LineStyle : int16_t { SolidLine = 0 };
enum Thickness : int16_t { NormWidth = 1, ThickWidth = 3 };
enum FillPattern : int16_t { EmptyFill = 0, SolidFill = 1 };
enum PutMode : int16_t { CopyPut = 0 };

// Start-up. registerDriver/registerSmallFont return a value >= 0 on success, a negative error.
int16_t registerDriver(Card card);
int16_t registerSmallFont();
// Enter graphics on a card: CGA mode 4 (640x200, 2 colours), EGA/VGA mode 0 (640x200, 16 colours,
// pages 0-3), Hercules mode 0 (720x348, 2 pages). Errors go to graphResult.
void initGraph(Card card, int16_t mode);
int16_t graphResult();  // returns the last error and resets it to grOk
std::string graphErrorMsg(int16_t code);
void closeGraph();      // back to text mode; the library is shut
void restoreCrtMode();  // text mode, the library stays initialised
void setGraphMode(
    int16_t mode);  // graphics again: pages cleared, palette, viewport and styles reset
int16_t getGraphMode();
bool graphicsActive();  // true while the screen shows graphics (not text mode)
Card currentCard();
int screenWidth();   // 640, or 720 on Hercules
int screenHeight();  // 200, or 348 on Hercules
int pageCount();
int getMaxX();  // screenWidth() - 1
int getMaxY();

// Pages: drawing goes to the active page, the visual page is what the monitor shows.
void setActivePage(int page);
void setVisualPage(int page);
int getActivePage();
int getVisualPage();

// Palette. EGA/VGA: 16 entries holding EGA colour values 0-63 (defaults 0,1,2,3,4,5,20,7,56..63).
// CGA/Hercules: entry 0 is the colour of clear bits, entry 1 that of set bits (0-15, default 0/15).
void setPalette(int index, int colour);
int getPaletteEntry(int index);

// Viewport: coordinates of all drawing are relative to its corner; with clip on, drawing is cut at
// its edge pixel by pixel.
struct ViewPort {
    int x1, y1, x2, y2;
    bool clip;
};
void setViewPort(int x1, int y1, int x2, int y2, bool clip);
ViewPort getViewSettings();
void clearViewPort();  // fills the viewport with colour 0 and moves the current point to (0,0)
void clearDevice();    // clears the whole active page

// Drawing state. In the two-colour modes every colour other than 0 draws set bits.
void setColor(int colour);
int getColor();
void setLineStyle(int style, uint16_t pattern, int thickness);
void setFillStyle(int pattern, int colour);
void setTextStyle(int font, int direction, int size);
int getTextFont();

void putPixel(int x, int y, int colour);
int getPixel(int x, int y);  // 0 outside the viewport when clipping
void line(int x1, int y1, int x2, int y2);
void moveTo(int x, int y);
void lineTo(int x, int y);
void rectangle(int x1, int y1, int x2, int y2);
void bar(int x1, int y1, int x2, int y2);  // solid, corners included, no outline
// Texts are CP437 bytes. outTextXY draws glyph pixels only (the gaps keep what was there).
void outTextXY(int x, int y, const std::string& text);
int textWidth(const std::string& text);
int textHeight(const std::string& text);

// Saving and restoring a screen region (copy mode).
uint32_t imageSize(int x1, int y1, int x2, int y2);
void getImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image);
void putImage(int x, int y, const std::vector<uint8_t>& image, int mode);

// Video BIOS scroll in graphics mode: a rectangle of 8x8 character cells (rows top..bottom,
// columns left..right, 0-based) of the visual page moves by `lines` cell rows; the freed rows are
// filled with `fill` (colour). lines = 0 clears the rectangle.
void biosScroll(bool up, int lines, int top, int left, int bottom, int right, uint8_t fill);

// Display memory, for the picture decoder. Offsets are bytes into the adapter's segment:
// EGA/VGA A000h (page p at p*4000h, row r at r*80, plane bits selected by mapMask),
// CGA B800h (even rows at 0, odd rows at 2000h, row at (r/2)*80),
// Hercules B000h (rows r mod 4 in banks of 2000h, row at (r/4)*90). Writes outside any visible
// pixel are dropped.
void egaWrite(uint32_t offset, uint8_t mapMask, uint8_t value);
void cgaWrite(uint32_t offset, uint8_t value);
void hercWrite(uint32_t offset, uint8_t value);

// Read access for the backends and the tests: palette indices (0-15, or 0/1 on the two-colour
// cards) of a page, screenWidth() x screenHeight(), row after row.
const uint8_t* pagePixels(int page);
// RGB of a pixel value under the current palette.
uint32_t pixelRgb(uint8_t value);

}  // namespace graph
