// PNG files: what is written comes back pixel for pixel, palette or not, and a file that is no
// PNG reads as nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png.h"

namespace {

std::string tempPath(const std::string& name) {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp != nullptr ? tmp : "/tmp") + "/kw-png-test-" +
           std::to_string(static_cast<long>(getpid())) + "-" + name;
}

// A w x h picture that uses `colours` different colours (each at least once when it fits).
std::vector<uint32_t> picture(int width, int height, int colours) {
    std::vector<uint32_t> rgb(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < rgb.size(); ++i) {
        uint32_t c = static_cast<uint32_t>((i * 7) % colours);
        rgb[i] = (c * 0x10F1u + 0x123456u) & 0xFFFFFFu;
    }
    return rgb;
}

struct RoundTrip {
    int width;
    int height;
    int colours;
};

class PngRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PngRoundTrip, BothWritersReadBackTheSamePixels) {
    const RoundTrip c = GetParam();
    const std::vector<uint32_t> rgb = picture(c.width, c.height, c.colours);
    for (bool compact : {false, true}) {
        const std::string path = tempPath(std::to_string(compact) + ".png");
        ASSERT_TRUE(compact ? png::writeCompact(path, c.width, c.height, rgb.data())
                            : png::writeRgb(path, c.width, c.height, rgb.data()));
        int w = 0;
        int h = 0;
        std::vector<uint32_t> back;
        ASSERT_TRUE(png::readRgb(path, w, h, back));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(back, rgb) << (compact ? "compact" : "rgb") << " with " << c.colours;
        std::remove(path.c_str());
    }
}

// Palette sizes at and past each bit depth's limit (1, 2, 4, 8 bits and RGB beyond 256), and
// rows whose pixels do not fill their last byte.
INSTANTIATE_TEST_SUITE_P(Colours, PngRoundTrip,
                         ::testing::Values(RoundTrip{5, 3, 1}, RoundTrip{9, 2, 2},
                                           RoundTrip{7, 3, 3}, RoundTrip{13, 5, 16},
                                           RoundTrip{11, 4, 17}, RoundTrip{64, 8, 256},
                                           RoundTrip{64, 8, 257}, RoundTrip{640, 200, 16}));

TEST(PngRead, MissingAndDamagedFilesReadAsNothing) {
    const std::string damaged = tempPath("damaged.png");
    const std::string good = tempPath("good.png");
    const std::vector<uint32_t> rgb = picture(8, 8, 4);
    ASSERT_TRUE(png::writeCompact(good, 8, 8, rgb.data()));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& content : {std::string("not a picture"), bytes.substr(0, 40)}) {
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << content;
        int w = 1;
        int h = 1;
        std::vector<uint32_t> back{1};
        EXPECT_FALSE(png::readRgb(damaged, w, h, back));
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_TRUE(back.empty());
    }
    int w = 0;
    int h = 0;
    std::vector<uint32_t> back;
    EXPECT_FALSE(png::readRgb(tempPath("missing.png"), w, h, back));
    std::remove(damaged.c_str());
    std::remove(good.c_str());
}

}  // namespace
