// Text-mode toolkit: stacked windows, direct cell writes, pick lists, the field editor,
// password entry and the printer, shared by RUN's text screens and INSTALL.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/dosfs.h"

namespace tui {

// ---------------------------------------------------------------------------------------------
// Screen and windows
// ---------------------------------------------------------------------------------------------

enum class ScreenKind { Monochrome, Colour };

// Decides monochrome or colour from the equipment word; called once before the first writeAt
// by the portfolio manager, the installer and the information pages.
void detectScreen();
// The kind detectScreen found (colour until it has run); callers pick their colours by it.
ScreenKind screenKind();

// Starts the window stack: slot 0 is the whole screen and keeps the current cursor position.
// openWindow calls it itself when the stack is not yet initialised.
void initWindows();
// Leaves the window stack: console output window back to the whole screen. Open windows are
// not closed; callers close theirs first.
void doneWindows();

// Opens a framed window with shadow, centred title, separator and status row on top of the
// stack and saves the cells it covers. (x1, y1)-(x2, y2) include the shadow column x2 and row
// y2. A rectangle outside the screen or smaller than 4 x 4 is ignored. Afterwards the console
// output window is the body x1+1..x2-2 x y1+1..y2-4; the status row is y2-2.
void openWindow(int x1, int y1, int x2, int y2, uint8_t windowAttr, uint8_t belowAttr,
                const std::string& title);
// Closes the top window: gives back its cells, the console output window and the cursor of
// the window below. Does nothing when no window is open.
void closeWindow();
// The number of open windows (0: only the whole screen).
int activeWindow();

// Console output attribute from attr (without blink), then clears the console output window.
void setTextColors(uint8_t attr);

// Writes text (at most 80 characters, CP437) into the cells from (x, y) on with attr, without
// clipping at the row's end and without moving the cursor.
void writeAt(int x, int y, const std::string& text, uint8_t attr);

struct KeyCode {
    char ch;        // character code, 0 for keys without one
    uint8_t ascii;  // the same code as a byte
    uint8_t scan;   // PC scan code
};
// Waits for one key (not echoed); used by every text screen.
KeyCode readKeyCode();

void hideCursor();
// Shows the cursor as an underline on scan lines 6-7.
void showCursor();

// ---------------------------------------------------------------------------------------------
// Name lists and the pick list
// ---------------------------------------------------------------------------------------------

constexpr int NameListSize = 64;
// Entries 1..64 (index 0 is not used), each a name in the 12-character form
// ("AKTIEN  .DPT": the dot in position 9).
using NameList = std::array<std::string, NameListSize + 1>;

struct NameSearch {
    dosfs::SearchRec rec;
};
// First file matching mask (normal and archive files), its name in the 12-character form.
// False when nothing matches; name is then not to be used.
bool findFirstName(const std::string& mask, std::string& name, NameSearch& search);
bool findNextName(NameSearch& search, std::string& name);
// Fills entries 1.. from a directory search in directory order and sets count; false (every
// entry 12 blanks, count unchanged) when nothing matches. At most NameListSize - 2 names are
// taken so that the caller's two end entries (new share, "ENDE") still fit.
bool fillNameList(const std::string& mask, NameList& list, int& count);

// Lets the user choose one of entries 1..count with a highlight bar; the list stands in the
// top rows of the current console output window at (x, y) (absolute cells), rows high.
// Up/Down move and scroll line by line, PgUp/PgDn page, Enter chooses; F1 shows the help
// window when helpEnabled. Returns the chosen entry (1..count).
int pickList(const NameList& list, int count, int x, int y, int rows, uint8_t attr,
             bool helpEnabled);

// ---------------------------------------------------------------------------------------------
// Date and text helpers
// ---------------------------------------------------------------------------------------------

// "Mon, 06.03.1989": weekday abbreviation, comma, blank, the system date.
std::string todayWithWeekday();
// Appends blanks up to n characters; a longer text is returned unchanged.
std::string padRight(const std::string& text, int n);
std::string trimRight(const std::string& text);
// a-z to A-Z; everything else (umlauts included) unchanged.
std::string upperCase(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Field editor
// ---------------------------------------------------------------------------------------------

enum FieldKind : uint8_t {
    FieldText = 0,
    FieldUnsigned = 1,
    FieldInteger = 2,
    FieldReal = 3,
    FieldDate = 4,
};

// One input field of a dialog. Each dialog keeps its own table for the whole run; texts keep
// their last value between calls unless the dialog clears or presets them.
struct FieldDescriptor {
    uint8_t cursorColumn = 1;  // first character, relative to the console output window
    uint8_t cursorRow = 1;
    uint8_t screenColumn = 1;  // the same place as an absolute screen cell
    uint8_t screenRow = 1;
    uint8_t width = 1;  // most characters; underscores shown as mask
    FieldKind kind = FieldText;
    uint8_t intDigits = 0;     // real fields: digits before the point allowed by the bound
    uint8_t decimals = 0;      // integer and real fields: decimals shown
    std::string text{};        // preset by the caller, read back after the dialog
    bool endsOnEnter = false;  // Enter here accepts the dialog
    bool masked = false;       // shown as one asterisk per character
};

// lastKey codes of editFields.
constexpr uint8_t LastKeyNone = 0;    // 1..6 F1..F6, 8..10 F8..F10, 11..20 Shift+F1..F10
constexpr uint8_t LastKeyAccept = 7;  // F7
constexpr uint8_t LastKeyEscape = 17;

// Runs the dialog on fields[0..count-1] (field 1 is fields[0]). Esc: accepted false, lastKey
// 17. F7 with a valid current field: accepted true, lastKey 7. Enter in an endsOnEnter field
// that is valid: accepted true, lastKey 0. With endOnFunctionKey, F1-F6, F8-F10 and
// Shift+F1-F10 end at once with their code and accepted untouched.
void editFields(FieldDescriptor fields[], int count, uint8_t editAttr, uint8_t showAttr,
                bool& accepted, bool endOnFunctionKey, uint8_t& lastKey);

enum class EditCommand : uint8_t {
    Home = 0,
    Up = 1,
    PgUp = 2,
    Left = 3,
    Right = 4,
    End = 5,
    Down = 6,
    PgDn = 7,
    Insert = 8,
    Delete = 9,
    Enter = 10,
    Backspace = 11,
    CtrlN = 12,
    CtrlY = 13,
    FunctionKey = 14,
    ShiftFunctionKey = 15,
    Character = 16,
    Accept = 17,
    Cancel = 18,
    Ignored = 255,  // a key without character whose scan code means nothing to the editor
};
struct EditKey {
    EditCommand command;
    char ch;
    uint8_t scan;
};
// Reads one key with readKeyCode and classifies it for the editor.
EditKey translateKey();

// The editor's short beep: 1000 Hz for 10 ms.
void fieldBeep();
// The system date as "05.03.1989".
std::string todayText();
// True for "dd.mm.yyyy" naming a real calendar day in 1980..2099.
bool isValidDate(const std::string& text);
// (10^intDigits - 1) + (1 - 10^-decimals): 9999.99 for 4 and 2.
double maxFieldValue(int intDigits, int decimals);
// The check run when a field is left; normalises the text (empty numbers become "0", dates
// get their dots or today's date). False keeps the user in the field.
bool checkField(FieldDescriptor& field);

// ---------------------------------------------------------------------------------------------
// Password entry and printer
// ---------------------------------------------------------------------------------------------

struct PasswordField {
    uint8_t cursorColumn = 1;  // relative to the console output window
    uint8_t cursorRow = 1;
    uint8_t screenColumn = 1;  // absolute
    uint8_t screenRow = 1;
    std::string text;  // what was typed (at most 8 characters)
};

// Lets the user type up to eight printable characters, shown as asterisks over a mask of
// eight underscores. confirmed: Enter (true) or Esc (false). The text is not trimmed.
void readPassword(PasswordField& field, uint8_t attr, bool& confirmed);
// One key for readPassword: code 2 Enter, 3 Esc, 0 any other (its character in ch).
int readPasswordKey(char& ch);

// The printer on LPT1. openPrinter once at the start of RUN; lines go out raw as CP437 bytes.
void openPrinter();
// BIOS status of LPT1 (printer::isReady tells whether it may be printed at).
uint8_t printerStatus();
// Writes text followed by CR LF.
void printLine(const std::string& text);
// Writes text as it stands, without a line end (a lone form feed between pages).
void printText(const std::string& text);
// Ends the current print job once a printout is complete (the spool file is closed).
void endPrintout();

}  // namespace tui
