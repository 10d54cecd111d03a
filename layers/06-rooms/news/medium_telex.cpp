// The telex: a click per character, a bell per line; on EGA/VGA the paper scrolls after line 19.
#include "news/internal.h"
#include "platform/graph.h"
#include "screens/screens.h"

namespace news {

namespace {

constexpr int lastLine = 19;

// Short messages sit 9 pixels lower on the paper.
void place(const Walk& w, int& x, int& y) {
    int offset = w.length < 100 ? 10 : 1;
    x = 28 + 8 * w.column;
    y = 20 + offset + 8 * w.line;
}

void afterChar(Walk&) {
    screens::beep(1350, 25);
}

void lineEnd(Walk& w) {
    if (w.layout == 1 && w.line > lastLine) {
        // The paper (cell rows 0-22, columns 3-76) moves up one cell row, white below.
        graph::biosScroll(true, 1, 0, 3, 22, 76, 15);
        w.line = lastLine;
    }
    screens::beep(4000, 100);
}

}  // namespace

// Start column 1: the first line begins one column further right than the others.
const Medium telexMedium = {
    "TELEX", 1, 0, {true, true}, place, nullptr, nullptr, afterChar, lineEnd, nullptr,
};

}  // namespace news
