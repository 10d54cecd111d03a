// Reading 8x8 default-font text back from a graphics page, for tests of graphic screens.
#pragma once

#include <string>

namespace glyphs {

// The CP437 text of `length` 8x8 cells starting at the absolute page position (x, y): each cell
// is matched against font::glyph8x8 in the colour its glyph pixels have (the rarer colour of the
// cell wins when two could be read). A single-coloured cell reads as a blank, a cell no glyph
// matches exactly (or one outside the page) as '?'.
std::string readText(int page, int x, int y, int length);

// The character in one cell, or -1 when no glyph matches; `colour` receives its glyph colour.
int readCell(int page, int x, int y, int* colour = nullptr);

}  // namespace glyphs
