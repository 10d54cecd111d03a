// The 80x25 text console: cells, the output window and cursor, BIOS scroll.
#include "platform/textcon.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "platform/textlog.h"

namespace textcon {

namespace {

// Keeps the text screen as a grid of character and attribute cells in one shared console, together
// with the output window, the cursor and the current attribute. Written text goes to the cursor,
// wraps and scrolls inside the window, while the direct cell calls and the BIOS scroll ignore
// window and cursor. Changes to cells or cursor end in screen::touch(), which tells the backends
// to present again.
constexpr uint8_t kStartAttr = 0x07;

// The window lies inside the grid and the cursor inside the window. The functions that move either
// one keep this true, and write() relies on it because at() checks nothing.
struct Console {
    Cell cells[Columns * Rows];
    int winX1 = 1, winY1 = 1, winX2 = Columns, winY2 = Rows;
    int curX = 1, curY = 1;  // absolute, 1-based
    uint8_t attr = kStartAttr;
    uint8_t cursorStart = 6, cursorEnd = 7;
    bool mono = false;
};

Console con;

// Callers must pass 1-based coordinates inside the grid: column 80 of row 25 is index 1999.
Cell& at(int col, int row) {
    return con.cells[(row - 1) * Columns + (col - 1)];
}

void fillRect(int x1, int y1, int x2, int y2, uint8_t attr) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            at(x, y) = Cell{' ', attr};
        }
    }
}

// Moves rows top..bottom of columns left..right (1-based) up (lines > 0) or down.
void scrollRect(bool up, int lines, int x1, int y1, int x2, int y2, uint8_t attr) {
    int height = y2 - y1 + 1;
    // A count of 0, or one that reaches the height, leaves no row to keep, so the whole rectangle
    // is blanked.
    if (lines <= 0 || lines >= height) {
        fillRect(x1, y1, x2, y2, attr);
        return;
    }
    if (up) {
        // Rows are copied from the top down so that each is read before it is overwritten;
        // scrolling down needs the opposite order. For rows 1 to 25 and one line, rows 1 to 24
        // take 2 to 25 and row 25 is blanked.
        for (int y = y1; y <= y2 - lines; ++y) {
            for (int x = x1; x <= x2; ++x) {
                at(x, y) = at(x, y + lines);
            }
        }
        fillRect(x1, y2 - lines + 1, x2, y2, attr);
    } else {
        for (int y = y2; y >= y1 + lines; --y) {
            for (int x = x1; x <= x2; ++x) {
                at(x, y) = at(x, y - lines);
            }
        }
        fillRect(x1, y1, x2, y1 + lines - 1, attr);
    }
}

// The column stays as it is. On the window's last row the cursor stays too and the contents move
// up.
void lineFeed() {
    if (con.curY < con.winY2) {
        ++con.curY;
    } else {
        scrollRect(true, 1, con.winX1, con.winY1, con.winX2, con.winY2, con.attr);
    }
}

void bell() {
    speaker::sound(800);
    pcclock::delay(200);
    speaker::noSound();
}

}  // namespace

Cell getCell(int col, int row) {
    if (col < 1 || col > Columns || row < 1 || row > Rows) {
        return Cell{' ', kStartAttr};
    }
    return at(col, row);
}

void putCell(int col, int row, Cell cell) {
    if (col < 1 || col > Columns || row < 1 || row > Rows) {
        return;
    }
    at(col, row) = cell;
    screen::touch();
}

// The text runs on through the grid, so it continues on the next row after column 80, whatever the
// window. Characters outside the grid are skipped but still counted, and control codes are stored
// as ordinary characters.
void writeCells(int col, int row, const std::string& text, uint8_t attr) {
    if (textlog::active()) {
        textlog::cellText(col, row, attr, text);
    }
    int index = (row - 1) * Columns + (col - 1);
    for (unsigned char c : text) {
        if (index >= 0 && index < Columns * Rows) {
            con.cells[index] = Cell{c, attr};
        }
        ++index;
    }
    screen::touch();
}

// Points into the live console, row after row, so later writes show through it.
const Cell* cells() {
    return con.cells;
}

void window(int x1, int y1, int x2, int y2) {
    // A rectangle that does not fit is ignored, and the old window and cursor stay.
    if (x1 < 1 || y1 < 1 || x2 > Columns || y2 > Rows || x1 > x2 || y1 > y2) {
        return;
    }
    con.winX1 = x1;
    con.winY1 = y1;
    con.winX2 = x2;
    con.winY2 = y2;
    con.curX = x1;
    con.curY = y1;
    screen::touch();
}

void windowRect(int& x1, int& y1, int& x2, int& y2) {
    x1 = con.winX1;
    y1 = con.winY1;
    x2 = con.winX2;
    y2 = con.winY2;
}

void clrScr() {
    fillRect(con.winX1, con.winY1, con.winX2, con.winY2, con.attr);
    con.curX = con.winX1;
    con.curY = con.winY1;
    screen::touch();
}

// Clears up to the window's right edge, not the screen's, and leaves the cursor in place.
void clrEol() {
    fillRect(con.curX, con.curY, con.winX2, con.curY, con.attr);
    screen::touch();
}

void gotoXY(int x, int y) {
    int ax = con.winX1 + x - 1;
    int ay = con.winY1 + y - 1;
    // Coordinates count from the window's corner: with winX1 at 10, x = 5 is column 14. A target
    // outside the window is ignored, not clamped.
    if (x < 1 || y < 1 || ax > con.winX2 || ay > con.winY2) {
        return;
    }
    con.curX = ax;
    con.curY = ay;
    screen::touch();
}

int whereX() {
    return con.curX - con.winX1 + 1;
}
int whereY() {
    return con.curY - con.winY1 + 1;
}

void textAttr(uint8_t attr) {
    con.attr = attr;
}
uint8_t getTextAttr() {
    return con.attr;
}
uint8_t startupAttr() {
    return kStartAttr;
}
void textColor(int colour) {
    // Bit 7 of the colour sets or clears blinking: attribute 0x17 with colour 0x8E becomes 0x9E.
    con.attr = static_cast<uint8_t>((con.attr & 0x70) | (colour & 0x8F));
}
void textBackground(int colour) {
    // Blinking and foreground survive: 0x9E with background 4 becomes 0xCE.
    con.attr = static_cast<uint8_t>((con.attr & 0x8F) | ((colour & 7) << 4));
}

void write(const std::string& text) {
    // The text log gets one line per run of characters, without the control characters.
    std::string run;
    int runX = con.curX;
    int runY = con.curY;
    // Called before a control character takes effect. A run that wraps is still logged once, at
    // the position of its first character.
    auto logRun = [&]() {
        if (!run.empty() && textlog::active()) {
            textlog::cellText(runX, runY, con.attr, run);
        }
        run.clear();
    };
    for (unsigned char c : text) {
        switch (c) {
            case 7:
                logRun();
                bell();
                break;
            case 8:
                logRun();
                // Backspace only moves the cursor; it erases nothing and stops at the window's
                // left edge.
                if (con.curX > con.winX1) {
                    --con.curX;
                }
                break;
            case 10:
                logRun();
                lineFeed();
                break;
            case 13:
                logRun();
                con.curX = con.winX1;
                break;
            default:
                if (run.empty()) {
                    runX = con.curX;
                    runY = con.curY;
                }
                run += static_cast<char>(c);
                at(con.curX, con.curY) = Cell{c, con.attr};
                if (con.curX < con.winX2) {
                    ++con.curX;
                } else {
                    // Wrapping happens as soon as the last column is filled, so a character in the
                    // window's bottom right corner scrolls it at once.
                    con.curX = con.winX1;
                    lineFeed();
                }
                break;
        }
    }
    logRun();
    screen::touch();
}

void writeLn(const std::string& text) {
    // Both characters are needed, since a line feed alone keeps the column.
    write(text + "\r\n");
}

void insLine() {
    // Only rows from the cursor down to the window's end move; on the last row this just blanks
    // it.
    scrollRect(false, 1, con.winX1, con.curY, con.winX2, con.winY2, con.attr);
    screen::touch();
}

void delLine() {
    scrollRect(true, 1, con.winX1, con.curY, con.winX2, con.winY2, con.attr);
    screen::touch();
}

void setCursorShape(uint8_t start, uint8_t end) {
    con.cursorStart = start;
    con.cursorEnd = end;
    screen::touch();
}

void getCursorShape(uint8_t& start, uint8_t& end) {
    start = con.cursorStart;
    end = con.cursorEnd;
}

void cursorPosition(int& col, int& row) {
    col = con.curX;
    row = con.curY;
}

void biosScroll(bool up, int lines, int top, int left, int bottom, int right, uint8_t attr) {
    // Coordinates are 0-based and inclusive here. They are clipped to the screen first, so the
    // line count is compared with the clipped height.
    top = std::max(top, 0);
    left = std::max(left, 0);
    bottom = std::min(bottom, Rows - 1);
    right = std::min(right, Columns - 1);
    if (top > bottom || left > right) {
        return;
    }
    scrollRect(up, lines, left + 1, top + 1, right + 1, bottom + 1, attr);
    screen::touch();
}

uint16_t equipmentWord() {
    // Two floppy drives, 80x25 colour or monochrome start mode.
    uint16_t word = 0x0041;
    // Gives 0x71 for monochrome and 0x61 for colour.
    return static_cast<uint16_t>(word | (con.mono ? 0x30 : 0x20));
}

void setMonochrome(bool mono) {
    con.mono = mono;
}

void reset() {
    // The display type outlives a reset; assigning a fresh Console would otherwise clear it.
    bool mono = con.mono;
    con = Console{};
    con.mono = mono;
    fillRect(1, 1, Columns, Rows, kStartAttr);
    screen::touch();
}

namespace {
// The screen starts blank in the start-up attribute.
struct Init {
    // Runs after con is constructed, because objects in one source file are initialised in the
    // order of their definitions.
    Init() { fillRect(1, 1, Columns, Rows, kStartAttr); }
} init;
}  // namespace

}  // namespace textcon
