// Internals of the news: the walk over a message's bytes and the six media it is shown on.
#pragma once

#include <cstdint>

#include "gamedata/gamestate.h"

namespace news {

// The state of one message while it is written: counters of the media table, emphasis, the
// line ends seen and the next Morse signal.
struct Walk {
    int layout = 0;  // 0 CGA/Hercules, 1 EGA/VGA: the index of every layout table
    int length = 0;  // L of the record
    int column = 0;
    int line = 0;
    int columnBase = 0;  // the newspaper's column
    bool emphasis = false;
    int linesEnded = 0;
    int signal = 0;
};

// One medium: its picture, start values and what happens around its characters and lines.
// A missing hook does nothing.
struct Medium {
    const char* picture;  // file name without the layout's extension
    int startColumn;
    int startLine;
    // By layout: true when the column grows before a character is drawn (the first character of
    // a line in column 1), false when it grows after (the first in column 0).
    bool advanceFirst[2];
    // Where the character of the current column and line goes.
    void (*place)(const Walk& w, int& x, int& y);
    // Before the byte at position j is handled, whatever it is.
    void (*beforeByte)(Walk& w, int j);
    // Around drawing one character.
    void (*beforeChar)(Walk& w);
    void (*afterChar)(Walk& w);
    // After a CR has reset the column and counted the line.
    void (*lineEnd)(Walk& w);
    // After the last byte.
    void (*atEnd)(Walk& w);
};

extern const Medium notizMedium;
extern const Medium zeitungMedium;
extern const Medium zeit2Medium;
extern const Medium telexMedium;
extern const Medium funkMedium;
extern const Medium writerMedium;

// The x of a newspaper character: the EGA/VGA text sits 4 pixels right of the column's cells.
int newspaperX(const Walk& w);

// A plain delay that waits whether the sound is on or off.
void pause(uint32_t ms);

// Shows gameState.currentNews on its medium; the EGA/VGA layout draws on `page` and shows it.
void showNews(GraphicsVariant variant, uint8_t page);

}  // namespace news
