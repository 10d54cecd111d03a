// The window's size on the desktop and the 4:3 screenshot image.
#include "platform/backend/sdl/desktop.h"

#include <algorithm>

namespace sdlbackend {

namespace {

struct Tap {
    int src;
    uint32_t weight;  // in 1/256 of the output pixel
};

// For each of `out` output pixels, the source pixels it covers and how much of it each covers,
// after the `in` source pixels were repeated by the smallest whole factor reaching `out`.
std::vector<std::vector<Tap>> taps(int in, int out) {
    int k = (out + in - 1) / in;
    int64_t up = static_cast<int64_t>(k) * in;  // repeated pixels; output pixel i covers up/out
    std::vector<std::vector<Tap>> result(out);
    for (int i = 0; i < out; ++i) {
        // The output pixel spans [i*up, (i+1)*up) in units of 1/out of a repeated pixel.
        int64_t from = i * up;
        int64_t to = from + up;
        std::vector<Tap>& list = result[i];
        uint32_t given = 0;
        for (int64_t j = from / out; j * out < to; ++j) {
            int64_t a = std::max(from, j * out);
            int64_t b = std::min(to, (j + 1) * out);
            uint32_t w = static_cast<uint32_t>((b - a) * 256 / up);
            int src = static_cast<int>(j / k);
            if (!list.empty() && list.back().src == src) {
                list.back().weight += w;
            } else {
                list.push_back({src, w});
            }
            given += w;
        }
        list.back().weight += 256 - given;  // rounding: the weights always add up to 256
    }
    return result;
}

}  // namespace

WindowSize windowSize(int usableW, int usableH, int frameW, int frameH) {
    int availW = std::max(usableW - frameW, 0);
    int availH = std::max(usableH - frameH, 0);
    // The largest 4:3 size, 4u x 3u, from 320x240 up to 8 x 640x480 (the textures stay within
    // what every renderer can hold).
    int unit = std::clamp(std::min(availW / 4, availH / 3), 80, 1280);
    WindowSize largest{4 * unit, 3 * unit};
    int scale = std::min({availW / 640, availH / 480, 8});
    // A whole multiple keeps every pixel the same size; it is worth the smaller window while it
    // loses at most an eighth of the height.
    if (scale >= 1 && 8 * 480 * scale >= 7 * largest.height) {
        return {640 * scale, 480 * scale};
    }
    return largest;
}

void aspectImage(const screen::Frame& frame, std::vector<uint32_t>& rgb, int& width, int& height) {
    width = frame.width * 2;
    height = width * 3 / 4;
    rgb.assign(static_cast<size_t>(width) * height, 0);
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    std::vector<std::vector<Tap>> xs = taps(frame.width, width);
    std::vector<std::vector<Tap>> ys = taps(frame.height, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t sum[3] = {0, 0, 0};
            for (const Tap& ty : ys[y]) {
                const uint32_t* row = &frame.rgb[static_cast<size_t>(ty.src) * frame.width];
                for (const Tap& tx : xs[x]) {
                    uint32_t w = ty.weight * tx.weight;
                    uint32_t p = row[tx.src];
                    sum[0] += ((p >> 16) & 255) * w;
                    sum[1] += ((p >> 8) & 255) * w;
                    sum[2] += (p & 255) * w;
                }
            }
            auto channel = [](uint32_t s) { return (s + 32768) >> 16; };
            rgb[static_cast<size_t>(y) * width + x] =
                (channel(sum[0]) << 16) | (channel(sum[1]) << 8) | channel(sum[2]);
        }
    }
}

}  // namespace sdlbackend
