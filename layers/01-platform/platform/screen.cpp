// Rendering what the monitor shows: the visual graphics page or the 80x25 text cells.
#include "platform/screen.h"

#include "platform/font.h"
#include "platform/graph.h"
#include "platform/textcon.h"

namespace screen {

// Turns the current display state into one RGB frame, taken from the visual graphics page while a
// graphics mode is active and otherwise from the text cells. Both paths set the frame's size,
// resize its buffer and overwrite every pixel, so one Frame can be reused across mode changes.
// Rendering leaves the generation counter alone; touch() advances it.
uint32_t generation = 0;

namespace {

// The 16 colours of the text attributes (and the EGA default palette).
const uint32_t kTextRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

void renderGraphics(Frame& frame) {
    frame.width = graph::screenWidth();
    frame.height = graph::screenHeight();
    frame.rgb.resize(static_cast<size_t>(frame.width) * frame.height);
    const uint8_t* px = graph::pagePixels(graph::getVisualPage());
    uint32_t lut[16];
    // The colours are looked up once per frame, not per pixel; the mask below keeps the table
    // index in 0..15.
    for (int i = 0; i < 16; ++i) {
        lut[i] = graph::pixelRgb(static_cast<uint8_t>(i));
    }
    size_t n = frame.rgb.size();
    for (size_t i = 0; i < n; ++i) {
        frame.rgb[i] = lut[px[i] & 15];
    }
}

void renderText(Frame& frame, bool blinkOn, bool cursorOn) {
    frame.width = textcon::Columns * 8;
    frame.height = textcon::Rows * 16;
    frame.rgb.resize(static_cast<size_t>(frame.width) * frame.height);
    const textcon::Cell* cells = textcon::cells();
    uint8_t curStart = 0;
    uint8_t curEnd = 0;
    textcon::getCursorShape(curStart, curEnd);
    int curCol = 0;
    int curRow = 0;
    textcon::cursorPosition(curCol, curRow);
    for (int row = 0; row < textcon::Rows; ++row) {
        for (int col = 0; col < textcon::Columns; ++col) {
            textcon::Cell c = cells[row * textcon::Columns + col];
            uint32_t fg = kTextRgb[c.attr & 15];
            // Bit 7 means blinking, so the background has only three bits: 0x9F is blinking white
            // on blue.
            uint32_t bg = kTextRgb[(c.attr >> 4) & 7];
            bool hide = (c.attr & 0x80) != 0 && !blinkOn;
            const uint8_t* g = font::glyph8x16(c.ch);
            // The cursor position is 1-based and the loops 0-based; a start line beyond the end
            // line hides the cursor.
            bool cursorHere =
                cursorOn && col == curCol - 1 && row == curRow - 1 && curStart <= curEnd;
            for (int y = 0; y < 16; ++y) {
                uint8_t bits = hide ? 0 : g[y];
                // Cursor scan lines are given for an 8-line cell; each covers two pixel rows here.
                if (cursorHere && y / 2 >= curStart && y / 2 <= curEnd) {
                    bits = 0xFF;
                }
                uint32_t* out =
                    &frame.rgb[static_cast<size_t>(row * 16 + y) * frame.width + col * 8];
                for (int x = 0; x < 8; ++x) {
                    out[x] = (bits & (0x80 >> x)) ? fg : bg;
                }
            }
        }
    }
}

}  // namespace

void render(Frame& frame, bool blinkOn, bool cursorOn) {
    if (graph::graphicsActive()) {
        renderGraphics(frame);
    } else {
        renderText(frame, blinkOn, cursorOn);
    }
}

}  // namespace screen
