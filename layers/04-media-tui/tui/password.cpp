// Masked password entry: up to eight characters, shown only as asterisks.
#include "platform/textcon.h"
#include "tui/tui.h"

namespace tui {

namespace {

const std::string kPasswordMask(8, '_');
constexpr int kPasswordLength = 8;

}  // namespace

// ch is set for Enter and Esc as well, so the returned code has to be looked at before ch is used.
int readPasswordKey(char& ch) {
    KeyCode key = readKeyCode();
    ch = key.ch;
    if (key.ascii == 13) {
        return 2;
    }
    if (key.ascii == 27) {
        return 3;
    }
    return 0;
}

void readPassword(PasswordField& field, uint8_t attr, bool& confirmed) {
    writeAt(field.screenColumn, field.screenRow, kPasswordMask, attr);
    textcon::gotoXY(field.cursorColumn, field.cursorRow);
    field.text.clear();
    std::string stars;
    int pos = 1;
    for (;;) {
        char ch = 0;
        int code = 0;
        // Code 0 also covers keys such as a function key with ch 0; they fail the 32..126 test and
        // the loop reads on.
        do {
            code = readPasswordKey(ch);
        } while (code == 0 && !(static_cast<uint8_t>(ch) >= 32 && static_cast<uint8_t>(ch) <= 126));
        if (code == 2) {
            confirmed = true;
            return;
        }
        // Esc leaves the characters typed so far in field.text, so the caller has to go by
        // confirmed.
        if (code == 3) {
            confirmed = false;
            return;
        }
        // Characters past the eighth are dropped without a sound.
        if (pos <= kPasswordLength) {
            field.text += ch;
            stars += '*';
            writeAt(field.screenColumn, field.screenRow, stars, attr);
            // pos still numbers the character just stored: after the first one the cursor stands
            // at cursorColumn + 1.
            textcon::gotoXY(field.cursorColumn + pos, field.cursorRow);
            ++pos;
        }
    }
}

}  // namespace tui
