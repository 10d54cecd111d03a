// Writing and reading PNG files of RGB frames through libpng.
#include "platform/png.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace png {

namespace {

// Writes rows of `bytesPerRow` bytes produced by `rowAt(y)`, with the header and the optional
// palette; the pieces that writeRgb and writeCompact share.
template <typename RowAt>
bool writeRows(const std::string& path, int width, int height, int bitDepth, int colourType,
               const std::vector<png_color>& palette, RowAt rowAt) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    if (p == nullptr || info == nullptr || setjmp(png_jmpbuf(p))) {
        png_destroy_write_struct(&p, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(p, f);
    png_set_IHDR(p, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty()) {
        png_set_PLTE(p, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_write_info(p, info);
    for (int y = 0; y < height; ++y) {
        png_write_row(p, rowAt(y));
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return std::fclose(f) == 0;
}

}  // namespace

bool writeRgb(const std::string& path, int width, int height, const uint32_t* rgb) {
    // Allocated before the writer's setjmp: a libpng error jumps back over that frame.
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    return writeRows(path, width, height, 8, PNG_COLOR_TYPE_RGB, {}, [&](int y) {
        const uint32_t* src = rgb + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = static_cast<uint8_t>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(src[x]);
        }
        return row.data();
    });
}

bool writeCompact(const std::string& path, int width, int height, const uint32_t* rgb) {
    const size_t count = static_cast<size_t>(width) * height;
    std::map<uint32_t, uint8_t> index;
    std::vector<png_color> palette;
    for (size_t i = 0; i < count; ++i) {
        if (index.count(rgb[i]) == 0) {
            if (palette.size() == 256) {
                return writeRgb(path, width, height, rgb);
            }
            index[rgb[i]] = static_cast<uint8_t>(palette.size());
            palette.push_back({static_cast<png_byte>(rgb[i] >> 16),
                               static_cast<png_byte>(rgb[i] >> 8), static_cast<png_byte>(rgb[i])});
        }
    }
    // The fewest bits per pixel that hold every index: 1, 2, 4 or 8.
    int bits = 1;
    while ((1u << bits) < palette.size()) {
        bits *= 2;
    }
    std::vector<uint8_t> row((static_cast<size_t>(width) * bits + 7) / 8);
    return writeRows(path, width, height, bits, PNG_COLOR_TYPE_PALETTE, palette, [&](int y) {
        std::fill(row.begin(), row.end(), 0);
        const uint32_t* src = rgb + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const int bit = x * bits;
            row[bit / 8] |= static_cast<uint8_t>(index[src[x]] << (8 - bits - bit % 8));
        }
        return row.data();
    });
}

bool readRgb(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb) {
    width = 0;
    height = 0;
    rgb.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    // Declared before the reader's setjmp: a libpng error jumps back over later frames.
    std::vector<uint8_t> bytes;
    std::vector<png_bytep> rows;
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = p ? png_create_info_struct(p) : nullptr;
    if (p == nullptr || info == nullptr || setjmp(png_jmpbuf(p))) {
        png_destroy_read_struct(&p, info ? &info : nullptr, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(p, f);
    png_read_info(p, info);
    // Every kind of PNG as 8-bit RGB: palettes and grey expanded, 16 bits cut, alpha dropped.
    png_set_expand(p);
    png_set_strip_16(p);
    png_set_strip_alpha(p);
    png_set_gray_to_rgb(p);
    png_set_interlace_handling(p);
    png_read_update_info(p, info);
    const int w = static_cast<int>(png_get_image_width(p, info));
    const int h = static_cast<int>(png_get_image_height(p, info));
    if (png_get_rowbytes(p, info) != static_cast<size_t>(w) * 3) {
        png_destroy_read_struct(&p, &info, nullptr);
        std::fclose(f);
        return false;
    }
    // The whole image at once, so that interlaced files come out whole too.
    bytes.resize(static_cast<size_t>(w) * 3 * h);
    rows.resize(h);
    for (int y = 0; y < h; ++y) {
        rows[y] = bytes.data() + static_cast<size_t>(y) * w * 3;
    }
    png_read_image(p, rows.data());
    png_read_end(p, nullptr);
    png_destroy_read_struct(&p, &info, nullptr);
    std::fclose(f);
    rgb.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < rgb.size(); ++i) {
        rgb[i] = static_cast<uint32_t>(bytes[i * 3]) << 16 |
                 static_cast<uint32_t>(bytes[i * 3 + 1]) << 8 | bytes[i * 3 + 2];
    }
    width = w;
    height = h;
    return true;
}

}  // namespace png
