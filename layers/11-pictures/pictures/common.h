// Shared pieces of the picture sources: key legends, hints, panels and the share certificate.
#pragma once

#include <string>
#include <vector>

#include "tools/kwpic/paint.h"
#include "tools/kwpic/pictures.h"

namespace kwpic::art {

// Both layouts from one drawing: set by each picture's entry point. In the two-colour layout a
// fill takes a dither level (sixteenths of set bits) and a line or letter a bit.
extern bool cgaLayout;
void fillL(int x1, int y1, int x2, int y2, int ega, int level);
void ellipseL(int cx, int cy, int rx, int ry, int ega, int level);
void polygonL(const std::vector<paint::Point>& pts, int ega, int level);
// The colour to pass to lines and letters: ega, or bit 0/1 in the two-colour layout.
int inkL(int ega, int bit);

// The bottom band of the six news media: the name field at 6-85 x 191-198 (left free in `name`
// colour) and the key legend right of it.
void mediaBand();
// "weiter mit <ENTER>" at (x, y) with a key cap drawn around "ENTER".
void enterHint(int x, int y, int colour, int cap);
// A box with a drop shadow and a double frame.
void panel(int x1, int y1, int x2, int y2, int fill, int frame, int shadow);
// A share certificate with guilloche border, a title and a seal; `tint` colours the border.
void certificate(int x1, int y1, int x2, int y2, int paper, int ink, int tint);
// A small rising/falling chart line across a box (for logos and boards).
void chartLine(int x1, int y1, int x2, int y2, const int* values, int count, int colour);
// The "K U R S W I R B E L" word mark at (x, y) in scale sx x sy.
void wordMark(int x, int y, int sx, int sy, int face, int shade, int outline);

}  // namespace kwpic::art
