// The log of every text put on the screen (--textlog), for tests.
#pragma once

#include <cstdint>
#include <string>

namespace textlog {

void open(const std::string& path);
void close();
bool active();
void graphicsText(int page, int x, int y, int colour, int font, const std::string& cp437);
void cellText(int col, int row, uint8_t attr, const std::string& cp437);

}  // namespace textlog
