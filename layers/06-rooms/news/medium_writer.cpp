// The typewriter: irregular keystrokes with clicks, a carriage return at every line end; on
// EGA/VGA every line is typed on one line and the paper scrolls up.
#include "news/internal.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "screens/screens.h"

namespace news {

namespace {

// By layout: the line of line l, and whether the click sounds before the character is drawn.
struct WriterLayout {
    int y0;
    int lineStep;
    bool clickFirst;
};
const WriterLayout writerLayouts[2] = {
    {5, 8, true},
    {120, 0, false},
};

constexpr int restingLines = 12;  // the paper moves at least this far past the text

void place(const Walk& w, int& x, int& y) {
    const WriterLayout& l = writerLayouts[w.layout];
    x = 38 + 8 * w.column;
    y = l.y0 + l.lineStep * w.line;
}

void click() {
    screens::beep(1500, 0);
}

void beforeChar(Walk& w) {
    pause(pcrandom::random(60));
    if (writerLayouts[w.layout].clickFirst) {
        click();
    }
}

void afterChar(Walk& w) {
    if (!writerLayouts[w.layout].clickFirst) {
        click();
    }
}

// The paper: cell rows 1-15 over the full width, white below.
void scrollPaper() {
    graph::biosScroll(true, 1, 1, 0, 15, 79, 15);
}

// The carriage runs back with a falling tone, the paper moves, the bell rings.
void lineEnd(Walk& w) {
    pause(10);
    for (uint32_t hz = 550; hz >= 100; --hz) {
        screens::beep(hz, 1);
    }
    if (w.layout == 1) {
        scrollPaper();
    }
    screens::beep(850, 25);
}

// EGA/VGA: the paper moves the text up out of the machine.
void atEnd(Walk& w) {
    if (w.layout != 1) {
        return;
    }
    scrollPaper();
    for (int i = w.linesEnded; i < restingLines; ++i) {
        scrollPaper();
        screens::beep(850, 20);
    }
}

}  // namespace

const Medium writerMedium = {
    "WRITER", 0, 0, {true, true}, place, nullptr, beforeChar, afterChar, lineEnd, atEnd,
};

}  // namespace news
