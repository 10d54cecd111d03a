// Bitmap fonts of our PC: the 8x8 graphics font, the 8x16 text-mode font, the small font.
#pragma once

#include <cstdint>

namespace font {

// Row bytes of a glyph, most significant bit leftmost. Every CP437 code 0-255 has a glyph.
const uint8_t* glyph8x8(uint8_t ch);   // 8 bytes
const uint8_t* glyph8x16(uint8_t ch);  // 16 bytes

// The small proportional font: a glyph of `width` columns and smallHeight() rows; row bits are
// taken from the most significant bit, like the fixed fonts.
struct SmallGlyph {
    uint8_t width;
    const uint8_t* rows;
};
SmallGlyph smallGlyph(uint8_t ch);
int smallHeight();  // rows of a small-font glyph
int smallAscent();  // rows above the baseline, for placing at outTextXY's y

}  // namespace font
