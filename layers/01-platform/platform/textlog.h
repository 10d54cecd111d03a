// The log of every text put on the screen (--textlog), for tests.
#pragma once

#include <cstdint>
#include <string>

namespace textlog {

void open(const std::string& path);
void close();
bool active();
// Writes what is buffered to the file (the window calls it whenever the program waits for a
// key, so that the log can be read while the program runs).
void flush();
void graphicsText(int page, int x, int y, int colour, int font, const std::string& cp437);
void cellText(int col, int row, uint8_t attr, const std::string& cp437);

}  // namespace textlog
