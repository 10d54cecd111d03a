// The 80x25 text console: screen cells, the console's own output window and cursor, BIOS scroll.
#pragma once

#include <cstdint>
#include <string>

namespace textcon {

constexpr int Columns = 80;
constexpr int Rows = 25;

struct Cell {
    uint8_t ch;    // CP437
    uint8_t attr;  // bits 0-3 foreground, 4-6 background, 7 blink
};

// Direct cell access; columns 1..80, rows 1..25. A write past column 80 continues on the next row;
// writes past the last cell are dropped. The cursor does not move.
Cell getCell(int col, int row);
void putCell(int col, int row, Cell cell);
void writeCells(int col, int row, const std::string& text, uint8_t attr);
const Cell* cells();  // all 2000 cells, row after row (for the backends and tests)

// The console's output through its output window: coordinates relative to that window,
// 1-based. write() handles CR, LF, BS and the bell (7); text wraps and scrolls inside the window.
void window(int x1, int y1, int x2, int y2);
void windowRect(int& x1, int& y1, int& x2, int& y2);
void clrScr();
void clrEol();
void gotoXY(int x, int y);
int whereX();
int whereY();
void textAttr(uint8_t attr);
uint8_t getTextAttr();
uint8_t startupAttr();  // the attribute the console had when the program started (07h)
void textColor(int colour);
void textBackground(int colour);
void write(const std::string& text);
void writeLn(const std::string& text);
void insLine();
void delLine();

// Cursor shape through the video service (start and end scan line; start 8 / end 0 hides it).
void setCursorShape(uint8_t start, uint8_t end);
void getCursorShape(uint8_t& start, uint8_t& end);
// The cursor cell on the screen (absolute, 1-based), for the backends.
void cursorPosition(int& col, int& row);

// BIOS scroll of a rectangle (0-based rows and columns) up or down by `lines`, filling with `attr`;
// lines = 0 clears the rectangle.
void biosScroll(bool up, int lines, int top, int left, int bottom, int right, uint8_t attr);

// The equipment word of the BIOS: bits 4-5 = 11b for an 80x25 monochrome start (--mono).
uint16_t equipmentWord();
void setMonochrome(bool mono);

// Back to the state of a freshly started program (tests).
void reset();

}  // namespace textcon
