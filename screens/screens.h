// Services of all graphic screens: keys by scan code, beeps, centred text, message strips, and
// the pages a board picture is drawn on.
#pragma once

#include <cstdint>
#include <string>

#include "gamedata/gamestate.h"

namespace screens {

struct KeyScan {
    uint8_t ch;    // character code, 0 for function and cursor keys
    uint8_t scan;  // PC scan code: the screens decide by it
};
// Waits for a key; Ctrl+F1 toggles soundOn and is returned all the same.
KeyScan readKeyScan();
// Reads keys until the Return key (scan code 28).
void waitForReturnKey();
// Discards the keys waiting in the keyboard buffer (before questions).
void flushKeyboard();
// A tone of hz for ms, then silence; nothing and no delay while soundOn is off.
void beep(uint32_t hz, uint32_t ms);
// Writes text to the console while soundOn is on (callers pass the bell character).
void bellText(const std::string& text);
// Draws a CP437 text in the current colour, centred on the 640-pixel line at y.
void centerText(const std::string& cp437, int y);
// The system-message strip over rows 0-35: black band, frames and heading in colour 1 / 4.
// Afterwards the current colour is the strip's.
void blueMessageStrip();
void redMessageStrip();
// With scroll set, first moves the whole screen down by 32 pixel rows, then the red strip.
void redMessageStripScrolled(bool scroll);

// ---- The picture of a board on the page the layout draws on ----

// Shows pictureDrive + name: EGA/VGA toggles activePage and draws there (the caller makes it
// visible), CGA/Hercules draws on its single page.
void showBoardPicture(GraphicsVariant variant, const std::string& name);
// EGA/VGA: makes the active page visible; CGA/Hercules has nothing to do.
void revealBoard(GraphicsVariant variant);
// EGA/VGA: toggles activePage and makes it active and visible (back to the screen under a
// board); CGA/Hercules has nothing to do.
void flipBackBoard(GraphicsVariant variant);

}  // namespace screens
