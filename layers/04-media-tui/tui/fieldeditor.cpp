// The multi-field form editor: five field kinds, masks, checks on leaving a field, F7 and Esc.
#include <cmath>

#include "gamedata/gamedata.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/textcon.h"
#include "tui/tui.h"

namespace tui {

namespace {

// Runs a form of several input fields: it draws them, lets the user edit one at a time and reports
// how the form was left. editFields drives everything: translateKey turns a key into a command,
// allowedCharacter filters typed characters, and checkField must agree before the user moves on or
// accepts. The text in each FieldDescriptor is the shared state; showField and showEditField
// rewrite it for signed and real numbers, and checkField fills in or completes it. Numbers are
// therefore parsed from and formatted back into that text at each change of field.
const std::string kFieldMask(65, '_');

using keyboard::ScanF1;
using keyboard::ScanF10;
using keyboard::ScanF6;
using keyboard::ScanF7;
using keyboard::ScanF8;
using keyboard::ScanShiftF1;
using keyboard::ScanShiftF10;

struct ScanCommand {
    uint8_t scan;
    EditCommand command;
};
// Searched by translateKey only for keys without a character code; function keys are recognised
// earlier by their scan ranges.
const ScanCommand kScanCommands[] = {
    {keyboard::ScanHome, EditCommand::Home},   {keyboard::ScanUp, EditCommand::Up},
    {keyboard::ScanPgUp, EditCommand::PgUp},   {keyboard::ScanLeft, EditCommand::Left},
    {keyboard::ScanRight, EditCommand::Right}, {keyboard::ScanEnd, EditCommand::End},
    {keyboard::ScanDown, EditCommand::Down},   {keyboard::ScanPgDn, EditCommand::PgDn},
    {keyboard::ScanIns, EditCommand::Insert},  {keyboard::ScanDel, EditCommand::Delete},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Looks at one character without its place in the text, so a minus in the middle of a number gets
// through here; checkField judges the whole text later.
bool allowedCharacter(FieldKind kind, char c) {
    // Where char is signed, codes from 128 up are negative and would fail the comparison with 32,
    // which would lock out accented letters.
    uint8_t code = static_cast<uint8_t>(c);
    switch (kind) {
        case FieldText:
            return code >= 32;
        case FieldUnsigned:
            return isDigit(c);
        case FieldInteger:
            return c == '-' || isDigit(c);
        case FieldReal:
            return c == '-' || c == '.' || c == 'E' || c == 'e' || isDigit(c);
        case FieldDate:
            return c == '.' || isDigit(c);
    }
    return false;
}

// The number a numeric field's text stands for; 0 when it is no complete number.
double numberOf(const FieldDescriptor& f) {
    int errorPos = 0;
    if (f.kind == FieldReal) {
        double value = gamedata::parseNumber(f.text, errorPos);
        return errorPos == 0 ? value : 0.0;
    }
    int16_t value = gamedata::parseInt(f.text, errorPos);
    return errorPos == 0 ? value : 0.0;
}

std::string shownText(const FieldDescriptor& f, const std::string& text) {
    // One star for each character, so cursor positions still match the hidden text.
    return f.masked ? std::string(text.size(), '*') : text;
}

void writeField(const FieldDescriptor& f, const std::string& text, uint8_t attr) {
    writeAt(f.screenColumn, f.screenRow, shownText(f, text), attr);
}

// Used after a character was removed: the text on screen is one longer than f.text, and the
// underscore covers the leftover. "123" without its 2 is drawn as "13_".
void writeFieldPlusUnderscore(const FieldDescriptor& f, uint8_t attr) {
    writeAt(f.screenColumn, f.screenRow, shownText(f, f.text) + "_", attr);
}

void cursorTo(const FieldDescriptor& f, int pos) {
    // pos counts from 1, so position 1 is cursorColumn itself. Text is placed by screenColumn
    // instead; a field that moves needs both changed.
    textcon::gotoXY(f.cursorColumn + pos - 1, f.cursorRow);
}

void drawField(const FieldDescriptor& f, uint8_t attr) {
    // The mask string has 65 characters, so a wider field gets no more underscores than that.
    size_t width = f.width < kFieldMask.size() ? f.width : kFieldMask.size();
    writeAt(f.screenColumn, f.screenRow, kFieldMask.substr(0, width), attr);
    // Written after the mask, so underscores remain only behind the text.
    writeField(f, f.text, attr);
    cursorTo(f, 1);
}

// Changes f.text and not just the screen: a signed or real number is put into its display form,
// and text that is no complete number becomes 0. Unsigned fields are left as typed.
void showField(FieldDescriptor& f, uint8_t showAttr) {
    if (f.kind == FieldInteger || f.kind == FieldReal) {
        f.text = gamedata::formatReal(numberOf(f), f.width, f.decimals);
    }
    drawField(f, showAttr);
}

// Zero shows as a single 0 so that the first key overwrites it. A negative value keeps its
// decimals unless it is whole: rounding it to a whole number here would change the value just by
// entering the field.
void showEditField(FieldDescriptor& f, uint8_t editAttr) {
    if (f.kind == FieldInteger || f.kind == FieldReal) {
        double value = numberOf(f);
        // With two decimals set, 5 and -3.5 keep both decimals, while 0 and -3 are shown without.
        int decimals = value > 0 || (value < 0 && value != std::trunc(value)) ? f.decimals : 0;
        f.text = gamedata::formatReal(value, 0, decimals);
    }
    drawField(f, editAttr);
}

// position counts from 1 and names the place the dot will take. Text too short to reach it stays
// unchanged, since insert would throw beyond the end.
void insertDot(std::string& text, size_t position) {
    if (text.size() >= position - 1) {
        text.insert(position - 1, ".");
    }
}

}  // namespace

EditKey translateKey() {
    KeyCode key = readKeyCode();
    // Ignored is the result unless a branch below sets another; character and scan code are passed
    // on because editFields needs them.
    EditKey out{EditCommand::Ignored, key.ch, key.scan};
    if (key.ascii != 0) {
        switch (key.ascii) {
            case 13:
                out.command = EditCommand::Enter;
                break;
            case 8:
                out.command = EditCommand::Backspace;
                break;
            case 14:
                out.command = EditCommand::CtrlN;
                break;
            case 25:
                out.command = EditCommand::CtrlY;
                break;
            case 27:
                out.command = EditCommand::Cancel;
                break;
            // Other control codes arrive here as characters too; allowedCharacter refuses them, as
            // no field kind takes a code below 32.
            default:
                out.command = EditCommand::Character;
                break;
        }
        return out;
    }
    // F7 accepts the form, so it is tested first and left out of the function key ranges below.
    if (key.scan == ScanF7) {
        out.command = EditCommand::Accept;
    } else if ((key.scan >= ScanF1 && key.scan <= ScanF6) ||
               (key.scan >= ScanF8 && key.scan <= ScanF10)) {
        out.command = EditCommand::FunctionKey;
    } else if (key.scan >= ScanShiftF1 && key.scan <= ScanShiftF10) {
        out.command = EditCommand::ShiftFunctionKey;
    } else {
        for (const ScanCommand& sc : kScanCommands) {
            if (sc.scan == key.scan) {
                out.command = sc.command;
            }
        }
    }
    return out;
}

void fieldBeep() {
    speaker::sound(1000);
    pcclock::delay(10);
    speaker::noSound();
}

// Expects dd.mm.yyyy with years 1980 to 2099. The characters at index 2 and 5 are not looked at
// here; checkField tests them for dots before calling.
bool isValidDate(const std::string& text) {
    if (text.size() != 10) {
        return false;
    }
    const int digitPositions[] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i : digitPositions) {
        if (!isDigit(text[static_cast<size_t>(i)])) {
            return false;
        }
    }
    // std::stoi throws on text without digits; the loop above has ruled that out.
    int day = std::stoi(text.substr(0, 2));
    int month = std::stoi(text.substr(3, 2));
    int year = std::stoi(text.substr(6, 4));
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 29.02.2024 passes because February gets 28 + 1 days, 29.02.2023 does not.
    int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days;
}

// The largest number with the given digits before and behind the point: 4 and 2 give 999999 / 100
// = 9999.99.
double maxFieldValue(int intDigits, int decimals) {
    // Formed as one division of whole numbers so that it is the double nearest the decimal
    // bound (9999.99 exactly as a typed 9999.99 reads).
    return (std::pow(10.0, intDigits + decimals) - 1.0) / std::pow(10.0, decimals);
}

// Besides judging the field it may complete its text: an empty number becomes 0, and a date gets
// today's value or its dots. When it returns false, the text is untouched.
bool checkField(FieldDescriptor& f) {
    int errorPos = 0;
    switch (f.kind) {
        case FieldText:
            return true;
        case FieldUnsigned:
        case FieldInteger:
            if (f.text.empty()) {
                f.text = "0";
                return true;
            }
            // Only errorPos matters here; the number itself is read again when needed.
            gamedata::parseInt(f.text, errorPos);
            return errorPos == 0;
        case FieldReal: {
            if (f.text.empty()) {
                f.text = "0";
                return true;
            }
            double value = gamedata::parseNumber(f.text, errorPos);
            if (errorPos != 0) {
                return false;
            }
            // Limits the value upwards only; the tiny margin in the comparison absorbs rounding in
            // the parsed number.
            double bound = maxFieldValue(f.intDigits, f.decimals);
            // The value must also show in its field: a large negative number (or one in
            // exponent form) would otherwise run past the field and out of its window.
            return value <= bound + std::fabs(bound) * 1e-12 &&
                   gamedata::formatReal(value, f.width, f.decimals).size() <= f.width;
        }
        case FieldDate: {
            std::string date = f.text.size() > 10 ? f.text.substr(0, 10) : f.text;
            if (date.empty()) {
                date = todayText();
            }
            if (date.find('.') == std::string::npos) {
                // The first dot moves the rest along, so the second goes to place 6: 24121999
                // becomes 24.121999 and then 24.12.1999.
                insertDot(date, 3);
                insertDot(date, 6);
            }
            // The length is tested first because date[2] and date[5] are read next. 241299 becomes
            // 24.12.99 and fails in isValidDate, which wants a four-digit year.
            if (date.size() < 6 || date[2] != '.' || date[5] != '.' || !isValidDate(date)) {
                return false;
            }
            f.text = date;
            return true;
        }
    }
    return false;
}

void editFields(FieldDescriptor fields[], int count, uint8_t editAttr, uint8_t showAttr,
                bool& accepted, bool endOnFunctionKey, uint8_t& lastKey) {
    // Without fields only lastKey is set; accepted keeps the caller's value.
    lastKey = LastKeyNone;
    if (count < 1) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        showField(fields[i], showAttr);
    }
    int current = 0;
    // The cursor place counts from 1 and may stand one behind the last character, so it stays
    // between 1 and the text length + 1.
    int pos = 1;
    showEditField(fields[current], editAttr);

    bool done = false;
    while (!done) {
        // Cleared for each key, so a function key that did not end the form is not reported when a
        // later key does.
        lastKey = LastKeyNone;
        // Stays bound to the field the key was typed in, even when current changes below.
        FieldDescriptor& f = fields[current];
        EditKey key;
        // Unknown keys and characters the field does not take are swallowed without a beep.
        do {
            key = translateKey();
        } while (key.command == EditCommand::Ignored ||
                 (key.command == EditCommand::Character && !allowedCharacter(f.kind, key.ch)));

        int len = static_cast<int>(f.text.size());
        size_t at = static_cast<size_t>(pos - 1);
        switch (key.command) {
            case EditCommand::Character:
                // In a field of width 5 the fifth character moves pos to 6, and the next one is
                // refused.
                if (pos > f.width) {
                    fieldBeep();
                    break;
                }
                if (pos == len + 1) {
                    f.text += key.ch;
                } else {
                    // Typing overwrites. A field that shows 0 becomes 7 when 7 is typed at its
                    // start.
                    f.text[at] = key.ch;
                }
                writeField(f, f.text, editAttr);
                ++pos;
                cursorTo(f, pos);
                break;
            case EditCommand::Left:
                if (pos > 1) {
                    --pos;
                    cursorTo(f, pos);
                }
                break;
            case EditCommand::Right:
                if (pos == len + 1 || pos == f.width) {
                    fieldBeep();
                } else {
                    ++pos;
                    cursorTo(f, pos);
                }
                break;
            case EditCommand::Insert:
                // Opens a gap of one blank at the cursor and is no lasting mode; it needs room in
                // the field and a character to push along.
                if (len < f.width && pos <= len) {
                    f.text.insert(at, 1, ' ');
                    writeField(f, f.text, editAttr);
                    cursorTo(f, pos);
                } else {
                    fieldBeep();
                }
                break;
            case EditCommand::Delete:
                if (pos > len) {
                    fieldBeep();
                } else {
                    f.text.erase(at, 1);
                    writeFieldPlusUnderscore(f, editAttr);
                    cursorTo(f, pos);
                }
                break;
            case EditCommand::Backspace:
                if (pos > 1) {
                    --pos;
                    // pos has already moved left, so the character erased is the one before the
                    // old cursor place.
                    if (pos <= len) {
                        f.text.erase(static_cast<size_t>(pos - 1), 1);
                    }
                    writeFieldPlusUnderscore(f, editAttr);
                    cursorTo(f, pos);
                }
                break;
            case EditCommand::Up:
                if (!checkField(f)) {
                    fieldBeep();
                    break;
                }
                // The field being left is redrawn first, in its display form and colour, before
                // the next one is opened.
                showField(f, showAttr);
                // On the first field the same field is opened again, with the cursor back at its
                // start.
                if (current > 0) {
                    --current;
                }
                showEditField(fields[current], editAttr);
                pos = 1;
                cursorTo(fields[current], pos);
                break;
            case EditCommand::Down:
            case EditCommand::Enter:
                if (!checkField(f)) {
                    fieldBeep();
                    break;
                }
                showField(f, showAttr);
                // Only Enter can end the form this way; Down on the same field moves on. lastKey
                // stays LastKeyNone.
                if (key.command == EditCommand::Enter && f.endsOnEnter) {
                    accepted = true;
                    done = true;
                    break;
                }
                if (current < count - 1) {
                    ++current;
                }
                showEditField(fields[current], editAttr);
                pos = 1;
                cursorTo(fields[current], pos);
                break;
            case EditCommand::Accept:
                // Checks the current field alone; the others were checked when they were left, or
                // never entered.
                if (!checkField(f)) {
                    fieldBeep();
                    break;
                }
                accepted = true;
                lastKey = LastKeyAccept;
                // Fields never visited may still be empty. Numbers get a 0 so the caller can read
                // them; empty text and dates stay empty.
                for (int i = 0; i < count; ++i) {
                    FieldDescriptor& g = fields[i];
                    if (!g.text.empty()) {
                        continue;
                    }
                    if (g.kind == FieldUnsigned || g.kind == FieldInteger) {
                        g.text = "0";
                        textcon::gotoXY(g.cursorColumn, g.cursorRow);
                        textcon::write("0");
                    } else if (g.kind == FieldReal) {
                        g.text = "0";
                        showField(g, showAttr);
                    }
                }
                done = true;
                break;
            case EditCommand::FunctionKey:
                // F1 has scan code 0x3B and gives 1, F10 with 0x44 gives 10.
                lastKey = static_cast<uint8_t>(key.scan - 0x3A);
                break;
            case EditCommand::ShiftFunctionKey:
                // Shift+F1 has 0x54 and gives 11, so the shifted keys continue up to 20.
                lastKey = static_cast<uint8_t>(key.scan - 0x49);
                break;
            case EditCommand::Cancel:
                // Changes already typed stay in the field texts; a caller that wants the old
                // values has to keep a copy.
                accepted = false;
                lastKey = LastKeyEscape;
                done = true;
                break;
            default:
                break;
        }
        // Leaving by a function key skips checkField and does not set accepted, which then keeps
        // the value the caller passed in.
        if (endOnFunctionKey && lastKey != LastKeyNone) {
            done = true;
        }
    }
    // Runs for each way out of the loop, Escape included, so a half-typed signed or real number
    // that cannot be read ends up as 0.
    showField(fields[current], showAttr);
}

}  // namespace tui
