// Painting helpers of the picture sources: dithers, ellipses, polygons and scaled lettering.
#include "tools/kwpic/paint.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/font.h"
#include "platform/graph.h"

namespace paint {

namespace {

// Painting helpers that draw on the active page of the graph model, which must be started first. A
// colour reaches the page in one of two ways: with no level table set, its low four bits are the
// page colour; with one set, it becomes a single bit, either dithered by pixel and box or rounded
// to a solid bit by solid. That choice hangs on this one shared pointer, so setCgaMap has to run
// before the drawing it should affect, and the table passed in must stay alive while it is set.
const int* cgaMap = nullptr;

// Thresholds 0 to 15, each present once, so a level of n switches on exactly n of the 16 cells in
// every 4x4 tile.
const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Horizontal span of the ellipse at row offset dy (0 when outside).
int ellipseHalfWidth(int rx, int ry, int dy) {
    // A flat ellipse is one row of half width rx; leaving here also avoids dividing by zero below.
    if (ry <= 0) {
        return rx;
    }
    double t = 1.0 - double(dy) * dy / (double(ry) * ry);
    // Rows beyond ry give -1, which callers can tell from a true half width of 0, as at dy = ry.
    if (t < 0) {
        return -1;
    }
    double w = rx * __builtin_sqrt(t);
    // Rounded to the nearest pixel: rx 10, ry 5, dy 3 gives t = 1 - 9/25 = 0.64 and a half width
    // of 8.
    return int(w + 0.5);
}

// Even-odd crossings of a polygon with the row y (sampled at the row's centre).
std::vector<int> crossings(const std::vector<Point>& pts, int y) {
    std::vector<int> xs;
    double yc = y + 0.5;
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Point a = pts[i];
        Point b = pts[(i + 1) % n];
        // Counts an edge only if its ends lie on different sides of the row's centre, so a corner
        // shared by two edges is not counted twice and crossings come in pairs. Horizontal edges
        // never pass, which keeps the divisor below from being zero. Example: edge (0,0)-(10,4) at
        // row 1 has yc 1.5 and x 3.75, stored as 4.
        if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
            double x = a.x + (yc - a.y) * (b.x - a.x) / double(b.y - a.y);
            xs.push_back(int(x + 0.5));
        }
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Calls plot for each pixel inside the outline, one row at a time. Coordinates are not clipped
// here; the callers' plot functions go through pixel, which does that.
template <typename Plot>
void fillPolygonWith(const std::vector<Point>& pts, Plot plot) {
    if (pts.size() < 3) {
        return;
    }
    int ymin = pts[0].y;
    int ymax = pts[0].y;
    for (const Point& p : pts) {
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    for (int y = ymin; y <= ymax; ++y) {
        std::vector<int> xs = crossings(pts, y);
        // Sorted crossings pair up as entry and exit, so the gap between one pair and the next
        // stays unpainted. Both ends of a span are included.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            for (int x = xs[i]; x <= xs[i + 1]; ++x) {
                plot(x, y);
            }
        }
    }
}

const uint8_t* glyph(uint8_t ch) {
    return font::glyph8x8(ch);
}

}  // namespace

const int brightMap[16] = {0, 3, 6, 8, 5, 7, 6, 11, 5, 9, 12, 14, 10, 11, 14, 16};
const int darkMap[16] = {16, 13, 10, 8, 11, 9, 10, 5, 11, 7, 4, 2, 6, 5, 2, 0};

void setCgaMap(const int* levels) {
    cgaMap = levels;
}

// Needs a level table to be set; callers test cgaMap first. Bit0 and Bit1 are handled before the
// mask, since 16 & 15 and 17 & 15 would otherwise read the entries of colours 0 and 1.
static int levelOf(int c) {
    if (c == Bit0) {
        return 0;
    }
    if (c == Bit1) {
        return 16;
    }
    return cgaMap[c & 15];
}

// Under a map, half or more set bits rounds to 1: with brightMap, Green at level 6 gives 0 and
// Cyan at level 8 gives 1.
int solid(int c) {
    if (!cgaMap) {
        return c & 15;
    }
    return levelOf(c) >= 8 ? 1 : 0;
}

// Drops points off the 640x200 page, so shapes may run over the edges. The dither uses page
// coordinates rather than the shape's own, so adjoining shapes of one colour share a seamless
// pattern.
void pixel(int x, int y, int colour) {
    if (x < 0 || x >= 640 || y < 0 || y >= 200) {
        return;
    }
    if (!cgaMap) {
        graph::putPixel(x, y, colour & 15);
        return;
    }
    int level = levelOf(colour);
    graph::putPixel(x, y, (level >= 16 || (level > 0 && ditherOn(x, y, level))) ? 1 : 0);
}

// Used for glyph pixels: a dither would knock holes in strokes that are one pixel wide.
static void solidPixel(int x, int y, int colour) {
    if (x >= 0 && x < 640 && y >= 0 && y < 200) {
        graph::putPixel(x, y, solid(colour));
    }
}

// Corners may come in either order. A level strictly between 0 and 16 has to be painted pixel by
// pixel, because bar fills with one colour; all other cases take the bar.
void box(int x1, int y1, int x2, int y2, int colour) {
    if (cgaMap) {
        int level = levelOf(colour);
        if (level > 0 && level < 16) {
            for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
                for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
                    pixel(x, y, colour);
                }
            }
            return;
        }
    }
    graph::setFillStyle(graph::SolidFill, solid(colour));
    graph::bar(x1, y1, x2, y2);
}

void frame(int x1, int y1, int x2, int y2, int colour) {
    graph::setColor(solid(colour));
    graph::rectangle(x1, y1, x2, y2);
}

// Goes through box, so under a map it can come out dithered, whereas line always draws a solid
// bit.
void hline(int x1, int x2, int y, int colour) {
    box(std::min(x1, x2), y, std::max(x1, x2), y, colour);
}

void vline(int x, int y1, int y2, int colour) {
    box(x, std::min(y1, y2), x, std::max(y1, y2), colour);
}

void line(int x1, int y1, int x2, int y2, int colour) {
    graph::setColor(solid(colour));
    graph::line(x1, y1, x2, y2);
}

void thickLine(int x1, int y1, int x2, int y2, int w, int colour) {
    graph::setColor(solid(colour));
    // Copies are shifted across the main direction of the line: sideways for a steep one,
    // downwards otherwise. Shifting along it would add length instead of thickness.
    bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    for (int i = 0; i < w; ++i) {
        if (steep) {
            graph::line(x1 + i, y1, x2 + i, y2);
        } else {
            graph::line(x1, y1 + i, x2, y2 + i);
        }
    }
}

// The strict comparison makes level 0 never true and level 16 always true. Masking with 3 also
// keeps the index in range for negative coordinates.
bool ditherOn(int x, int y, int level) {
    return bayer[y & 3][x & 3] < level;
}

// Corners must be in ascending order, or nothing is painted. Under a map the chosen colour passes
// through the same matrix again in pixel.
void dither(int x1, int y1, int x2, int y2, int a, int b, int level) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            pixel(x, y, ditherOn(x, y, level) ? b : a);
        }
    }
}

void gradientV(int x1, int y1, int x2, int y2, int a, int b) {
    // At least 1, so a one-row blend does not divide by zero. Levels run from 0 on the first row
    // to 16 on the last: over rows 0 to 32, row 8 gets level 4.
    int h = std::max(1, y2 - y1);
    for (int y = y1; y <= y2; ++y) {
        int level = (y - y1) * 16 / h;
        dither(x1, y, x2, y, a, b, level);
    }
}

void gradientH(int x1, int y1, int x2, int y2, int a, int b) {
    int w = std::max(1, x2 - x1);
    for (int x = x1; x <= x2; ++x) {
        int level = (x - x1) * 16 / w;
        dither(x, y1, x, y2, a, b, level);
    }
}

void stripesH(int x1, int y1, int x2, int y2, int a, int b, int period) {
    for (int y = y1; y <= y2; ++y) {
        // The b row is the last of each period: with period 4, offsets 3, 7, 11. The period is a
        // divisor and must not be 0.
        hline(x1, x2, y, ((y - y1) % period == period - 1) ? b : a);
    }
}

void ellipse(int cx, int cy, int rx, int ry, int colour) {
    // Plot both ways so that steep and flat parts stay closed.
    for (int dy = -ry; dy <= ry; ++dy) {
        int w = ellipseHalfWidth(rx, ry, dy);
        // Each row is drawn from the half width of the next row outwards up to its own. With rx 10
        // and ry 5, row 3 covers offsets 6 to 8, because row 4 is 6 wide. Beyond the last row the
        // value becomes 0, which closes the top and bottom.
        int wn = ellipseHalfWidth(rx, ry, std::abs(dy) + 1);
        if (wn < 0) {
            wn = 0;
        }
        for (int x = wn; x <= std::max(w, wn); ++x) {
            pixel(cx + x, cy + dy, colour);
            pixel(cx - x, cy + dy, colour);
        }
    }
}

void fillEllipse(int cx, int cy, int rx, int ry, int colour) {
    for (int dy = -ry; dy <= ry; ++dy) {
        int w = ellipseHalfWidth(rx, ry, dy);
        if (w >= 0) {
            hline(cx - w, cx + w, cy + dy, colour);
        }
    }
}

void ditherEllipse(int cx, int cy, int rx, int ry, int a, int b, int level) {
    for (int dy = -ry; dy <= ry; ++dy) {
        int w = ellipseHalfWidth(rx, ry, dy);
        if (w >= 0) {
            dither(cx - w, cy + dy, cx + w, cy + dy, a, b, level);
        }
    }
}

// The modulo joins the last point back to the first; an empty list never enters the loop.
void polygon(const std::vector<Point>& pts, int colour) {
    for (size_t i = 0; i < pts.size(); ++i) {
        Point a = pts[i];
        Point b = pts[(i + 1) % pts.size()];
        line(a.x, a.y, b.x, b.y, colour);
    }
}

void fillPolygon(const std::vector<Point>& pts, int colour) {
    fillPolygonWith(pts, [colour](int x, int y) { pixel(x, y, colour); });
    // The outline also covers the lowest row, whose centre lies below every edge and which the
    // fill therefore leaves empty.
    polygon(pts, colour);
}

void ditherPolygon(const std::vector<Point>& pts, int a, int b, int level) {
    fillPolygonWith(pts, [=](int x, int y) { pixel(x, y, ditherOn(x, y, level) ? b : a); });
}

// Two crossing boxes leave a notch at each corner, and an ellipse centred r and ry inside the
// corner fills it. With r = 8, ry is 4.
void roundBox(int x1, int y1, int x2, int y2, int r, int colour) {
    int ry = std::max(1, r / 2);
    box(x1 + r, y1, x2 - r, y2, colour);
    box(x1, y1 + ry, x2, y2 - ry, colour);
    fillEllipse(x1 + r, y1 + ry, r, ry, colour);
    fillEllipse(x2 - r, y1 + ry, r, ry, colour);
    fillEllipse(x1 + r, y2 - ry, r, ry, colour);
    fillEllipse(x2 - r, y2 - ry, r, ry, colour);
}

void bevel(int x1, int y1, int x2, int y2, int light, int dark, int w) {
    for (int i = 0; i < w; ++i) {
        hline(x1 + i, x2 - i, y1 + i, light);
        vline(x1 + i, y1 + i, y2 - i, light);
        // Dark edges come after the light ones and so own the shared top-right and bottom-left
        // corner pixels.
        hline(x1 + i, x2 - i, y2 - i, dark);
        vline(x2 - i, y1 + i, y2 - i, dark);
    }
}

// Text that cannot be converted is returned unchanged, so its width is then counted per UTF-8
// byte.
std::string cp(const std::string& utf8) {
    std::string out;
    if (!cp437::fromUtf8(utf8, out)) {
        return utf8;
    }
    return out;
}

int text(int x, int y, const std::string& utf8, int colour) {
    std::string s = cp(utf8);
    graph::setColor(solid(colour));
    graph::outTextXY(x, y, s);
    return x + 8 * int(s.size());
}

int narrowText(int x, int y, const std::string& utf8, int colour) {
    std::string s = cp(utf8);
    for (unsigned char ch : s) {
        const uint8_t* g = glyph(ch);
        for (int r = 0; r < 8; ++r) {
            for (int b = 0; b < 7; ++b) {
                if (g[r] & (0x80 >> b)) {
                    solidPixel(x + b, y + r, colour);
                }
            }
        }
        x += 7;
    }
    return x;
}

int boldText(int x, int y, const std::string& utf8, int colour) {
    text(x + 1, y, utf8, colour);
    // The result is the end of the unshifted copy, so the extra pixel on the right is not
    // included.
    return text(x, y, utf8, colour);
}

void centreText(int cx, int y, const std::string& utf8, int colour) {
    std::string s = cp(utf8);
    graph::setColor(solid(colour));
    // Half of an 8-pixel cell per character: five characters start 20 pixels left of cx.
    graph::outTextXY(cx - 4 * int(s.size()), y, s);
}

int bigText(int x, int y, const std::string& utf8, int sx, int sy, int colour) {
    std::string s = cp(utf8);
    for (unsigned char ch : s) {
        const uint8_t* g = glyph(ch);
        for (int r = 0; r < 8; ++r) {
            for (int b = 0; b < 8; ++b) {
                if (g[r] & (0x80 >> b)) {
                    box(x + b * sx, y + r * sy, x + b * sx + sx - 1, y + r * sy + sy - 1, colour);
                }
            }
        }
        x += 8 * sx;
    }
    return x;
}

int bigTextWidth(const std::string& utf8, int sx) {
    return 8 * sx * int(cp(utf8).size());
}

void bigTextShadow(int x, int y, const std::string& utf8, int sx, int sy, int colour, int shadow,
                   int dx, int dy, int outline) {
    // Nine copies, shifted by up to one pixel each way, thicken the letters into an outline. Both
    // outlines are painted before the shadow and the face, so neither can cover them.
    if (outline >= 0) {
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                bigText(x + ox, y + oy, utf8, sx, sy, outline);
            }
        }
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                bigText(x + dx + ox, y + dy + oy, utf8, sx, sy, outline);
            }
        }
    }
    bigText(x + dx, y + dy, utf8, sx, sy, shadow);
    bigText(x, y, utf8, sx, sy, colour);
}

void bigTextGradient(int x, int y, const std::string& utf8, int sx, int sy, int a, int b) {
    std::string s = cp(utf8);
    int h = 8 * sy;
    for (unsigned char ch : s) {
        const uint8_t* g = glyph(ch);
        for (int r = 0; r < 8; ++r) {
            for (int bit = 0; bit < 8; ++bit) {
                if (!(g[r] & (0x80 >> bit))) {
                    continue;
                }
                for (int py = 0; py < sy; ++py) {
                    int yy = y + r * sy + py;
                    // The factor 17 lets the last row reach level 16 once the letters are at least
                    // 17 pixels high: with sy = 3, row 23 of 24 gives 16, all b.
                    int level = (r * sy + py) * 17 / h;
                    for (int px = 0; px < sx; ++px) {
                        int xx = x + bit * sx + px;
                        pixel(xx, yy, ditherOn(xx, yy, level) ? b : a);
                    }
                }
            }
        }
        x += 8 * sx;
    }
}

// Proportional: each character advances by its own glyph width, the same widths that
// smallTextWidth adds up.
int smallText(int x, int y, const std::string& utf8, int colour) {
    std::string s = cp(utf8);
    int h = font::smallHeight();
    for (unsigned char ch : s) {
        font::SmallGlyph g = font::smallGlyph(ch);
        for (int r = 0; r < h; ++r) {
            for (int b = 0; b < g.width; ++b) {
                if (g.rows[r] & (0x80 >> b)) {
                    solidPixel(x + b, y + r, colour);
                }
            }
        }
        x += g.width;
    }
    return x;
}

int smallTextWidth(const std::string& utf8) {
    int w = 0;
    for (unsigned char ch : cp(utf8)) {
        w += font::smallGlyph(ch).width;
    }
    return w;
}

}  // namespace paint
