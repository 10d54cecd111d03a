// The PC keyboard's keys: scan codes of characters (US layout, umlauts on their German keys) and
// the names of special keys used by key scripts.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keyboard.h"

namespace keymap {

// The key that types a CP437 character; scan 0 when no key of the layout types it.
keyboard::Key keyForChar(uint8_t cp437);
// A key by name: Esc Enter Backspace Tab Space Up Down Left Right PgUp PgDn Home End Ins Del
// F1..F10 Shift+F1.. Ctrl+F1.. Alt+F1.. Alt+A..Z Ctrl+A..Z Pad0..Pad9 Quote. False if unknown.
bool keyForName(const std::string& name, keyboard::Key& key);
// Scan code of a letter key A..Z (upper or lower case), 0 otherwise.
uint8_t letterScan(char letter);

}  // namespace keymap
