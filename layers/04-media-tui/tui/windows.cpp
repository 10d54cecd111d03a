// The window stack with frame, shadow, title and status row; direct cell writes; raw keys.
#include <vector>

#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "tui/tui.h"

namespace tui {

namespace {

// The rectangle includes the shadow. The cursor is relative to the window's own output area and is
// stored when another window opens above it; saved holds the covered cells row by row.
struct WindowRecord {
    uint8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t cursorX = 1, cursorY = 1;
    std::vector<textcon::Cell> saved;
};

constexpr int kSlots = 256;

// activeWindow is the index of the top slot. Slot 0 stands for the whole screen, so at most 255
// windows can be open.
struct WindowStack {
    WindowRecord slots[kSlots];
    int activeWindow = 0;
    bool initialised = false;
};

WindowStack stack;
ScreenKind kind = ScreenKind::Colour;

// Code page 437 frame characters.
constexpr char kTopLeft = '\xDA';
constexpr char kTopRight = '\xBF';
constexpr char kBottomLeft = '\xC0';
constexpr char kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4';
constexpr char kVertical = '\xB3';
constexpr char kTeeLeft = '\xC3';
constexpr char kTeeRight = '\xB4';
constexpr char kHalfLower = '\xDC';
constexpr char kHalfUpper = '\xDF';
constexpr char kFullBlock = '\xDB';

void put(int x, int y, char ch, uint8_t attr) {
    textcon::putCell(x, y, textcon::Cell{static_cast<uint8_t>(ch), attr});
}

}  // namespace

void detectScreen() {
    // Both video bits set (0x30) mean a monochrome adapter; a value such as 0x20 counts as colour.
    kind = (textcon::equipmentWord() & 0x30) == 0x30 ? ScreenKind::Monochrome : ScreenKind::Colour;
}

ScreenKind screenKind() {
    return kind;
}

void initWindows() {
    stack.initialised = true;
    stack.activeWindow = 0;
    WindowRecord& screen = stack.slots[0];
    screen.x1 = 0;
    screen.y1 = 0;
    screen.x2 = 81;
    screen.y2 = 26;
    screen.cursorX = static_cast<uint8_t>(textcon::whereX());
    screen.cursorY = static_cast<uint8_t>(textcon::whereY());
    screen.saved.clear();
}

// Clearing initialised makes the next openWindow run initWindows again, which starts at slot 0
// with the cursor position of that moment.
void doneWindows() {
    textcon::window(1, 1, textcon::Columns, textcon::Rows);
    stack.initialised = false;
}

int activeWindow() {
    return stack.initialised ? stack.activeWindow : 0;
}

void openWindow(int x1, int y1, int x2, int y2, uint8_t windowAttr, uint8_t belowAttr,
                const std::string& title) {
    if (!stack.initialised) {
        initWindows();
    }
    if (x1 < 1 || y1 < 1 || x2 - x1 < 3 || y2 - y1 < 3 || x2 > textcon::Columns ||
        y2 > textcon::Rows) {
        return;
    }
    // The last slot is the limit of the stack; a further window is refused like a bad one.
    if (stack.activeWindow >= kSlots - 1) {
        return;
    }
    WindowRecord& below = stack.slots[stack.activeWindow];
    // The cursor has to be noted before the output window changes below, because closeWindow puts
    // it back from here.
    below.cursorX = static_cast<uint8_t>(textcon::whereX());
    below.cursorY = static_cast<uint8_t>(textcon::whereY());

    ++stack.activeWindow;
    WindowRecord& w = stack.slots[stack.activeWindow];
    w.x1 = static_cast<uint8_t>(x1);
    w.y1 = static_cast<uint8_t>(y1);
    w.x2 = static_cast<uint8_t>(x2);
    w.y2 = static_cast<uint8_t>(y2);
    w.saved.clear();
    w.saved.reserve(static_cast<size_t>((y2 - y1 + 1) * (x2 - x1 + 1)));
    // The cells are saved before anything is drawn, in the row-by-row order closeWindow relies on.
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            w.saved.push_back(textcon::getCell(x, y));
        }
    }

    // The shadow shows black on the background of what lies under the window.
    uint8_t shadow = static_cast<uint8_t>(belowAttr & 0xF0);
    // The frame stops one cell short of x2 and y2, which belong to the shadow. For (30, 5)-(75,
    // 18) it covers columns 30..74 and rows 5..17. The half blocks start the shadow half a row
    // down at the top right and end it half a row down at the bottom; cell (x1, y2) stays as it
    // was.
    put(x1, y1, kTopLeft, windowAttr);
    for (int x = x1 + 1; x <= x2 - 2; ++x) {
        put(x, y1, kHorizontal, windowAttr);
        put(x, y2 - 1, kHorizontal, windowAttr);
    }
    put(x2 - 1, y1, kTopRight, windowAttr);
    put(x2, y1, kHalfLower, shadow);
    for (int y = y1 + 1; y <= y2 - 2; ++y) {
        put(x1, y, kVertical, windowAttr);
        put(x2 - 1, y, kVertical, windowAttr);
    }
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        put(x2, y, kFullBlock, shadow);
    }
    put(x1, y2 - 1, kBottomLeft, windowAttr);
    put(x2 - 1, y2 - 1, kBottomRight, windowAttr);
    for (int x = x1 + 1; x <= x2; ++x) {
        put(x, y2, kHalfUpper, shadow);
    }

    // Centres the title with its two blanks on the frame: "Hilfe" between 30 and 75 starts at (105
    // - 5 - 1) / 2 = 49 and fills columns 49..55 around the middle column 52.
    int titleColumn = (x1 + x2 - static_cast<int>(title.size()) - 1) / 2;
    writeAt(titleColumn, y1, " " + title + " ", windowAttr);

    // The output area is first set to the whole interior so that the clearing in setTextColors
    // reaches the separator and status rows too, then narrowed to the body. With rows 5..18, rows
    // 6..16 are cleared and 6..14 remain for output. The separator in row 15 is drawn last, or the
    // clearing would wipe it.
    textcon::window(x1 + 1, y1 + 1, x2 - 2, y2 - 2);
    setTextColors(windowAttr);
    textcon::window(x1 + 1, y1 + 1, x2 - 2, y2 - 4);

    put(x1, y2 - 3, kTeeLeft, windowAttr);
    for (int x = x1 + 1; x <= x2 - 2; ++x) {
        put(x, y2 - 3, kHorizontal, windowAttr);
    }
    put(x2 - 1, y2 - 3, kTeeRight, windowAttr);
}

void closeWindow() {
    if (!stack.initialised || stack.activeWindow == 0) {
        return;
    }
    WindowRecord& w = stack.slots[stack.activeWindow];
    // i runs through saved in the order openWindow filled it, so each cell returns to its old
    // place.
    size_t i = 0;
    for (int y = w.y1; y <= w.y2; ++y) {
        for (int x = w.x1; x <= w.x2; ++x) {
            if (i < w.saved.size()) {
                textcon::putCell(x, y, w.saved[i]);
            }
            ++i;
        }
    }
    w.saved.clear();
    w.saved.shrink_to_fit();
    --stack.activeWindow;

    // Console output goes back to the startup attribute, not to the colours of the window below; a
    // caller that goes on writing there has to set them again.
    textcon::textAttr(textcon::startupAttr());
    const WindowRecord& top = stack.slots[stack.activeWindow];
    if (stack.activeWindow == 0) {
        textcon::window(1, 1, textcon::Columns, textcon::Rows);
    } else {
        textcon::window(top.x1 + 1, top.y1 + 1, top.x2 - 2, top.y2 - 4);
    }
    // The position is relative to the output window, so that window has to be restored first.
    textcon::gotoXY(top.cursorX, top.cursorY);
}

void setTextColors(uint8_t attr) {
    // The mask clears bit 7, the blink bit: 0x9F becomes 0x1F.
    textcon::textAttr(static_cast<uint8_t>(attr & 0x7F));
    textcon::clrScr();
}

void writeAt(int x, int y, const std::string& text, uint8_t attr) {
    textcon::writeCells(x, y, text.size() > 80 ? text.substr(0, 80) : text, attr);
}

KeyCode readKeyCode() {
    keyboard::Key key = keyboard::readKey();
    return KeyCode{static_cast<char>(key.ch), key.ch, key.scan};
}

void hideCursor() {
    textcon::setCursorShape(8, 0);
}

void showCursor() {
    textcon::setCursorShape(6, 7);
}

}  // namespace tui
