// Writing and reading PNG files of RGB frames (screenshots, review sheets, golden screens).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// Writes w x h pixels of 0xRRGGBB, row after row. False when the file cannot be written.
bool writeRgb(const std::string& path, int width, int height, const uint32_t* rgb);

// The same pixels as a palette image when they use at most 256 colours (a screen of the PC's
// palettes then takes a fraction of the bytes), else as writeRgb does.
bool writeCompact(const std::string& path, int width, int height, const uint32_t* rgb);

// Reads any PNG file as 0xRRGGBB pixels, row after row (alpha dropped). False when the file is
// missing or is no readable PNG; width, height and rgb are then left empty.
bool readRgb(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb);

}  // namespace png
