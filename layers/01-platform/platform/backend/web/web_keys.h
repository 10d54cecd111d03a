// Browser key events to PC keys: the scan code from the key's place (KeyboardEvent.code), the
// character from the user's layout (KeyboardEvent.key), as the window backend does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keyboard.h"

namespace webkeys {

// Modifier bits of a key event as the page passes them.
enum Modifier : int {
    Shift = 1,
    Ctrl = 2,
    Alt = 4,     // the left Alt key (or any Alt without AltGraph)
    AltGr = 8,   // AltGraph: types the third character of a key (@ { } \ on German keys)
    NumLock = 16,
};

// The PC scan code of the key at the place `code` names ("KeyA", "Digit1", "F5", "Numpad7"...);
// 0 for a place the PC keyboard has no key at.
uint8_t scanForCode(const std::string& code);

// The PC key of one key press: `code` its place, `typed` the character it types in the user's
// layout (Unicode; 0 when it types none: a named key such as "Enter", "F1" or "Dead"). False
// when the press gives the program no key (a modifier alone, a dead key, a character that
// CP437 lacks).
bool translate(const std::string& code, uint32_t typed, int modifiers, keyboard::Key& key);

}  // namespace webkeys
