// Tests of the graphics model: clipping, lines, bars, text, images, palette, display memory.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/font.h"
#include "platform/graph.h"
#include "platform/screen.h"
#include "platform/textcon.h"
#include "platform/textlog.h"
#include "tests/support/glyphs.h"
#include "tests/support/tempdrive.h"

namespace {

// Each test starts on an EGA/VGA card in mode 0, 640 by 200 pixels with sixteen colours. Drawing
// calls take viewport coordinates while the helpers read page memory in absolute ones, so a test
// can see what a call did outside the viewport.
class GraphTest : public ::testing::Test {
  protected:
    void SetUp() override { start(graph::EgaVgaCard, 0); }

    static void start(graph::Card card, int16_t mode) {
        graph::initGraph(card, mode);
        ASSERT_EQ(graph::graphResult(), graph::grOk);
    }

    // Absolute pixel of a page.
    static int px(int x, int y, int page = -1) {
        if (page < 0) {
            page = graph::getActivePage();
        }
        // A page holds one byte per pixel, row after row without padding. Nothing is checked here,
        // so x and y must lie on the screen.
        return graph::pagePixels(page)[y * graph::screenWidth() + x];
    }

    // Counts over a full page, which lets a test show that nothing else was drawn. The default is
    // page 0, not the active page as in px.
    static int countValue(int value, int page = 0) {
        const uint8_t* p = graph::pagePixels(page);
        int n = 0;
        for (int i = 0; i < graph::screenWidth() * graph::screenHeight(); ++i) {
            n += p[i] == value;
        }
        return n;
    }

    static bool glyphBit(uint8_t ch, int col, int row) {
        return (font::glyph8x8(ch)[row] & (0x80 >> col)) != 0;
    }
};

TEST_F(GraphTest, BarFillsBothCornersAndNothingElse) {
    graph::setFillStyle(graph::SolidFill, 5);
    graph::bar(30, 40, 10, 20);  // corners in either order
    EXPECT_EQ(px(10, 20), 5);
    EXPECT_EQ(px(30, 40), 5);
    EXPECT_EQ(px(9, 20), 0);
    EXPECT_EQ(px(31, 40), 0);
    EXPECT_EQ(px(10, 19), 0);
    EXPECT_EQ(px(30, 41), 0);
    // Both corners belong to the bar: 10..30 and 20..40 are 21 columns by 21 rows, 441 pixels.
    EXPECT_EQ(countValue(5), 21 * 21);
}

TEST_F(GraphTest, LinesAreCutAtTheViewportEdgeOnlyWhenClipping) {
    graph::setColor(9);
    graph::setViewPort(100, 50, 199, 99, true);
    graph::line(-50, 10, 150, 10);  // absolute row 60, x 50..250
    EXPECT_EQ(px(100, 60), 9);
    EXPECT_EQ(px(199, 60), 9);
    EXPECT_EQ(px(99, 60), 0);
    EXPECT_EQ(px(200, 60), 0);
    EXPECT_EQ(countValue(9), 100);

    graph::clearDevice();
    graph::setViewPort(100, 50, 199, 99, false);
    // With clipping off the viewport still moves the origin: -50 + 100 = 50 and 150 + 100 = 250,
    // which makes 201 pixels. Colour 9 is still in force, as clearDevice does not reset it.
    graph::line(-50, 10, 150, 10);
    EXPECT_EQ(px(50, 60), 9);
    EXPECT_EQ(px(250, 60), 9);
    EXPECT_EQ(countValue(9), 201);
}

TEST_F(GraphTest, BarsAreClippedToTheViewport) {
    graph::setViewPort(10, 10, 19, 19, true);
    graph::setFillStyle(graph::SolidFill, 2);
    // Absolute columns 5..110 and rows 5..13. Cutting at the viewport leaves columns 10..19 and,
    // since the bar ends at row 13, four rows.
    graph::bar(-5, -5, 100, 3);
    EXPECT_EQ(countValue(2), 10 * 4);
    EXPECT_EQ(px(10, 10), 2);
    EXPECT_EQ(px(19, 13), 2);
    EXPECT_EQ(px(9, 10), 0);
    EXPECT_EQ(px(20, 10), 0);
}

TEST_F(GraphTest, ThickLinesAreThreePixelsAcrossTheirDirection) {
    graph::setColor(4);
    graph::setLineStyle(graph::SolidLine, 0, graph::ThickWidth);
    graph::line(10, 10, 20, 10);
    for (int x = 10; x <= 20; ++x) {
        EXPECT_EQ(px(x, 9), 4);
        EXPECT_EQ(px(x, 10), 4);
        EXPECT_EQ(px(x, 11), 4);
    }
    EXPECT_EQ(countValue(4), 33);
    graph::clearDevice();
    // The line style survives clearDevice, and an upright line is widened in x instead of y.
    graph::line(50, 30, 50, 40);
    for (int y = 30; y <= 40; ++y) {
        EXPECT_EQ(px(49, y), 4);
        EXPECT_EQ(px(51, y), 4);
    }
    EXPECT_EQ(countValue(4), 33);
    graph::setLineStyle(graph::SolidLine, 0, graph::NormWidth);
    graph::clearDevice();
    graph::line(10, 10, 20, 10);
    EXPECT_EQ(countValue(4), 11);
}

TEST_F(GraphTest, ThickRectangleSidesAreDrawnAsThickLines) {
    graph::setColor(14);
    graph::setLineStyle(graph::SolidLine, 0, graph::ThickWidth);
    graph::rectangle(100, 50, 200, 150);
    EXPECT_EQ(px(150, 49), 14);
    EXPECT_EQ(px(150, 51), 14);
    EXPECT_EQ(px(99, 100), 14);
    EXPECT_EQ(px(201, 100), 14);
    EXPECT_EQ(px(150, 100), 0);
    EXPECT_EQ(px(150, 52), 0);
    // Flat sides run from corner to corner only, so the outer corner pixel stays free.
    EXPECT_EQ(px(99, 49), 0);
}

TEST_F(GraphTest, RectangleIsTheOutlineWithBothCorners) {
    graph::setColor(1);
    graph::rectangle(5, 6, 15, 16);
    EXPECT_EQ(px(5, 6), 1);
    EXPECT_EQ(px(15, 16), 1);
    EXPECT_EQ(px(10, 11), 0);
    EXPECT_EQ(countValue(1), 40);
}

TEST_F(GraphTest, TextDrawsOnlyGlyphPixelsInTheCurrentColour) {
    graph::setFillStyle(graph::SolidFill, 3);
    graph::bar(0, 0, 100, 20);
    graph::setColor(14);
    graph::outTextXY(8, 4, "A\xE1");
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            // The 3 of the bar must show between the strokes: text has no background of its own,
            // and a clear glyph bit leaves the pixel as it was.
            EXPECT_EQ(px(8 + c, 4 + r), glyphBit('A', c, r) ? 14 : 3);
            EXPECT_EQ(px(16 + c, 4 + r), glyphBit(225, c, r) ? 14 : 3);
        }
    }
    EXPECT_EQ(glyphs::readText(0, 8, 4, 2), "A\xE1");
}

TEST_F(GraphTest, TextAtNegativeXIsDrawnPartly) {
    graph::setColor(15);
    graph::outTextXY(-4, 0, "WM");
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The W starts four pixels left of the screen, so screen column c shows its column c +
            // 4. A glyph that is partly outside must not be dropped as a whole.
            EXPECT_EQ(px(c, r), glyphBit('W', c + 4, r) ? 15 : 0) << c << "," << r;
        }
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(px(4 + c, r), glyphBit('M', c, r) ? 15 : 0);
        }
    }
}

TEST_F(GraphTest, TextIsCutAtTheViewportEdge) {
    graph::setViewPort(48, 0, 99, 199, true);
    graph::setColor(15);
    graph::outTextXY(48, 10, "HH");  // absolute 96..111, the viewport ends at 99
    int drawn = 0;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 16; ++c) {
            bool inside = 96 + c <= 99;
            bool bit = glyphBit('H', c % 8, r);
            EXPECT_EQ(px(96 + c, 10 + r), inside && bit ? 15 : 0);
            drawn += inside && bit;
        }
    }
    // Guards the loop above: if the four visible columns of the glyph were blank, it would pass
    // without any text drawn.
    EXPECT_GT(drawn, 0);
}

TEST_F(GraphTest, DefaultFontSizeScalesTheGlyphs) {
    graph::setTextStyle(graph::DefaultFont, 0, 2);
    EXPECT_EQ(graph::textWidth("AB"), 32);
    EXPECT_EQ(graph::textHeight("AB"), 16);
    graph::setColor(7);
    graph::outTextXY(0, 0, "A");
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            // A font pixel becomes a block of 2 by 2, so screen pixel (5, 3) shows font column 2,
            // row 1.
            EXPECT_EQ(px(c, r), glyphBit('A', c / 2, r / 2) ? 7 : 0);
        }
    }
    graph::setTextStyle(graph::DefaultFont, 0, 0);
    EXPECT_EQ(graph::textWidth("AB"), 16);
    graph::setTextStyle(graph::DefaultFont, 0, 1);
    EXPECT_EQ(graph::textWidth("AB"), 16);
}

TEST_F(GraphTest, SmallFontIsProportionalAndDrawsItsGlyphs) {
    graph::setTextStyle(graph::SmallFont, 0, 0);
    EXPECT_EQ(graph::getTextFont(), graph::SmallFont);
    EXPECT_LT(graph::textWidth("i"), graph::textWidth("W"));
    EXPECT_EQ(graph::textWidth("1234"), 4 * graph::textWidth("0"));
    EXPECT_EQ(graph::textHeight("X"), font::smallHeight());
    graph::setColor(15);
    graph::outTextXY(20, 30, "Kurs");
    int minY = 999;
    int maxY = -1;
    int maxX = -1;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (px(x, y) == 15) {
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                maxX = std::max(maxX, x);
            }
        }
    }
    EXPECT_GE(minY, 30);
    EXPECT_LT(maxY, 30 + font::smallHeight());
    EXPECT_LT(maxX, 20 + graph::textWidth("Kurs"));
    graph::setTextStyle(graph::DefaultFont, 0, 1);
    EXPECT_EQ(graph::textWidth("Kurs"), 32);
}

TEST_F(GraphTest, ImageRoundTripIsExactAndPutBackClipped) {
    std::mt19937 rng(7);
    // The test writes the page directly, past the drawing calls, which is why the constness is
    // cast away. The fixed seed gives the same picture on each run.
    uint8_t* page = const_cast<uint8_t*>(graph::pagePixels(0));
    for (int i = 0; i < 640 * 200; ++i) {
        page[i] = static_cast<uint8_t>(rng() & 15);
    }
    std::vector<uint8_t> before(page, page + 640 * 200);
    std::vector<uint8_t> image;
    // Four bytes of header and one byte per pixel. Both corners count, so 629 - 10 + 1 = 620
    // columns and 196 rows make 121524 bytes.
    ASSERT_EQ(graph::imageSize(10, 1, 629, 196), 4u + 620u * 196u);
    graph::getImage(10, 1, 629, 196, image);
    ASSERT_EQ(image.size(), graph::imageSize(10, 1, 629, 196));
    graph::setFillStyle(graph::SolidFill, 11);
    graph::bar(10, 1, 629, 196);
    graph::putImage(10, 1, image, graph::CopyPut);
    EXPECT_EQ(std::memcmp(page, before.data(), before.size()), 0);

    // Put back in a smaller viewport: only the part inside is written.
    graph::clearDevice();
    graph::setViewPort(0, 0, 99, 99, true);
    graph::putImage(10, 1, image, graph::CopyPut);
    EXPECT_EQ(px(99, 50), before[50 * 640 + 99]);
    EXPECT_EQ(px(100, 50), 0);
    EXPECT_EQ(px(50, 100), 0);
}

TEST_F(GraphTest, GetPixelIsViewportRelative) {
    graph::putPixel(5, 5, 12);
    EXPECT_EQ(graph::getPixel(5, 5), 12);
    graph::setViewPort(5, 5, 50, 50, true);
    EXPECT_EQ(graph::getPixel(0, 0), 12);
    EXPECT_EQ(graph::getPixel(-1, 0), 0);
    graph::moveTo(0, 0);
    graph::setColor(6);
    graph::lineTo(10, 0);
    // lineTo starts where the last one ended, so on the page the path runs from (5, 5) over (15,
    // 5) to (15, 15).
    graph::lineTo(10, 10);
    EXPECT_EQ(px(15, 5), 6);
    EXPECT_EQ(px(15, 15), 6);
}

TEST_F(GraphTest, EgaPaletteDefaultsAndChanges) {
    const uint32_t expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                   0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                   0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(graph::pixelRgb(static_cast<uint8_t>(i)), expected[i]) << i;
    }
    // EGA colours have two bits per channel: bits 0 to 2 add 0xAA to blue, green and red, bits 3
    // to 5 add 0x55 to them. Entry 6 is 20 = 16 + 4, green 0x55 and red 0xAA, the 0xAA5500 above.
    // 63 sets the six bits, which is white.
    EXPECT_EQ(graph::getPaletteEntry(6), 20);
    uint32_t gen = screen::generation;
    graph::setPalette(1, 63);
    // A palette change alters the picture without writing a pixel, so the generation has to change
    // here as well.
    EXPECT_NE(screen::generation, gen);
    EXPECT_EQ(graph::pixelRgb(1), 0xFFFFFFu);
    graph::setGraphMode(0);
    EXPECT_EQ(graph::pixelRgb(1), 0x0000AAu);
}

TEST_F(GraphTest, TwoColourModeDrawsSetBitsAndSwitchesPolarity) {
    start(graph::CgaCard, 4);
    EXPECT_EQ(graph::pageCount(), 1);
    EXPECT_EQ(graph::pixelRgb(0), 0x000000u);
    EXPECT_EQ(graph::pixelRgb(1), 0xFFFFFFu);
    graph::setColor(4);
    graph::putPixel(3, 3, 4);
    graph::line(0, 0, 9, 0);
    // Colour 4 is stored as 1, since a pixel of this mode is just on or off.
    EXPECT_EQ(px(3, 3), 1);
    EXPECT_EQ(px(9, 0), 1);
    graph::setPalette(0, 15);
    graph::setPalette(1, 0);
    EXPECT_EQ(graph::pixelRgb(0), 0xFFFFFFu);
    EXPECT_EQ(graph::pixelRgb(1), 0x000000u);
    // Entering the mode again gives the default palette back and empty pages.
    graph::setGraphMode(4);
    EXPECT_EQ(graph::pixelRgb(0), 0x000000u);
    EXPECT_EQ(px(3, 3), 0);
}

TEST_F(GraphTest, HerculesHasTwoLargePages) {
    start(graph::HerculesCard, 0);
    EXPECT_EQ(graph::screenWidth(), 720);
    EXPECT_EQ(graph::screenHeight(), 348);
    EXPECT_EQ(graph::pageCount(), 2);
    graph::setViewPort(48, 0, 690, 200, true);
    graph::setColor(1);
    graph::outTextXY(0, 0, "X");
    EXPECT_EQ(glyphs::readText(0, 48, 0, 1), "X");
}

TEST_F(GraphTest, EgaWritesSelectPlanesOfAPage) {
    // The arguments are offset, plane mask and data. Page 1 starts at 0x4000 and a row has 80
    // bytes, so 3 * 80 + 2 is row 3, pixels 16 to 23. Data 0x81 sets the first and the last of
    // them in planes 0 and 2, hence colour 5.
    graph::egaWrite(0x4000 + 3 * 80 + 2, 0x5, 0x81);
    EXPECT_EQ(px(16, 3, 1), 5);
    EXPECT_EQ(px(23, 3, 1), 5);
    EXPECT_EQ(px(17, 3, 1), 0);
    EXPECT_EQ(px(16, 3, 0), 0);
    // Selects plane 0 alone and writes 0x01: pixel 16 loses that bit and goes from 5 to 4, pixel
    // 23 keeps it. Plane 2 is not selected and stays as it was.
    graph::egaWrite(0x4000 + 3 * 80 + 2, 0x1, 0x01);
    EXPECT_EQ(px(16, 3, 1), 4);
    EXPECT_EQ(px(23, 3, 1), 5);
    // 200 * 80 = 16000 is still below page 1 at 16384, so the byte lies in the gap between the
    // pages and belongs to no pixel.
    graph::egaWrite(16000, 0xF, 0xFF);  // past row 199 of page 0
    EXPECT_EQ(countValue(15, 0), 0);
}

TEST_F(GraphTest, CgaWritesGoToEvenAndOddBanks) {
    start(graph::CgaCard, 4);
    graph::cgaWrite(2 * 80 + 1, 0x80);           // row 4
    graph::cgaWrite(0x2000 + 2 * 80 + 1, 0x01);  // row 5
    EXPECT_EQ(px(8, 4), 1);
    EXPECT_EQ(px(15, 5), 1);
    EXPECT_EQ(countValue(1), 2);
    graph::cgaWrite(0x2000 + 100 * 80, 0xFF);  // beyond row 199
    EXPECT_EQ(countValue(1), 2);
}

TEST_F(GraphTest, HerculesWritesGoToFourBanks) {
    start(graph::HerculesCard, 0);
    graph::hercWrite(3 * 0x2000 + 2 * 90 + 6, 0x80);  // row 11, pixel 48
    EXPECT_EQ(px(48, 11), 1);
    // The second page begins at 0x8000. Byte 89 is the last of the row, and its lowest bit is
    // pixel 89 * 8 + 7 = 719.
    graph::hercWrite(0x8000 + 1 * 0x2000 + 89, 0x01);  // page 1, row 1, pixel 719
    EXPECT_EQ(px(719, 1, 1), 1);
}

TEST_F(GraphTest, BiosScrollMovesCellRowsOfTheVisualPage) {
    graph::setFillStyle(graph::SolidFill, 2);
    graph::bar(0, 0, 639, 7);  // cell row 0
    // The arguments are up or down, the number of rows, the top, left, bottom and right cell, and
    // the colour for the freed rows. Cells are 8 by 8 pixels, so moving down by 4 takes cell row 0
    // to pixel rows 32 to 39.
    graph::biosScroll(false, 4, 0, 0, 24, 79, 0);
    EXPECT_EQ(px(0, 0), 0);
    EXPECT_EQ(px(0, 31), 0);
    EXPECT_EQ(px(0, 32), 2);
    EXPECT_EQ(px(639, 39), 2);
    EXPECT_EQ(px(0, 40), 0);
    graph::biosScroll(true, 1, 1, 3, 22, 76, 15);
    EXPECT_EQ(px(24, 24), 2);  // cell row 4 moved to row 3 within columns 3..76
    EXPECT_EQ(px(23, 24), 0);
    EXPECT_EQ(px(24, 22 * 8), 15);
    EXPECT_EQ(px(0, 22 * 8), 0);
}

TEST_F(GraphTest, ChangesOfTheVisualPageAreSignalled) {
    graph::setVisualPage(0);
    graph::setActivePage(1);
    uint32_t gen = screen::generation;
    // Page 1 is drawn on but not shown, so the visible picture does not change until
    // setVisualPage.
    graph::bar(0, 0, 10, 10);
    EXPECT_EQ(screen::generation, gen);
    graph::setVisualPage(1);
    EXPECT_NE(screen::generation, gen);
    gen = screen::generation;
    graph::putPixel(0, 0, 3);
    EXPECT_NE(screen::generation, gen);
}

TEST_F(GraphTest, TextsAreLoggedWithAbsolutePositions) {
    tempdrive::TempDir dir;
    std::string path = dir.path + "/text.log";
    textlog::open(path);
    graph::setActivePage(1);
    graph::setViewPort(40, 0, 600, 199, true);
    graph::setColor(4);
    graph::setTextStyle(graph::SmallFont, 0, 0);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the e
    // would become part of the one before it.
    graph::outTextXY(2, 15,
                     "Gr\x81\xE1"
                     "e");
    textlog::close();
    std::ifstream in(path);
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // x is the 40 of the viewport plus 2. The log is UTF-8, so the CP437 bytes 0x81 and 0xE1 come
    // out as ü and ß.
    EXPECT_NE(log.find("page=1 x=42 y=15 colour=4 font=2 |Grüße|"), std::string::npos) << log;
}

TEST_F(GraphTest, ErrorsAndTextMode) {
    graph::initGraph(graph::NoCard, 0);
    EXPECT_EQ(graph::graphResult(), graph::grNotDetected);
    EXPECT_EQ(graph::graphResult(), graph::grOk);
    EXPECT_EQ(graph::graphErrorMsg(graph::grNotDetected), "Graphics hardware not detected");
    EXPECT_GE(graph::registerDriver(graph::CgaCard), 0);
    EXPECT_GE(graph::registerDriver(graph::EgaVgaCard), 0);
    EXPECT_GE(graph::registerDriver(graph::HerculesCard), 0);
    EXPECT_GE(graph::registerSmallFont(), 0);

    textcon::writeCells(1, 1, "xyz", 0x07);
    graph::restoreCrtMode();
    EXPECT_FALSE(graph::graphicsActive());
    EXPECT_EQ(textcon::getCell(1, 1).ch, ' ');
    graph::setGraphMode(0);
    EXPECT_TRUE(graph::graphicsActive());
    graph::closeGraph();
    EXPECT_FALSE(graph::graphicsActive());
    // After restoreCrtMode the same call entered graphics again, but closeGraph ends the
    // initialisation, so now it reports an error.
    graph::setGraphMode(0);
    EXPECT_EQ(graph::graphResult(), graph::grNoInitGraph);
}

}  // namespace

namespace {

// Saved regions come back exactly, wherever they lie: partly off the screen or outside a
// clipping viewport, every pixel is the one a pixel-by-pixel copy would set.
TEST_F(GraphTest, ImagesAreCutAtTheScreenAndTheViewportLikeSinglePixels) {
    std::mt19937 rng(5);
    for (graph::Card card : {graph::EgaVgaCard, graph::CgaCard, graph::HerculesCard}) {
        start(card, card == graph::CgaCard ? 4 : 0);
        const int width = graph::screenWidth();
        const int height = graph::screenHeight();
        for (int round = 0; round < 60; ++round) {
            // A random page to copy from.
            std::vector<uint8_t> source(static_cast<size_t>(width * height));
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; x += 8) {
                    graph::setFillStyle(graph::SolidFill, static_cast<int>(rng() % 16));
                    graph::setViewPort(0, 0, width - 1, height - 1, true);
                    graph::bar(x, y, x + 7, y);
                }
            }
            // The reference is taken from the page and not from the random numbers, because the
            // two-colour cards store 0 or 1 instead of the colour passed in.
            std::memcpy(source.data(), graph::pagePixels(graph::getActivePage()), source.size());
            int vx1 = static_cast<int>(rng() % 200), vy1 = static_cast<int>(rng() % 100);
            bool clip = rng() % 2 == 0;
            // The far corner is at most column 199 + 299 = 498 and row 99 + 99 = 198, so the
            // viewport fits on each of the three screens.
            graph::setViewPort(vx1, vy1, vx1 + static_cast<int>(rng() % 300),
                               vy1 + static_cast<int>(rng() % 100), clip);
            graph::ViewPort vp = graph::getViewSettings();
            vx1 = vp.x1;
            vy1 = vp.y1;
            int x1 = static_cast<int>(rng() % 700) - 300, y1 = static_cast<int>(rng() % 300) - 100;
            int x2 = x1 + static_cast<int>(rng() % 200), y2 = y1 + static_cast<int>(rng() % 80);
            std::vector<uint8_t> image;
            graph::getImage(x1, y1, x2, y2, image);
            int w = x2 - x1 + 1;
            for (int r = 0; r <= y2 - y1; ++r) {
                for (int c = 0; c < w; ++c) {
                    int ax = x1 + c + vx1, ay = y1 + r + vy1;
                    // getImage is cut at the screen and not at the viewport, even a clipping one;
                    // pixels off the screen are stored as 0.
                    bool on = ax >= 0 && ay >= 0 && ax < width && ay < height;
                    ASSERT_EQ(image[4 + static_cast<size_t>(r) * w + c],
                              on ? source[static_cast<size_t>(ay * width + ax)] : 0);
                }
            }
            // Put it back elsewhere on a cleared page and compare with a pixel-by-pixel copy.
            graph::clearDevice();
            graph::setViewPort(vp.x1, vp.y1, vp.x2, vp.y2, vp.clip);
            int px0 = static_cast<int>(rng() % 700) - 300,
                py0 = static_cast<int>(rng() % 300) - 100;
            graph::putImage(px0, py0, image, graph::CopyPut);
            const uint8_t* page = graph::pagePixels(graph::getActivePage());
            for (int ay = 0; ay < height; ++ay) {
                for (int ax = 0; ax < width; ++ax) {
                    // Works back from the page pixel to the image column and row. With vx1 = 50
                    // and px0 = -60, page column 0 shows image column 10; the ten before it fall
                    // off the left edge.
                    int c = ax - vx1 - px0, r = ay - vy1 - py0;
                    bool inside = c >= 0 && r >= 0 && c < w && r <= y2 - y1;
                    bool clipped =
                        vp.clip && (ax < vp.x1 || ax > vp.x2 || ay < vp.y1 || ay > vp.y2);
                    uint8_t want = 0;
                    if (inside && !clipped) {
                        uint8_t v = image[4 + static_cast<size_t>(r) * w + c];
                        // EGA keeps four bits of colour; on the two-colour cards a value other
                        // than 0 sets the pixel.
                        want = card == graph::EgaVgaCard ? (v & 15) : (v != 0 ? 1 : 0);
                    }
                    ASSERT_EQ(page[ay * width + ax], want) << ax << "," << ay << " round " << round;
                }
            }
        }
    }
}

}  // namespace
