// Host keys to PC keys: positional scan codes, characters from the user's layout.
#include "platform/backend/sdl/sdl_internal.h"

namespace sdlbackend {

// Sorts SDL key presses into two routes: typesText picks those whose character arrives as text
// input, and specialKey builds the whole key for presses that bring no text. Both judge a key by
// its place on the keyboard, so Ctrl+letter follows the position and not the user's layout. pcScan
// supplies the scan code, with 0 for a key that has none, and specialKey gives up on that 0. A
// press may fail both tests, as Ctrl+1 does, and then yields no key. No state is kept between
// calls.
uint8_t pcScan(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // SDL numbers letters alphabetically, while PC scan codes run along the keyboard rows, so
        // a table is needed: A (index 0) gives 30 and Q (index 16) gives 16.
        static const uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
        return letters[sc - SDL_SCANCODE_A];
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
        // SDL places 0 after 9, as the PC's digit row does, so 0 becomes 2 + 9 = 11.
        return static_cast<uint8_t>(2 + (sc - SDL_SCANCODE_1));
    }
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
        // Only F1 to F10 form a run (59 to 68); F11 and F12 are 87 and 88 and need their own cases
        // below.
        return static_cast<uint8_t>(59 + (sc - SDL_SCANCODE_F1));
    }
    switch (sc) {
        case SDL_SCANCODE_RETURN:
            return 28;
        case SDL_SCANCODE_ESCAPE:
            return 1;
        case SDL_SCANCODE_BACKSPACE:
            return 14;
        case SDL_SCANCODE_TAB:
            return 15;
        case SDL_SCANCODE_SPACE:
            return 57;
        case SDL_SCANCODE_MINUS:
            return 12;
        case SDL_SCANCODE_EQUALS:
            return 13;
        case SDL_SCANCODE_LEFTBRACKET:
            return 26;
        case SDL_SCANCODE_RIGHTBRACKET:
            return 27;
        case SDL_SCANCODE_BACKSLASH:
            return 43;
        case SDL_SCANCODE_NONUSHASH:
            return 43;
        case SDL_SCANCODE_SEMICOLON:
            return 39;
        case SDL_SCANCODE_APOSTROPHE:
            return 40;
        case SDL_SCANCODE_GRAVE:
            return 41;
        case SDL_SCANCODE_COMMA:
            return 51;
        case SDL_SCANCODE_PERIOD:
            return 52;
        case SDL_SCANCODE_SLASH:
            return 53;
        case SDL_SCANCODE_NONUSBACKSLASH:
            return 86;
        case SDL_SCANCODE_F11:
            return 87;
        case SDL_SCANCODE_F12:
            return 88;
        case SDL_SCANCODE_INSERT:
            return 82;
        case SDL_SCANCODE_HOME:
            return 71;
        case SDL_SCANCODE_PAGEUP:
            return 73;
        case SDL_SCANCODE_DELETE:
            return 83;
        case SDL_SCANCODE_END:
            return 79;
        case SDL_SCANCODE_PAGEDOWN:
            return 81;
        case SDL_SCANCODE_RIGHT:
            return 77;
        case SDL_SCANCODE_LEFT:
            return 75;
        case SDL_SCANCODE_DOWN:
            return 80;
        case SDL_SCANCODE_UP:
            return 72;
        // Keypad keys share scan codes with their twins elsewhere: keypad 7 and Home are both 71,
        // keypad / and the slash key both 53. The scan code alone cannot tell them apart.
        case SDL_SCANCODE_KP_DIVIDE:
            return 53;
        case SDL_SCANCODE_KP_MULTIPLY:
            return 55;
        case SDL_SCANCODE_KP_MINUS:
            return 74;
        case SDL_SCANCODE_KP_PLUS:
            return 78;
        case SDL_SCANCODE_KP_ENTER:
            return 28;
        case SDL_SCANCODE_KP_1:
            return 79;
        case SDL_SCANCODE_KP_2:
            return 80;
        case SDL_SCANCODE_KP_3:
            return 81;
        case SDL_SCANCODE_KP_4:
            return 75;
        case SDL_SCANCODE_KP_5:
            return 76;
        case SDL_SCANCODE_KP_6:
            return 77;
        case SDL_SCANCODE_KP_7:
            return 71;
        case SDL_SCANCODE_KP_8:
            return 72;
        case SDL_SCANCODE_KP_9:
            return 73;
        case SDL_SCANCODE_KP_0:
            return 82;
        case SDL_SCANCODE_KP_PERIOD:
            return 83;
        default:
            return 0;
    }
}

bool typesText(SDL_Scancode sc, uint16_t mod) {
    // Enter lies inside SDL's keypad run but types no text; specialKey reports it.
    bool keypad =
        sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD && sc != SDL_SCANCODE_KP_ENTER;
    if (keypad) {
        bool operatorKey = sc == SDL_SCANCODE_KP_DIVIDE || sc == SDL_SCANCODE_KP_MULTIPLY ||
                           sc == SDL_SCANCODE_KP_MINUS || sc == SDL_SCANCODE_KP_PLUS;
        // Digits and the period type only with NumLock on. With it off, specialKey reports them as
        // cursor keys, so one press never takes both routes.
        return operatorKey || (mod & KMOD_NUM) != 0;
    }
    // Right Alt lifts the ban because it serves as AltGr on many layouts, and Windows reports
    // AltGr together with Ctrl; without the exception those characters would be lost.
    if ((mod & (KMOD_CTRL | KMOD_LALT)) != 0 && (mod & KMOD_RALT) == 0) {
        return false;
    }
    // SDL's codes run A to Z, then 1 to 0, so one range covers both. Return, Escape, Backspace and
    // Tab come between 0 and Space and stay out.
    return (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_0) || sc == SDL_SCANCODE_SPACE ||
           (sc >= SDL_SCANCODE_MINUS && sc <= SDL_SCANCODE_SLASH) ||
           sc == SDL_SCANCODE_NONUSBACKSLASH;
}

// `key` is written only when the result is true; on false the caller's value is left as it was.
bool specialKey(SDL_Scancode sc, uint16_t mod, keyboard::Key& key) {
    uint8_t scan = pcScan(sc);
    if (scan == 0) {
        return false;
    }
    bool shift = (mod & KMOD_SHIFT) != 0;
    bool ctrl = (mod & KMOD_CTRL) != 0;
    bool alt = (mod & KMOD_LALT) != 0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
        int n = sc - SDL_SCANCODE_F1;
        // Alt wins over Ctrl, and Ctrl over Shift, when several are held. Each base starts a block
        // of ten: Ctrl+F3 gives 94 + 2 = 96, Alt+F10 gives 104 + 9 = 113.
        uint8_t base = alt ? 104 : ctrl ? 94 : shift ? 84 : 59;
        key = keyboard::Key{0, static_cast<uint8_t>(base + n)};
        return true;
    }
    switch (sc) {
        case SDL_SCANCODE_ESCAPE:
            key = {27, scan};
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            key = {13, 28};
            return true;
        case SDL_SCANCODE_BACKSPACE:
            key = {8, scan};
            return true;
        case SDL_SCANCODE_TAB:
            // Shift+Tab has no character of its own, so it is told from Tab by character 0 with
            // the same scan code.
            key = {static_cast<uint8_t>(shift ? 0 : 9), scan};
            return true;
        default:
            break;
    }
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z && (ctrl || alt) && (mod & KMOD_RALT) == 0) {
        // Ctrl alone gives the control character, so Ctrl+C is 1 + 2 = 3. With left Alt held the
        // character is 0 and only the scan code identifies the letter.
        uint8_t ch = ctrl && !alt ? static_cast<uint8_t>(1 + (sc - SDL_SCANCODE_A)) : uint8_t{0};
        key = keyboard::Key{ch, scan};
        return true;
    }
    bool navigation =
        (sc >= SDL_SCANCODE_INSERT && sc <= SDL_SCANCODE_UP) ||
        (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_PERIOD && (mod & KMOD_NUM) == 0);
    if (navigation) {
        key = keyboard::Key{0, scan};
        return true;
    }
    return false;
}

}  // namespace sdlbackend
