// The log of every text put on the screen, one UTF-8 line per text with the virtual time.
#include "platform/textlog.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/cp437.h"

namespace textlog {

namespace {
// Null means logging is off: the text functions then return before converting or formatting
// anything.
FILE* logFile = nullptr;
}

void open(const std::string& path) {
    // Releases an earlier log first, since the next line overwrites the handle.
    close();
    // Mode "w" empties an existing file. A failed open leaves null, which active() reports as
    // false.
    logFile = std::fopen(path.c_str(), "w");
}

void close() {
    if (logFile != nullptr) {
        std::fclose(logFile);
        // Makes a repeated close() harmless.
        logFile = nullptr;
    }
}

bool active() {
    return logFile != nullptr;
}

void flush() {
    if (logFile != nullptr) {
        std::fflush(logFile);
    }
}

void graphicsText(int page, int x, int y, int colour, int font, const std::string& text) {
    if (logFile == nullptr) {
        return;
    }
    // The converted temporary lives until fprintf returns, so its c_str() stays valid.
    std::fprintf(logFile, "%u gfx page=%d x=%d y=%d colour=%d font=%d |%s|\n", pcclock::millis(),
                 page, x, y, colour, font, cp437::toUtf8(text).c_str());
}

void cellText(int col, int row, uint8_t attr, const std::string& text) {
    if (logFile == nullptr) {
        return;
    }
    // The attribute prints as two hex digits, so 7 gives "07".
    std::fprintf(logFile, "%u txt col=%d row=%d attr=%02X |%s|\n", pcclock::millis(), col, row,
                 attr, cp437::toUtf8(text).c_str());
}

}  // namespace textlog
