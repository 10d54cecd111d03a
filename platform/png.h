// Writing PNG files of RGB frames (screenshots, review sheets).
#pragma once

#include <cstdint>
#include <string>

namespace png {

// Writes w x h pixels of 0xRRGGBB, row after row. False when the file cannot be written.
bool writeRgb(const std::string& path, int width, int height, const uint32_t* rgb);

}  // namespace png
