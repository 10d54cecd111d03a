// Tests of the fonts: every code page 437 glyph present, German letters distinct, the small font.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/font.h"
#include "tests/support/tempdrive.h"

namespace {

bool blank(const uint8_t* rows, int n) {
    for (int i = 0; i < n; ++i) {
        if (rows[i] != 0) {
            return false;
        }
    }
    return true;
}

bool isBlankCode(int c) {
    return c == 0 || c == 32 || c == 255;
}

TEST(FontTest, EveryCodeHasAGlyphExceptTheBlanks) {
    for (int c = 0; c < 256; ++c) {
        uint8_t ch = static_cast<uint8_t>(c);
        EXPECT_EQ(blank(font::glyph8x8(ch), 8), isBlankCode(c)) << "8x8 code " << c;
        EXPECT_EQ(blank(font::glyph8x16(ch), 16), isBlankCode(c)) << "8x16 code " << c;
    }
}

TEST(FontTest, GermanLettersDifferFromTheirBaseLetters) {
    const std::pair<uint8_t, uint8_t> pairs[] = {
        {132, 'a'}, {148, 'o'}, {129, 'u'}, {142, 'A'}, {153, 'O'}, {154, 'U'}, {225, 'B'},
    };
    for (auto [german, base] : pairs) {
        EXPECT_NE(std::memcmp(font::glyph8x8(german), font::glyph8x8(base), 8), 0) << int(german);
        EXPECT_NE(std::memcmp(font::glyph8x16(german), font::glyph8x16(base), 16), 0)
            << int(german);
        font::SmallGlyph g = font::smallGlyph(german);
        font::SmallGlyph b = font::smallGlyph(base);
        EXPECT_NE(std::memcmp(g.rows, b.rows, font::smallHeight()), 0) << int(german);
    }
}

TEST(FontTest, BlockCharactersHaveTheirShapes) {
    const uint8_t* full = font::glyph8x8(219);
    const uint8_t* lower = font::glyph8x8(220);
    const uint8_t* upper = font::glyph8x8(223);
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(full[r], 0xFF);
        EXPECT_EQ(lower[r], r < 4 ? 0x00 : 0xFF);
        EXPECT_EQ(upper[r], r < 4 ? 0xFF : 0x00);
    }
    const uint8_t* full16 = font::glyph8x16(219);
    // The 8x16 halves split near the middle (the console font splits at row 7) and together
    // make the full block.
    const uint8_t* lower16 = font::glyph8x16(220);
    const uint8_t* upper16 = font::glyph8x16(223);
    for (int r = 0; r < 16; ++r) {
        EXPECT_EQ(full16[r], 0xFF);
        EXPECT_EQ(lower16[r] | upper16[r], 0xFF);
        EXPECT_EQ(lower16[r] & upper16[r], 0x00);
        EXPECT_EQ(lower16[r], r < 7 ? 0x00 : r > 8 ? 0xFF : lower16[r]);
    }
}

// The arrows point the right way: the widest row of an up arrow lies above the widest row of a
// down arrow; the right arrow has its head (most pixels in one column) right of the left arrow's.
TEST(FontTest, ArrowsPointTheirWay) {
    auto widestRow = [](uint8_t ch) {
        const uint8_t* g = font::glyph8x8(ch);
        int best = 0;
        for (int r = 1; r < 8; ++r) {
            if (__builtin_popcount(g[r]) > __builtin_popcount(g[best])) {
                best = r;
            }
        }
        return best;
    };
    auto fullestColumn = [](uint8_t ch) {
        const uint8_t* g = font::glyph8x8(ch);
        int best = -1;
        int bestCount = -1;
        for (int c = 0; c < 8; ++c) {
            int n = 0;
            for (int r = 0; r < 8; ++r) {
                n += (g[r] >> (7 - c)) & 1;
            }
            if (n > bestCount) {
                best = c;
                bestCount = n;
            }
        }
        return best;
    };
    EXPECT_LT(widestRow(24), widestRow(25));
    EXPECT_GT(fullestColumn(26), fullestColumn(27));
}

TEST(FontTest, SmallFontCoversAsciiAndGermanLetters) {
    std::vector<int> codes;
    for (int c = 33; c < 127; ++c) {
        codes.push_back(c);
    }
    for (int c : {132, 148, 129, 142, 153, 154, 225}) {
        codes.push_back(c);
    }
    EXPECT_GE(font::smallHeight(), 8);
    EXPECT_LE(font::smallAscent(), font::smallHeight());
    for (int c : codes) {
        font::SmallGlyph g = font::smallGlyph(static_cast<uint8_t>(c));
        EXPECT_GE(g.width, 2) << c;
        EXPECT_LE(g.width, 8) << c;
        EXPECT_FALSE(blank(g.rows, font::smallHeight())) << c;
        // The last column is the spacing column.
        for (int r = 0; r < font::smallHeight(); ++r) {
            EXPECT_EQ(g.rows[r] & (0x80 >> (g.width - 1)), 0) << c;
        }
    }
    font::SmallGlyph space = font::smallGlyph(' ');
    EXPECT_TRUE(blank(space.rows, font::smallHeight()));
    for (int d = '0'; d <= '9'; ++d) {
        EXPECT_EQ(font::smallGlyph(static_cast<uint8_t>(d)).width, space.width) << d;
    }
    // Letters of one case share no glyph.
    for (int a = 'A'; a <= 'Z'; ++a) {
        for (int b = a + 1; b <= 'Z'; ++b) {
            EXPECT_NE(std::memcmp(font::smallGlyph(a).rows, font::smallGlyph(b).rows,
                                  font::smallHeight()),
                      0)
                << char(a) << char(b);
        }
    }
    // Capitals stand on the baseline: their bottom row is the last one above it.
    font::SmallGlyph e = font::smallGlyph('E');
    EXPECT_NE(e.rows[font::smallAscent() - 1], 0);
    EXPECT_EQ(e.rows[font::smallAscent()], 0);
}

// The converter against hand-made fonts: a PSF2 font with a Unicode table that lacks one glyph,
// and a PSF1 font in code page order that supplies it.
#ifndef KW_BIN_DIR
#define KW_BIN_DIR ""
#endif

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void appendUtf8(std::vector<uint8_t>& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<uint8_t>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<uint8_t>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
    }
}

std::vector<uint8_t> psf2Font(int height, int missingCode) {
    std::vector<uint8_t> f = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
                              0,    1,    0,    0,    0, 0, 0, 0, 0,  0, 0, 0, 8, 0, 0, 0};
    f[20] = static_cast<uint8_t>(height);
    f[24] = static_cast<uint8_t>(height);
    // Glyph g is stored in reverse order (glyph 255 - c for code c), every row the value c.
    for (int g = 0; g < 256; ++g) {
        int c = 255 - g;
        for (int r = 0; r < height; ++r) {
            f.push_back(static_cast<uint8_t>(c == 0 ? 1 : c));
        }
    }
    for (int g = 0; g < 256; ++g) {
        int c = 255 - g;
        if (c != missingCode && c != 0) {
            appendUtf8(f, cp437::toUnicode(static_cast<uint8_t>(c)));
        }
        f.push_back(0xFF);
    }
    return f;
}

std::vector<uint8_t> psf1Font(int height) {
    std::vector<uint8_t> f = {0x36, 0x04, 0x00, static_cast<uint8_t>(height)};
    for (int c = 0; c < 256; ++c) {
        for (int r = 0; r < height; ++r) {
            f.push_back(static_cast<uint8_t>(r == 0 ? 0xAA : 0));
        }
    }
    return f;
}

TEST(FontConverterTest, PicksGlyphsByUnicodeAndFallsBack) {
    std::string tool = std::string(KW_BIN_DIR) + "/../host/fontconv";
    if (std::FILE* probe = std::fopen(tool.c_str(), "rb")) {
        std::fclose(probe);
    } else {
        GTEST_SKIP() << "fontconv not built at " << tool;
    }
    tempdrive::TempDir dir;
    writeFile(dir.path + "/a8.psf", psf2Font(8, 'K'));
    writeFile(dir.path + "/a16.psf", psf2Font(16, 'K'));
    writeFile(dir.path + "/b8.psf", psf1Font(8));
    writeFile(dir.path + "/b16.psf", psf1Font(16));
    std::string out = dir.path + "/out.cpp";
    std::string cmd = tool + " " + out + " --8x8 " + dir.path + "/a8.psf " + dir.path +
                      "/b8.psf@cp865 --8x16 " + dir.path + "/a16.psf " + dir.path +
                      "/b16.psf@cp865 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Code 65 'A' from the first font (rows 0x41), 'K' from the fallback, blanks stay blank.
    EXPECT_NE(text.find("{0x41,0x41,0x41,0x41,0x41,0x41,0x41,0x41},  // 65"), std::string::npos);
    EXPECT_NE(text.find("{0xAA,0x00,0x00,0x00,0x00,0x00,0x00,0x00},  // 75"), std::string::npos);
    EXPECT_NE(text.find("{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00},  // 32"), std::string::npos);
    EXPECT_NE(text.find("{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00},  // 255"), std::string::npos);

    // Without the fallback 'K' has no glyph: the converter refuses.
    std::string bad = tool + " " + out + "2 --8x8 " + dir.path + "/a8.psf --8x16 " + dir.path +
                      "/a16.psf 2>/dev/null";
    EXPECT_NE(std::system(bad.c_str()), 0);
}

}  // namespace
