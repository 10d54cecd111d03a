// The web build's PNG writer: none (the page makes its PNGs from the canvas), so headless runs
// in node write no screenshot files.
#include "platform/png.h"

namespace png {

bool writeRgb(const std::string&, int, int, const uint32_t*) {
    return false;
}

}  // namespace png
