// Graphic input fields of the trading screens: the six-item menu, the trade grid with its
// selection clock, and the digit entry field.
#include "gamedata/gamedata.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "screens/screens.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace trading {

namespace {

// What the two graphics layouts draw differently; the logic is the same.
struct InputLayout {
    int markerColour;
    // Markers are erased by drawing the same text again in this colour, so it has to match the
    // background of the menu.
    int markerErase;
    int markerLeftX;   // "-→" at this x plus the column offset
    int markerRightX;  // "←-"
    // When set, keys typed ahead are dropped before each marker is drawn, so only a press made
    // after that counts.
    bool flushBeforeKey;
    // Not used for the menu itself: it is the drawing colour left set for the caller on return.
    // gridReturnColour does the same for the trade grid.
    int menuReturnColour;
    int helpColour;
    int boxFill;
    int boxDigits;
    int cursorColour;
    // Counterpart of markerErase for the cell frame; it has to match the colour of the grid lines
    // or background beneath.
    int cursorErase;
    int gridReturnColour;
};

// Indexed by layoutOf: entry 0 serves every variant other than EgaVga, entry 1 EgaVga.
constexpr InputLayout kLayouts[2] = {
    // CGA/Hercules
    {.markerColour = 0,
     .markerErase = 1,
     .markerLeftX = 170,
     .markerRightX = 297,
     .flushBeforeKey = true,
     .menuReturnColour = 0,
     .helpColour = 0,
     .boxFill = 1,
     .boxDigits = 0,
     .cursorColour = 0,
     .cursorErase = 1,
     .gridReturnColour = 1},
    // EGA/VGA
    {.markerColour = 13,
     .markerErase = 15,
     .markerLeftX = 166,
     .markerRightX = 300,
     .flushBeforeKey = false,
     .menuReturnColour = 8,
     .helpColour = 4,
     .boxFill = 3,
     .boxDigits = 14,
     .cursorColour = 0,
     .cursorErase = 11,
     .gridReturnColour = 8},
};

const InputLayout& layoutOf(GraphicsVariant variant) {
    return kLayouts[variant == GraphicsVariant::EgaVga ? 1 : 0];
}

// In CP437 the codes \x1A and \x1B are the right and left arrow, so the two markers point at the
// menu item between them.
const char* const kMarkerLeft = "-\x1A";
const char* const kMarkerRight = "\x1B-";
const char* const kGridHelp = " mit \x18 \x19 \x1A \x1B w\x84hlen, dann <Enter>  - <ESC> Ende";

constexpr int kColumnLeft[4] = {1, 160, 319, 478};

void drawMarker(const InputLayout& l, int colOffset, int rowOffset, int colour) {
    graph::setColor(colour);
    graph::outTextXY(l.markerLeftX + colOffset, 154 + rowOffset, kMarkerLeft);
    graph::outTextXY(l.markerRightX + colOffset, 154 + rowOffset, kMarkerRight);
}

bool menuKey(uint8_t scan) {
    switch (scan) {
        case keyboard::ScanEsc:
        case keyboard::ScanReturn:
        case keyboard::ScanF2:
        case keyboard::ScanUp:
        case keyboard::ScanLeft:
        case keyboard::ScanRight:
        case keyboard::ScanDown:
            return true;
        default:
            return false;
    }
}

// The box is filled first because drawing text doesn't remove the digits already there.
void drawCountdown(const InputLayout& l, int x, int y, int remaining) {
    graph::setFillStyle(graph::SolidFill, l.boxFill);
    graph::bar(x, y, x + 20, y + 6);
    graph::setColor(l.boxDigits);
    graph::outTextXY(x, y, gamedata::formatInt(remaining, 2));
}

// Two frames one pixel apart make the upright sides two pixels wide. Rows are 9 pixels high and
// neighbours share an edge, so erasing one cell also repaints the border of the next.
void drawCellCursor(int column, int row, int colour) {
    int left = kColumnLeft[column];
    graph::setColor(colour);
    graph::rectangle(left, 9 * row, left + 159, 9 * row + 9);
    graph::rectangle(left + 1, 9 * row, left + 160, 9 * row + 9);
}

}  // namespace

// Cells are numbered from 1 down each column of 16. Nine of the 64 can't be chosen, which leaves
// 55 items.
bool tradeCellSelectable(int cell) {
    switch (cell) {
        case 1:
        case 9:
        case 15:
        case 21:
        case 26:
        case 31:
        case 36:
        case 41:
        case 62:
            return false;
        default:
            return cell >= 1 && cell <= 64;
    }
}

// The item number is the count of selectable cells up to and including this one: cell 10 gives 8,
// since 1 and 9 are skipped, and cell 64 gives 55. Zero means that the cell holds no item.
int tradeItemOfCell(int cell) {
    if (!tradeCellSelectable(cell)) {
        return 0;
    }
    int item = 0;
    for (int c = 1; c <= cell; ++c) {
        if (tradeCellSelectable(c)) {
            ++item;
        }
    }
    return item;
}

// The six items stand in two columns of three, numbered downwards. The selection passed in must be
// 1 to 6 and sets the starting place; on return it holds the marker's last place, after Esc as
// well, so the caller must look at escaped first.
void chooseMenuItem(GraphicsVariant variant, uint8_t& selection, bool& escaped) {
    const InputLayout& l = layoutOf(variant);
    int colOffset = (selection / 4) * 160;
    // Selection 5 gives a column offset of 160 and a row offset of 45 - 27 - 9 = 9, the middle row
    // of the right column. The formula at the end turns this back into 3 + 1 + 1 = 5.
    int rowOffset = 9 * selection - 27 * (selection / 4) - 9;
    escaped = false;
    bool done = false;
    while (!done) {
        if (l.flushBeforeKey) {
            screens::flushKeyboard();
        }
        drawMarker(l, colOffset, rowOffset, l.markerColour);
        screens::KeyScan key;
        // The marker stays on screen while keys without a meaning here are skipped.
        do {
            key = screens::readKeyScan();
        } while (!menuKey(key.scan));
        drawMarker(l, colOffset, rowOffset, l.markerErase);
        switch (key.scan) {
            case keyboard::ScanF2:
                // The card view puts the screen back itself, and the next pass draws the marker
                // again at the same place.
                showDepotCards(variant, gameState.currentPlayer);
                break;
            case keyboard::ScanRight:
                // Movement stops at the edges instead of wrapping round.
                colOffset = colOffset + 160 > 160 ? 160 : colOffset + 160;
                break;
            case keyboard::ScanLeft:
                if (colOffset > 0) {
                    colOffset -= 160;
                }
                break;
            case keyboard::ScanDown:
                rowOffset = rowOffset + 9 > 18 ? 18 : rowOffset + 9;
                break;
            case keyboard::ScanUp:
                if (rowOffset > 0) {
                    rowOffset -= 9;
                }
                break;
            case keyboard::ScanReturn:
                done = true;
                break;
            default:  // Esc
                escaped = true;
                done = true;
                break;
        }
    }
    graph::setColor(l.menuReturnColour);
    selection = static_cast<uint8_t>((colOffset / 160) * 3 + rowOffset / 9 + 1);
}

// Runs the cell cursor against the clock. selectionSeconds brings in the time already used and
// takes out the new total, so the time continues over several calls. When time runs out, item and
// selectionSeconds keep their old values; after Esc both are still written, with item 0 if the
// cursor stands on a cell that can't be chosen.
void chooseTradeItem(GraphicsVariant variant, int16_t x, int16_t y, bool& timeOver, uint8_t& item,
                     uint8_t& selectionSeconds, bool& escaped) {
    const InputLayout& l = layoutOf(variant);
    int row = 0;
    int column = 0;
    timeOver = false;
    escaped = false;
    bool done = false;
    // The selection clock: whole seconds counted up from selectionSeconds, starting now.
    uint32_t start = pcclock::millis();
    auto clockSeconds = [&] {
        // With 12 seconds used before and 3500 ms since the start this gives 15; fractions of a
        // second are dropped. The unsigned subtraction stays right even if the millisecond counter
        // wraps round once.
        return static_cast<uint32_t>(selectionSeconds) + (pcclock::millis() - start) / 1000;
    };
    graph::setColor(l.helpColour);
    graph::outTextXY(253, 191, kGridHelp);
    drawCountdown(l, x, y, tradeSelectionSeconds - selectionSeconds);
    uint32_t shown = selectionSeconds;
    uint32_t s = selectionSeconds;
    // The cursor stays drawn between polls and is erased when a key moves it, which shows the
    // same screen at every poll as drawing and erasing it on each pass, without redrawing the
    // screen a thousand times a second.
    bool cursorDrawn = false;
    while (!done) {
        s = clockSeconds();
        // The digits are redrawn only when a new second begins, not at every poll.
        if (s > shown) {
            drawCountdown(l, x, y, tradeSelectionSeconds - static_cast<int>(s));
            shown = s;
        }
        // Tested before the keyboard, so a key still waiting when the time is up no longer counts.
        if (s >= tradeSelectionSeconds) {
            if (cursorDrawn) {
                drawCellCursor(column, row, l.cursorErase);
                cursorDrawn = false;
            }
            screens::bellText("\a\a\a");
            timeOver = true;
            done = true;
        } else {
            if (!cursorDrawn) {
                drawCellCursor(column, row, l.cursorColour);
                cursorDrawn = true;
            }
            // Polled, because a blocking read would stop the countdown until a key came.
            if (keyboard::keyPressed()) {
                screens::KeyScan key = screens::readKeyScan();
                // Erased at the old place before row or column change; afterwards the old cell
                // could no longer be found. The next pass draws the cursor again, even if the key
                // did nothing.
                drawCellCursor(column, row, l.cursorErase);
                cursorDrawn = false;
                switch (key.scan) {
                    case keyboard::ScanRight:
                        if (column < 3) {
                            ++column;
                        }
                        break;
                    case keyboard::ScanLeft:
                        if (column > 0) {
                            --column;
                        }
                        break;
                    case keyboard::ScanDown:
                        if (row < 15) {
                            ++row;
                        }
                        break;
                    case keyboard::ScanUp:
                        if (row > 0) {
                            --row;
                        }
                        break;
                    case keyboard::ScanReturn:
                        // Cell number from zero-based row and column: row 3 in column 2 is 3 + 32
                        // + 1 = 36, which can't be chosen, so the bell sounds and the selection
                        // goes on.
                        if (tradeCellSelectable(row + 16 * column + 1)) {
                            done = true;
                        } else {
                            screens::bellText("\a");
                        }
                        break;
                    case keyboard::ScanEsc:
                        escaped = true;
                        done = true;
                        break;
                    default:
                        break;
                }
            }
        }
        // Clears the countdown box on Esc or time-out; after a choice with Enter the remaining
        // time stays on screen.
        if (escaped || timeOver) {
            graph::setFillStyle(graph::SolidFill, l.boxFill);
            graph::bar(x, y, x + 20, y + 6);
        }
    }
    graph::setColor(l.gridReturnColour);
    if (timeOver) {
        return;
    }
    item = static_cast<uint8_t>(tradeItemOfCell(row + 16 * column + 1));
    selectionSeconds = static_cast<uint8_t>(s);
}

// Waits for one key and hands its character code out in ch whatever the class. Codes other than 8,
// 13 and 27 that lie outside 32 to 126 become None, which the digit field ignores.
KeyClass classifyKey(uint8_t& ch) {
    keyboard::Key key = keyboard::readKey();
    ch = key.ch;
    switch (key.ch) {
        case 8:
            return KeyClass::Backspace;
        case 13:
            return KeyClass::Enter;
        case 27:
            return KeyClass::Escape;
        default:
            return key.ch >= 32 && key.ch <= 126 ? KeyClass::Printable : KeyClass::None;
    }
}

// Reads digits until Enter or Escape and doesn't judge the result: Enter on an empty field is
// confirmed too, and convertDigits turns it down. After Escape the digits typed so far remain in
// field.text.
void editDigitField(NumberField& field, bool& confirmed, uint8_t textColour, uint8_t backColour) {
    const std::string block = "\xDB";
    graph::setColor(textColour);
    field.text.clear();
    // The place for the next digit, counted from 1, so the text holds position - 1 characters at
    // all times. Both must change together.
    int position = 1;
    graph::outTextXY(field.x + 1, field.y, " " + block);
    for (;;) {
        uint8_t ch = 0;
        KeyClass cls = classifyKey(ch);
        if (cls == KeyClass::Printable) {
            if (ch >= '0' && ch <= '9' && position <= field.maxLength) {
                field.text += static_cast<char>(ch);
                graph::setColor(backColour);
                // A solid block in the background colour removes the cursor before the digit is
                // drawn in its place. With the field full the cursor stands one place past the
                // last digit, so the field needs room for maxLength + 1 characters.
                graph::outTextXY(field.x + 8 * position, field.y, block);
                graph::setColor(textColour);
                graph::outTextXY(field.x + 8 * position, field.y, std::string(1, char(ch)));
                ++position;
                graph::outTextXY(field.x + 8 * position, field.y, block);
            }
        } else if (cls == KeyClass::Enter) {
            confirmed = true;
            return;
        } else if (cls == KeyClass::Backspace) {
            if (position > 1) {
                graph::setColor(backColour);
                graph::outTextXY(field.x + 8 * position, field.y, block);
                --position;
                // With "47" position is 3; it drops to 2 and the character at index 1 goes,
                // leaving "4". The cursor block then covers the deleted digit on screen, so that
                // needs no erasing of its own.
                field.text.erase(static_cast<size_t>(position - 1), 1);
                graph::setColor(textColour);
                graph::outTextXY(field.x + 8 * position, field.y, block);
            }
        } else if (cls == KeyClass::Escape) {
            confirmed = false;
            return;
        }
    }
}

// Expects digits only, as editDigitField delivers them. Empty text is marked as not ok.
NumberValue convertDigits(const std::string& digits) {
    NumberValue v;
    int errorPos = 0;
    v.realValue = gamedata::parseNumber(digits, errorPos);
    v.ok = !digits.empty() && errorPos == 0;
    // Accumulated as a 32-bit number of which the 16-bit result keeps the low half.
    uint32_t acc = 0;
    for (char c : digits) {
        acc = acc * 10u + static_cast<uint32_t>(c - '0');
    }
    // Only realValue keeps the size of large entries: "70000" leaves 70000 - 65536 = 4464 here,
    // and "40000" comes out as -25536.
    v.intValue = static_cast<int16_t>(static_cast<uint16_t>(acc & 0xFFFFu));
    return v;
}

// Repeats the entry until it holds a number or the player presses Escape. After Escape intValue
// and realValue are unchanged, so confirmed must be checked before they are used.
void readNumber(GraphicsVariant, int16_t x, int16_t y, int16_t maxLength, int16_t& intValue,
                double& realValue, bool& confirmed, uint8_t textColour, uint8_t backColour) {
    static NumberField field;
    for (;;) {
        // The field outlives the call, so it is set up anew for each attempt and no earlier digits
        // carry over.
        field = NumberField{x, y, maxLength, std::string()};
        editDigitField(field, confirmed, textColour, backColour);
        if (!confirmed) {
            return;
        }
        NumberValue v = convertDigits(field.text);
        if (v.ok) {
            intValue = v.intValue;
            realValue = v.realValue;
            return;
        }
        screens::bellText("\a");
    }
}

}  // namespace trading
