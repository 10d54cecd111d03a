// Shared pieces of the picture sources: key legends, hints, panels and the share certificate.
#include "pictures/common.h"

namespace kwpic::art {

using namespace paint;

// Read at the moment of every call, so it has to be set before the first helper draws. It keeps
// its value after a picture is finished and nothing here resets it.
bool cgaLayout = false;

// Callers give both descriptions of the fill and one is ignored: `ega` in the two-colour layout,
// `level` otherwise. Level 0 leaves plain Bit0, level 16 plain Bit1.
void fillL(int x1, int y1, int x2, int y2, int ega, int level) {
    if (cgaLayout) {
        dither(x1, y1, x2, y2, Bit0, Bit1, level);
    } else {
        box(x1, y1, x2, y2, ega);
    }
}

void ellipseL(int cx, int cy, int rx, int ry, int ega, int level) {
    if (cgaLayout) {
        ditherEllipse(cx, cy, rx, ry, Bit0, Bit1, level);
    } else {
        fillEllipse(cx, cy, rx, ry, ega);
    }
}

void polygonL(const std::vector<Point>& pts, int ega, int level) {
    if (cgaLayout) {
        ditherPolygon(pts, Bit0, Bit1, level);
    } else {
        fillPolygon(pts, ega);
    }
}

int inkL(int ega, int bit) {
    return cgaLayout ? (bit ? Bit1 : Bit0) : ega;
}

void mediaBand() {
    fillL(0, 188, 639, 199, Blue, 16);
    if (cgaLayout) {
        frame(2, 189, 89, 199, Bit0);
    } else {
        hline(0, 639, 188, LightBlue);
        box(2, 190, 89, 199, White);
    }
    const char* keys[5] = {"F1", "F2", "F9", "F10", "ESC"};
    const char* what[5] = {"Info", "Depot", "weiter", "Börse", "Ende"};
    int x = 112;
    for (int i = 0; i < 5; ++i) {
        // size() counts bytes, which equals letters here because the key names are plain ASCII.
        // The labels include an umlaut, so their width comes from the value text() returns
        // instead.
        int w = 8 * int(std::string(keys[i]).size());
        fillL(x - 2, 190, x + w + 1, 198, LightGrey, 0);
        text(x, 191, keys[i], inkL(Black, 1));
        // Each entry starts where the last label ended, plus a gap of 22. "F1" at x 112 has w =
        // 16, so its cap spans 110-129 and "Info" starts at 134.
        x = text(x + w + 6, 191, what[i], inkL(White, 0)) + 22;
    }
}

void enterHint(int x, int y, int colour, int cap) {
    int end = text(x, y, "weiter mit ", colour);
    // The cap starts from the end of the first text and allows 7 letters of 8 pixels. It is drawn
    // before the letters, so they stay on top.
    frame(end - 2, y - 2, end + 8 * 7 + 1, y + 9, cap);
    text(end, y, "<ENTER>", colour);
}

void panel(int x1, int y1, int x2, int y2, int fill, int frameColour, int shadow) {
    // A negative `shadow` leaves the shadow out. It must be painted before the box, which then
    // covers all but a strip at the right and bottom.
    if (shadow >= 0) {
        box(x1 + 6, y1 + 3, x2 + 6, y2 + 3, shadow);
    }
    box(x1, y1, x2, y2, fill);
    frame(x1, y1, x2, y2, frameColour);
    frame(x1 + 2, y1 + 1, x2 - 2, y2 - 1, frameColour);
}

void certificate(int x1, int y1, int x2, int y2, int paper, int ink, int tint) {
    box(x1, y1, x2, y2, paper);
    frame(x1, y1, x2, y2, ink);
    // Guilloche border: two interleaved wave lines.
    for (int x = x1 + 4; x <= x2 - 4; ++x) {
        // A triangle wave with period 12: x % 12 = 0, 5, 6, 11 gives a = 0, 5, 6, 1. Halved, it
        // moves the two lines in opposite directions within the four rows y1 + 2 to y1 + 5, so
        // they cross.
        int a = (x % 12 < 6) ? x % 6 : 6 - x % 6;
        pixel(x, y1 + 2 + a / 2, tint);
        pixel(x, y1 + 5 - a / 2, tint);
        pixel(x, y2 - 2 - a / 2, tint);
        pixel(x, y2 - 5 + a / 2, tint);
    }
    for (int y = y1 + 4; y <= y2 - 4; ++y) {
        int a = (y % 8 < 4) ? y % 4 : 4 - y % 4;
        pixel(x1 + 3 + a, y, tint);
        pixel(x1 + 9 - a, y, tint);
        pixel(x2 - 3 - a, y, tint);
        pixel(x2 - 9 + a, y, tint);
    }
    int cx = (x1 + x2) / 2;
    centreText(cx, y1 + 12, "A K T I E", ink);
    hline(cx - 60, cx + 60, y1 + 22, tint);
    int ly = y1 + 28;
    // The rules stop 50 pixels short of the right edge because the large seal's outline reaches to
    // x2 - 49. With a height of 54 or less the loop draws none.
    while (ly < y2 - 26) {
        hline(x1 + 20, x2 - 50, ly, tint);
        ly += 6;
    }
    // The seal: smaller and lower on a small certificate, clear of the title and its rule.
    bool small = y2 - y1 < 60;
    int sx = small ? x2 - 26 : x2 - 32;
    int sy = small ? y2 - 13 : y2 - 20;
    fillEllipse(sx, sy, small ? 11 : 14, small ? 5 : 7, tint);
    ellipse(sx, sy, small ? 13 : 17, small ? 6 : 8, ink);
    // In two colours ink and seal are the same bit: the seal's lettering then takes the paper.
    centreText(sx, sy - 4, "DM", ink == tint ? paper : ink);
}

// Values are percentages of the box height: 0 lies on y2, 100 on y1, and others outside that range
// leave the box. `values[0]` is read unconditionally, so at least one value is needed; with
// exactly one nothing is drawn and the division by count - 1 is never reached.
void chartLine(int x1, int y1, int x2, int y2, const int* values, int count, int colour) {
    int px = x1;
    int py = y2 - (y2 - y1) * values[0] / 100;
    for (int i = 1; i < count; ++i) {
        int x = x1 + (x2 - x1) * i / (count - 1);
        int y = y2 - (y2 - y1) * values[i] / 100;
        thickLine(px, py, x, y, 2, colour);
        px = x;
        py = y;
    }
}

void wordMark(int x, int y, int sx, int sy, int face, int shade, int outline) {
    bigTextShadow(x, y, "KURSWIRBEL", sx, sy, face, shade, sx, sy / 2 + 1, outline);
}

}  // namespace kwpic::art
