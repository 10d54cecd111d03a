// Recognises 8x8 default-font characters on a graphics page by exact comparison with the font.
#include "tests/support/glyphs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/font.h"
#include "platform/graph.h"

namespace glyphs {

namespace {

// Codes in the order they are preferred when several share one glyph: ASCII first.
const std::vector<int>& searchOrder() {
    // Built on the first call and reused after that. Codes 0, 32 and 255 are left out, so
    // matchMask never returns them; a blank comes from the single-colour test in readCell instead.
    static const std::vector<int> order = [] {
        std::vector<int> o;
        for (int c = 33; c < 127; ++c) {
            o.push_back(c);
        }
        for (int c = 128; c < 255; ++c) {
            o.push_back(c);
        }
        for (int c = 1; c < 32; ++c) {
            o.push_back(c);
        }
        o.push_back(127);
        return o;
    }();
    return order;
}

// The mask holds one byte per row, top row first, with the leftmost pixel in the high bit. The
// first hit wins, so a glyph shared by an ASCII character and a later code reads as the ASCII
// character.
int matchMask(const uint8_t mask[8]) {
    for (int c : searchOrder()) {
        if (std::memcmp(font::glyph8x8(static_cast<uint8_t>(c)), mask, 8) == 0) {
            return c;
        }
    }
    return -1;
}

}  // namespace

int readCell(int page, int x, int y, int* colour) {
    int w = graph::screenWidth();
    int h = graph::screenHeight();
    // Checked before the pixels are touched, so that every index below stays inside the page. On a
    // 640-pixel page x = 632 is still accepted, since the cell then ends exactly at the edge.
    if (x < 0 || y < 0 || x + 8 > w || y + 8 > h || page < 0 || page >= graph::pageCount()) {
        return -1;
    }
    const uint8_t* px = graph::pagePixels(page);
    int counts[256] = {};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            ++counts[px[(y + r) * w + x + c]];
        }
    }
    std::vector<int> present;
    for (int v = 0; v < 256; ++v) {
        if (counts[v] > 0) {
            present.push_back(v);
        }
    }
    // With one colour there is no telling glyph from background, so a completely filled cell reads
    // as a blank too.
    if (present.size() == 1) {
        if (colour != nullptr) {
            *colour = present[0];
        }
        return ' ';
    }
    // Rarest colour first, as a glyph usually covers less than its background. The sort is stable:
    // two colours with 32 pixels each are tried in order of their value, lower first.
    std::stable_sort(present.begin(), present.end(),
                     [&](int a, int b) { return counts[a] < counts[b]; });
    for (int v : present) {
        uint8_t mask[8] = {};
        for (int r = 0; r < 8; ++r) {
            for (int c = 0; c < 8; ++c) {
                // Pixels of every other colour count as background here. Set pixels in columns 0
                // and 7 give 0x80 | 0x01 = 0x81.
                if (px[(y + r) * w + x + c] == v) {
                    mask[r] = static_cast<uint8_t>(mask[r] | (0x80 >> c));
                }
            }
        }
        int ch = matchMask(mask);
        if (ch >= 0) {
            if (colour != nullptr) {
                *colour = v;
            }
            return ch;
        }
    }
    return -1;
}

std::string readText(int page, int x, int y, int length) {
    std::string out;
    for (int i = 0; i < length; ++i) {
        int ch = readCell(page, x + 8 * i, y);
        out += static_cast<char>(ch < 0 ? '?' : ch);
    }
    return out;
}

}  // namespace glyphs
