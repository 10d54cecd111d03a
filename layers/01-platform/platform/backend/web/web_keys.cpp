// Browser key events to PC keys: positional scan codes, characters from the user's layout.
#include "platform/backend/web/web_keys.h"

#include "platform/cp437.h"
#include "platform/keymap.h"

namespace webkeys {

namespace {

// Turns a browser key press into a PC key by testing cases in a fixed order. The table of places
// gives the scan code; translate then handles function keys, named keys, letters under Ctrl or
// Alt, and cursor keys, which need no typed character. What remains must bring a character, which
// is converted to CP437. The order matters: named keys arrive with no typed character and would be
// dropped by the later test. Nothing is remembered between presses.
struct Place {
    const char* code;
    uint8_t scan;
};

// The main block, the cursor block and the keypad of a PC keyboard, by place.
const Place kPlaces[] = {
    {"Escape", 1},        {"Digit1", 2},       {"Digit2", 3},        {"Digit3", 4},
    {"Digit4", 5},        {"Digit5", 6},       {"Digit6", 7},        {"Digit7", 8},
    {"Digit8", 9},        {"Digit9", 10},      {"Digit0", 11},       {"Minus", 12},
    {"Equal", 13},        {"Backspace", 14},   {"Tab", 15},          {"KeyQ", 16},
    {"KeyW", 17},         {"KeyE", 18},        {"KeyR", 19},         {"KeyT", 20},
    {"KeyY", 21},         {"KeyU", 22},        {"KeyI", 23},         {"KeyO", 24},
    {"KeyP", 25},         {"BracketLeft", 26}, {"BracketRight", 27}, {"Enter", 28},
    {"KeyA", 30},         {"KeyS", 31},        {"KeyD", 32},         {"KeyF", 33},
    {"KeyG", 34},         {"KeyH", 35},        {"KeyJ", 36},         {"KeyK", 37},
    {"KeyL", 38},         {"Semicolon", 39},   {"Quote", 40},        {"Backquote", 41},
    {"Backslash", 43},    {"KeyZ", 44},        {"KeyX", 45},         {"KeyC", 46},
    {"KeyV", 47},         {"KeyB", 48},        {"KeyN", 49},         {"KeyM", 50},
    {"Comma", 51},        {"Period", 52},      {"Slash", 53},        {"NumpadMultiply", 55},
    {"Space", 57},        {"F1", 59},          {"F2", 60},           {"F3", 61},
    {"F4", 62},           {"F5", 63},          {"F6", 64},           {"F7", 65},
    {"F8", 66},           {"F9", 67},          {"F10", 68},          {"Numpad7", 71},
    {"Numpad8", 72},      {"Numpad9", 73},     {"NumpadSubtract", 74}, {"Numpad4", 75},
    {"Numpad5", 76},      {"Numpad6", 77},     {"NumpadAdd", 78},    {"Numpad1", 79},
    {"Numpad2", 80},      {"Numpad3", 81},     {"Numpad0", 82},      {"NumpadDecimal", 83},
    {"IntlBackslash", 86}, {"F11", 87},        {"F12", 88},          {"NumpadEnter", 28},
    {"NumpadDivide", 53}, {"Home", 71},        {"ArrowUp", 72},      {"PageUp", 73},
    {"ArrowLeft", 75},    {"ArrowRight", 77},  {"End", 79},          {"ArrowDown", 80},
    {"PageDown", 81},     {"Insert", 82},      {"Delete", 83},
};

// Searching backwards from position 0 can match only at the very start, so the rest of the string
// is not scanned.
bool starts(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The length test guarantees that code[3] exists, which translate relies on to compute control
// characters.
bool isLetter(const std::string& code) {
    return code.size() == 4 && starts(code, "Key");
}

bool isKeypad(const std::string& code) {
    return starts(code, "Numpad");
}

}  // namespace

// A linear search through the table. 0 is free to mean "not found" because no entry uses it as a
// scan code.
uint8_t scanForCode(const std::string& code) {
    for (const Place& p : kPlaces) {
        if (code == p.code) {
            return p.scan;
        }
    }
    return 0;
}

// `key` is written only on success. A place without a scan code is not refused at once, because
// its typed character may still make a key.
bool translate(const std::string& code, uint32_t typed, int mods, keyboard::Key& key) {
    uint8_t scan = scanForCode(code);
    bool shift = (mods & Shift) != 0;
    bool altGr = (mods & AltGr) != 0;
    // AltGraph arrives as Ctrl+Alt on some systems: then neither counts as a command modifier.
    bool ctrl = (mods & Ctrl) != 0 && !altGr;
    // With AltGr held, both flags are cleared, so a press such as AltGr+Q is treated as text and
    // not as a command.
    bool alt = (mods & Alt) != 0 && !altGr;
    // F1 to F10 only; F11 and F12 (87 and 88) fall through and give no key unless they carry a
    // typed character. Shift+F2 becomes 84 + 60 - 59 = 85.
    if (scan >= 59 && scan <= 68) {
        uint8_t base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
        key = keyboard::Key{0, static_cast<uint8_t>(base + scan - 59)};
        return true;
    }
    if (code == "Escape") {
        key = {27, 1};
        return true;
    }
    if (code == "Enter" || code == "NumpadEnter") {
        key = {13, 28};
        return true;
    }
    if (code == "Backspace") {
        key = {8, 14};
        return true;
    }
    if (code == "Tab") {
        key = {static_cast<uint8_t>(shift ? 0 : 9), 15};
        return true;
    }
    if (isLetter(code) && (ctrl || alt)) {
        // Ctrl+A gives 1 and Ctrl+Z gives 26; with Alt held the character is 0 and the scan code
        // tells the letter.
        uint8_t ch = ctrl && !alt ? static_cast<uint8_t>(1 + (code[3] - 'A')) : uint8_t{0};
        key = keyboard::Key{ch, scan};
        return true;
    }
    // The gaps at 74 and 78 are the keypad's minus and plus, which type their character whatever
    // NumLock says.
    bool keypadDigit = isKeypad(code) && ((scan >= 71 && scan <= 73) ||
                                          (scan >= 75 && scan <= 77) ||
                                          (scan >= 79 && scan <= 83));
    // The cursor block shares its scan codes with the keypad digits, so the place name has to
    // separate them. ArrowLeft always navigates, while Numpad4, also 75, does so only with NumLock
    // off; with it on, it goes on to be typed as a digit.
    bool navigation = (scan >= 71 && scan <= 83 && !isKeypad(code) && scan != 74 && scan != 78 &&
                       scan != 76) ||
                      (keypadDigit && (mods & NumLock) == 0);
    if (navigation) {
        key = keyboard::Key{0, scan};
        return true;
    }
    // Ctrl or Alt with anything not handled above, such as Ctrl+1, gives no key even if the page
    // passes a character.
    if (typed == 0 || ctrl || alt) {
        return false;
    }
    int cp = cp437::fromUnicode(typed);
    if (cp < 32) {
        return false;  // a character CP437 lacks, or a control character
    }
    uint8_t ch = static_cast<uint8_t>(cp);
    // A key at a place missing from the table borrows the scan code that the keymap gives for its
    // character.
    key = keyboard::Key{ch, scan != 0 ? scan : keymap::keyForChar(ch).scan};
    return true;
}

}  // namespace webkeys
