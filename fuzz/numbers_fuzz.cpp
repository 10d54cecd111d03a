// Number texts: parsing any text, and showing what was parsed in a field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/gamedata.h"

// Parses one text as a real and as an integer, then formats and rounds whatever came back, parse
// errors included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    int errorPos = 0;
    double value = gamedata::parseNumber(text, errorPos);
    int intError = 0;
    int16_t whole = gamedata::parseInt(text, intError);
    // A first byte of 83 gives width 83 % 16 = 3 and 5 decimals.
    int width = data[0] % 16;
    int decimals = data[0] / 16 % 8;
    gamedata::formatReal(value, width, decimals);
    gamedata::formatInt(whole, width);
    gamedata::roundToLong(value);
    gamedata::truncToLong(value);
    return 0;
}
