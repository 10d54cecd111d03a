// What the monitor shows: the visual graphics page or the text cells, rendered to RGB.
#pragma once

#include <cstdint>
#include <vector>

namespace screen {

// Bumped by everything that changes what the monitor shows; backends present when it moved.
extern uint32_t generation;
inline void touch() {
    ++generation;
}

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row after row
};
// Graphics: the visual page at its size (640x200, Hercules 720x348). Text: 640x400, 8x16 cells,
// blinking characters shown when blinkOn, the cursor drawn when cursorOn.
void render(Frame& frame, bool blinkOn, bool cursorOn);
// The display aspect: both modes fill a 4:3 monitor.
constexpr double DisplayAspect = 4.0 / 3.0;

}  // namespace screen
