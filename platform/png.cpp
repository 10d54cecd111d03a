// Writing PNG files of RGB frames through libpng.
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace png {

// Converts a frame of 0xRRGGBB words to an 8-bit RGB PNG, packing one row at a time into a single
// buffer that libpng consumes before the next row is packed.
bool writeRgb(const std::string& path, int width, int height, const uint32_t* rgb) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    // Allocated before setjmp: a libpng error jumps back over this frame.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    // setjmp returns 0 at first; a later libpng error lands here again with a nonzero value, and
    // this branch then releases everything and reports failure.
    if (p == nullptr || info == nullptr || setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(p, f);
    png_set_IHDR(p, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* src = rgb + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // 0x123456 becomes the bytes 0x12, 0x34, 0x56.
            row[x * 3 + 0] = static_cast<uint8_t>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(src[x]);
        }
        png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    // Buffered data may fail to reach the disk only at fclose, so its result counts.
    return std::fclose(f) == 0;
}

}  // namespace png
