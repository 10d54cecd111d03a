// kwicon: the desktop icon, a square part of a picture decoded by kwpic png, averaged to size.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png.h"

namespace {

// Averages a rectangle of a PNG to a square icon: readPng unpacks the picture to RGB bytes, main
// checks the rectangle against its size, weighs the source pixels under each output pixel and
// hands packed colours to png::writeRgb. Wrong usage exits with 2, a failed read, check or write
// with 1.
bool readPng(const char* path, std::vector<uint8_t>& rgb, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path) == 0) {
        return false;
    }
    // Set before the buffer is sized, since PNG_IMAGE_SIZE computes from the format: three bytes
    // per pixel, as main's index expects.
    image.format = PNG_FORMAT_RGB;
    rgb.resize(PNG_IMAGE_SIZE(image));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fputs(
            "usage: kwicon IN.png OUT.png SIZE X Y W H  (the part X,Y W x H of IN, shown\n"
            "       square, averaged to SIZE x SIZE)\n",
            stderr);
        return 2;
    }
    std::vector<uint8_t> in;
    int iw = 0;
    int ih = 0;
    if (!readPng(argv[1], in, iw, ih)) {
        std::fprintf(stderr, "kwicon: cannot read %s\n", argv[1]);
        return 1;
    }
    int size = std::atoi(argv[3]);
    int x0 = std::atoi(argv[4]);
    int y0 = std::atoi(argv[5]);
    int cw = std::atoi(argv[6]);
    int ch = std::atoi(argv[7]);
    // atoi gives 0 for text without a number, so such a SIZE, W or H is refused here, while such
    // an X or Y counts as 0.
    if (size < 1 || size > 1024 || x0 < 0 || y0 < 0 || cw < 1 || ch < 1 || x0 + cw > iw ||
        y0 + ch > ih) {
        std::fprintf(stderr, "kwicon: the part lies outside the %dx%d picture\n", iw, ih);
        return 1;
    }
    // Each output pixel is the average of the part's area it covers (in 1/size of a pixel).
    std::vector<uint32_t> out(static_cast<size_t>(size) * size);
    for (int oy = 0; oy < size; ++oy) {
        for (int ox = 0; ox < size; ++ox) {
            double sum[3] = {0, 0, 0};
            double area = 0;
            // With ch 3 and size 2, output row 0 covers 0 to 3 in half rows: source row 0 weighs 2
            // and source row 1 weighs 1. Output row 1 takes the other half of source row 1 and the
            // whole of source row 2.
            for (int sy = oy * ch / size; sy * size < (oy + 1) * ch; ++sy) {
                double hy = std::min((oy + 1) * ch, (sy + 1) * size) - std::max(oy * ch, sy * size);
                for (int sx = ox * cw / size; sx * size < (ox + 1) * cw; ++sx) {
                    double wx =
                        std::min((ox + 1) * cw, (sx + 1) * size) - std::max(ox * cw, sx * size);
                    const uint8_t* p = &in[(static_cast<size_t>(y0 + sy) * iw + x0 + sx) * 3];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += p[c] * wx * hy;
                    }
                    area += wx * hy;
                }
            }
            uint32_t px = 0;
            for (int c = 0; c < 3; ++c) {
                // Adding 0.5 rounds to the nearest value; a full 255 becomes 255.5 and is cut back
                // to 255, so no channel spills into the next.
                px = (px << 8) | static_cast<uint32_t>(sum[c] / area + 0.5);
            }
            out[static_cast<size_t>(oy) * size + ox] = px;
        }
    }
    if (!png::writeRgb(argv[2], size, size, out.data())) {
        std::fprintf(stderr, "kwicon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
