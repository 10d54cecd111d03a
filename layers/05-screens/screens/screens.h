// Services of all graphic screens: keys by scan code, beeps, centred text, message strips, the
// pages of the two layouts and the overlays over them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
// The strip of the layout: EGA/VGA the red one (scrolled when asked), CGA/Hercules the blue one.
void systemMessageStrip(GraphicsVariant variant, bool scroll);
// CGA/Hercules: the game's palette, clear bits white and set bits black. Setting a graphics
// mode resets the palette, so it is set again after every mode change.
void setCgaGamePalette();
// Hercules: the 640x200 screens are drawn through a window of its 720x348 page, 48 pixels in
// from the left; set again after every mode change.
void setHerculesWindow();

// ---- The pages of the two layouts ----
// EGA/VGA has two pages, 0 and 1: a screen is drawn on the page not shown and then shown, so it
// appears whole; gameState.activePage is the page drawn on. CGA/Hercules has one page, drawn on
// while it is shown. Every screen passes its layout in and leaves its pages to these procedures;
// they are the only ones that know what the layouts do with their pages.

// True for the layout with two pages (EGA/VGA).
bool twoPages(GraphicsVariant variant);
// EGA/VGA: the page not shown becomes the one drawn on (activePage).
void drawOnOtherPage(GraphicsVariant variant);
// EGA/VGA: the page drawn on is shown.
void showDrawnPage(GraphicsVariant variant);
// EGA/VGA: page becomes the one drawn on (activePage); it is not shown yet.
void drawOnPage(GraphicsVariant variant, int page);
// EGA/VGA: the page shown becomes the one drawn on again.
void drawOnShownPage(GraphicsVariant variant);
// EGA/VGA: page becomes the one drawn on and is shown.
void showPage(GraphicsVariant variant, int page);
// Draws a picture file (path with its drive) on the page drawn on, in the layout's planes.
void drawPicture(GraphicsVariant variant, const std::string& path);
// A full-screen picture: EGA/VGA draws it on the other page and shows that, CGA/Hercules draws
// it on its one page.
void showFullPicture(GraphicsVariant variant, const std::string& path);

// The whole screen of the page drawn on, or a rectangle of it (a window's place), kept in memory
// and put back where it was on that page (the page drawn on stays as it is).
struct SavedScreen {
    int page = 0;
    int x = 0;
    int y = 0;
    std::vector<uint8_t> image;
};
SavedScreen saveScreen();
SavedScreen saveArea(int x1, int y1, int x2, int y2);
void restoreScreen(const SavedScreen& saved);

// An overlay over the screen shown now, and back to that screen. EGA/VGA draws the overlay on
// the other page (show it with showDrawnPage) and shows the covered page again on closing;
// CGA/Hercules keeps the covered screen in memory, draws over it and puts it back.
struct Overlay {
    GraphicsVariant variant = GraphicsVariant::CgaHercules;
    int coveredPage = 0;
    SavedScreen covered;  // CGA/Hercules only
};
Overlay openOverlay(GraphicsVariant variant);
void closeOverlay(const Overlay& overlay);

// The signal of a refused key or request: the console bell on EGA/VGA, a 4200 Hz beep of ms on
// CGA/Hercules.
void refusalSignal(GraphicsVariant variant, uint32_t ms = 15);

// ---- The picture of a board on the page the layout draws on ----

// Shows pictureDrive + name: EGA/VGA draws it on the other page (the caller makes it visible
// with revealBoard), CGA/Hercules on its single page.
void showBoardPicture(GraphicsVariant variant, const std::string& name);
// EGA/VGA: makes the page drawn on visible; CGA/Hercules has nothing to do.
void revealBoard(GraphicsVariant variant);
// EGA/VGA: back to the screen under a board on the other page, drawn on and shown;
// CGA/Hercules has nothing to do.
void flipBackBoard(GraphicsVariant variant);

}  // namespace screens
