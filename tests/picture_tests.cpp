// Tests of picture decoding (ByteRun1 into display memory) and of the ILBM encoder and reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "media/media.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tests/support/tempdrive.h"
#include "tools/ilbm/ilbm.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A minimal picture file: a FORM header, a dummy chunk and BODY with the given data.
Bytes pictureFile(const Bytes& body) {
    // The FORM and BODY lengths stay 0 whatever data follows, so the decoding tests also require
    // that the decoder does not rely on them. BMHD holds 2 bytes, too few for a real header, which
    // the reader test uses as a rejected case.
    Bytes f = {'F', 'O', 'R', 'M', 0, 0,    0,    0,   'I', 'L', 'B', 'M', 'B', 'M', 'H',
               'D', 0,   0,   0,   2, 0x12, 0x34, 'B', 'O', 'D', 'Y', 0,   0,   0,   0};
    for (uint8_t b : body) {
        f.push_back(b);
    }
    return f;
}

// Appends plane rows that are skipped whole (a zero run of 80).
void skipRows(Bytes& b, int count) {
    // Each pair of bytes accounts for one plane row of 80 bytes. A four-plane picture has 200 * 4
    // = 800 of them, and callers pass what is left after the rows they wrote themselves.
    for (int i = 0; i < count; ++i) {
        b.push_back(0xB1);  // 257 - 0xB1 = 80
        b.push_back(0x00);
    }
}

int px(int x, int y, int page = 0) {
    // Pages are stored as one byte per pixel, row after row, so the result is the colour number
    // and bit k of it is plane k.
    return graph::pagePixels(page)[y * graph::screenWidth() + x];
}

// The eight pixels of display byte `col` in row y of the page, as plane bits of plane k.
uint8_t planeByte(int page, int y, int col, int k) {
    uint8_t v = 0;
    for (int b = 0; b < 8; ++b) {
        // The leftmost pixel is the highest bit, as in EGA memory: for col 1, pixel 8 gives 0x80
        // and pixel 15 gives 0x01.
        if ((px(col * 8 + b, y, page) >> k) & 1) {
            v = static_cast<uint8_t>(v | (0x80 >> b));
        }
    }
    return v;
}

// Every test starts from a newly initialised EGA/VGA screen; a failed assertion in SetUp keeps the
// test body from running.
class PictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        graph::initGraph(graph::EgaVgaCard, 0);
        ASSERT_EQ(graph::graphResult(), graph::grOk);
    }
};

struct RowCase {
    const char* name;
    Bytes plane0;  // ByteRun1 data of row 0, plane 0 (80 bytes of output)
    Bytes expect;  // the first bytes of plane 0, row 0
};

TEST_F(PictureTest, ByteRun1RowsDecodeToTheirBytes) {
    // A control byte c below 128 copies the next c + 1 bytes, a higher one repeats the next byte
    // 257 - c times. Each row must add up to 80: in "repeat", 0xFE gives 3, 0x00 gives 1 and 0xB5
    // gives 76.
    const RowCase cases[] = {
        {"literal", {0x02, 0xF0, 0x0F, 0x81, 0xB4, 0x00}, {0xF0, 0x0F, 0x81, 0x00}},
        {"repeat", {0xFE, 0xAA, 0x00, 0x55, 0xB5, 0x00}, {0xAA, 0xAA, 0xAA, 0x55, 0x00}},
        {"zero run skips", {0xFD, 0x00, 0x00, 0x77, 0xB6, 0x00}, {0, 0, 0, 0, 0x77, 0x00}},
        {"repeat of 80", {0xB1, 0x3C}, Bytes(80, 0x3C)},
        {"literal of 80 in two", {0x3F, 0x3F}, {}},
    };
    for (const RowCase& c : cases) {
        graph::clearDevice();
        Bytes body = c.plane0;
        Bytes expect = c.expect;
        // The table entry is only a placeholder, replaced here by 0x3F with 64 bytes and 0x0F with
        // 16 bytes. The branch is chosen by the name, so renaming the case would disable it.
        if (std::string(c.name) == "literal of 80 in two") {
            body = {0x3F};
            for (int i = 0; i < 64; ++i) {
                body.push_back(static_cast<uint8_t>(i + 1));
                expect.push_back(static_cast<uint8_t>(i + 1));
            }
            body.push_back(0x0F);
            for (int i = 0; i < 16; ++i) {
                body.push_back(static_cast<uint8_t>(0xF0 - i));
                expect.push_back(static_cast<uint8_t>(0xF0 - i));
            }
        }
        // Planes 1 to 3 of row 0, then four planes for each of the other 199 rows.
        skipRows(body, 3 + 199 * 4);
        media::decodePicture(pictureFile(body), false);
        for (size_t i = 0; i < expect.size(); ++i) {
            EXPECT_EQ(planeByte(0, 0, static_cast<int>(i), 0), expect[i]) << c.name << " " << i;
            // Plane 1 was skipped, so a bit here would mean that plane 0 data reached the wrong
            // plane.
            EXPECT_EQ(planeByte(0, 0, static_cast<int>(i), 1), 0) << c.name << " " << i;
        }
    }
}

TEST_F(PictureTest, PlanesGoToTheirBitsAndRowsFollowEachOther) {
    Bytes body;
    for (int r = 0; r < 200; ++r) {
        for (int k = 0; k < 4; ++k) {
            // Row r, plane k: the first byte is 0x80 when bit k of (r % 16) is set.
            body.push_back(0x00);
            // Row 5 is binary 0101, so planes 0 and 2 get 0x80 and pixel 0 reads as colour 5.
            // Planes in the wrong order would give another number.
            body.push_back(((r % 16) >> k) & 1 ? 0x80 : 0x00);
            body.push_back(0xB2);  // 79 more
            body.push_back(0x00);
        }
    }
    media::decodePicture(pictureFile(body), false);
    for (int r = 0; r < 200; ++r) {
        EXPECT_EQ(px(0, r), r % 16) << r;
        EXPECT_EQ(px(1, r), 0) << r;
    }
}

TEST_F(PictureTest, ControlByte128RepeatsAndARunPast80GoesOnInDisplayMemory) {
    // 257 - 0x80 = 129 repeats. Common descriptions of ByteRun1 make 128 a no-op, but this decoder
    // must treat it as a run.
    Bytes body = {0x80, 0xFF};  // 129 bytes: row 0 and the first 49 bytes of row 1, plane 0
    skipRows(body, 3);          // planes 1-3 of row 0
    // A zero run moves on without writing. Row 1 still starts at its own first byte, so these
    // skips pass over the 49 spilled bytes and leave them in place.
    skipRows(body, 4 * 199);    // row 1 on: skipped, so the overflow stays
    media::decodePicture(pictureFile(body), false);
    EXPECT_EQ(planeByte(0, 0, 79, 0), 0xFF);
    EXPECT_EQ(planeByte(0, 1, 0, 0), 0xFF);
    // 129 - 80 = 49 bytes spill over, so byte 48 of row 1 is the last one set and byte 49 the
    // first untouched.
    EXPECT_EQ(planeByte(0, 1, 48, 0), 0xFF);
    EXPECT_EQ(planeByte(0, 1, 49, 0), 0x00);
    EXPECT_EQ(px(0, 1), 1);
}

TEST_F(PictureTest, TheViewportIsClearedFirstAndOnlyTheActivePageWritten) {
    // Pages 0 and 1 are filled with colour 9 first, so a clear or write that reaches them would
    // show.
    graph::setActivePage(1);
    graph::setFillStyle(graph::SolidFill, 9);
    graph::bar(0, 0, 639, 199);
    graph::setActivePage(0);
    graph::bar(0, 0, 639, 199);
    graph::setActivePage(2);
    Bytes body = {0xFF, 0x0F};  // two bytes of 0x0F in plane 0 of row 0
    body.push_back(0xB3);       // 78 skipped
    body.push_back(0x00);
    skipRows(body, 3 + 199 * 4);
    media::decodePicture(pictureFile(body), false);
    // 0x0F leaves pixels 0 to 3 clear and sets 4 to 7. Pixel 16 is the first one after the two
    // repeated bytes.
    EXPECT_EQ(px(4, 0, 2), 1);
    EXPECT_EQ(px(3, 0, 2), 0);
    EXPECT_EQ(px(16, 0, 2), 0);
    EXPECT_EQ(px(0, 0, 0), 9);
    EXPECT_EQ(px(0, 0, 1), 9);
}

TEST_F(PictureTest, BadDataStopsWithoutHarm) {
    graph::setFillStyle(graph::SolidFill, 9);
    // The fixed seed gives the same garbage in every run, so a failure can be repeated.
    std::mt19937 rng(42);
    struct Case {
        const char* name;
        Bytes file;
    };
    Bytes garbage(5000);
    for (uint8_t& b : garbage) {
        b = static_cast<uint8_t>(rng());
    }
    Bytes garbageBody = pictureFile(garbage);
    // The cases cover a missing BODY, one without a complete length, control bytes that promise
    // more data than follows, and random bytes with and without a valid start.
    std::vector<Case> cases = {
        {"empty file", {}},
        {"no BODY", {'F', 'O', 'R', 'M', 'B', 'O', 'D', 'X', 1, 2, 3}},
        {"BODY at the end", {'B', 'O', 'D', 'Y'}},
        {"BODY without length", {'B', 'O', 'D', 'Y', 0, 0}},
        {"truncated literal", pictureFile({0x05, 0xFF, 0xFF})},
        {"truncated repeat", pictureFile({0xF0})},
        {"garbage body", garbageBody},
        {"garbage file", garbage},
    };
    for (const Case& c : cases) {
        for (int p = 0; p < 4; ++p) {
            graph::setActivePage(p);
            graph::bar(0, 0, 639, 199);
        }
        // Page 1 is decoded into because it has a neighbour on either side, and both must keep
        // colour 9 in their last pixel.
        graph::setActivePage(1);
        media::decodePicture(c.file, false);
        EXPECT_EQ(px(639, 199, 0), 9) << c.name;
        EXPECT_EQ(px(639, 199, 2), 9) << c.name;
    }
    // Without a body the page is left cleared; a truncated one keeps what was decoded.
    graph::setActivePage(0);
    graph::bar(0, 0, 639, 199);
    media::decodePicture({'F', 'O', 'R', 'M'}, false);
    EXPECT_EQ(px(100, 100), 0);
    media::decodePicture(pictureFile({0x05, 0xFF, 0xFF}), false);
    // 0x05 announces six bytes but only two follow: both are written, and the third display byte
    // stays 0 from the clear.
    EXPECT_EQ(planeByte(0, 0, 0, 0), 0xFF);
    EXPECT_EQ(planeByte(0, 0, 1, 0), 0xFF);
    EXPECT_EQ(planeByte(0, 0, 2, 0), 0x00);
}

TEST_F(PictureTest, TheFirstBodyBytesCount) {
    // "BODY" inside an earlier chunk is taken for the body: the first four bytes that spell it.
    Bytes f = {'A', 'N', 'N', 'O', 0, 0, 0, 4, 'B', 'O', 'D', 'Y', 0, 0, 0, 0, 0xFE, 0xFF};
    Bytes rest = pictureFile({0xFE, 0x0F});
    f.insert(f.end(), rest.begin(), rest.end());
    media::decodePicture(f, false);
    EXPECT_EQ(planeByte(0, 0, 0, 0), 0xFF);
}

Bytes monoRowsFile() {
    // Row r: its first byte is r, the other 79 bytes are skipped.
    Bytes body;
    // One plane per row, so the picture has 200 plane rows instead of 800. The highest row number,
    // 199, still fits in a byte, so each row carries its own number.
    for (int r = 0; r < 200; ++r) {
        body.push_back(0x00);
        body.push_back(static_cast<uint8_t>(r));
        body.push_back(0xB2);
        body.push_back(0x00);
    }
    return pictureFile(body);
}

// Unlike planeByte this takes a pixel position, and any colour other than 0 counts as a set bit.
uint8_t monoByte(int x0, int y) {
    uint8_t v = 0;
    for (int b = 0; b < 8; ++b) {
        if (px(x0 + b, y)) {
            v = static_cast<uint8_t>(v | (0x80 >> b));
        }
    }
    return v;
}

TEST(MonoPictureTest, CgaRowsLandOnTheirLines) {
    graph::initGraph(graph::CgaCard, 4);
    ASSERT_EQ(graph::graphResult(), graph::grOk);
    media::decodePicture(monoRowsFile(), true);
    for (int r = 0; r < 200; ++r) {
        // CGA memory keeps even and odd lines in separate banks; with the row number as data, a
        // row that lands on a wrong line is noticed.
        EXPECT_EQ(monoByte(0, r), r) << r;
        EXPECT_EQ(monoByte(8, r), 0) << r;
    }
}

TEST(MonoPictureTest, HerculesRowsSit48PixelsInAndTheRestStays) {
    graph::initGraph(graph::HerculesCard, 0);
    ASSERT_EQ(graph::graphResult(), graph::grOk);
    graph::setFillStyle(graph::SolidFill, 1);
    // Filling the whole screen first makes cleared pixels differ from untouched ones.
    graph::bar(0, 0, 719, 347);
    // The picture starts at the viewport's left edge, 48 pixels or six display bytes in.
    graph::setViewPort(48, 0, 690, 200, true);
    media::decodePicture(monoRowsFile(), true);
    for (int r = 0; r < 200; ++r) {
        EXPECT_EQ(monoByte(48, r), r) << r;
        // The file only skips this byte, so the 0 comes from clearing the viewport after the bar
        // had set it.
        EXPECT_EQ(monoByte(56, r), 0) << r;
        EXPECT_EQ(px(47, r), 1) << r;  // left of the viewport: not cleared
    }
    EXPECT_EQ(px(100, 201), 1);
}

TEST(IlbmTest, PackRowCases) {
    struct Case {
        const char* name;
        Bytes row;
        Bytes packed;
    };
    Bytes run128(128, 7);
    Bytes run129(129, 7);
    // Two equal bytes already form a run, with control byte 257 - 2 = 0xFF. The longest run is
    // 128, written as 0x81; a 129th byte becomes a literal, because 0x80 must not be written.
    const Case cases[] = {
        {"literal", {1, 2, 3}, {0x02, 1, 2, 3}},
        {"repeat", {5, 5, 5, 5}, {0xFD, 5}},
        {"two equal", {9, 9}, {0xFF, 9}},
        {"literal then run", {1, 2, 4, 4, 4}, {0x01, 1, 2, 0xFE, 4}},
        {"run of 128", run128, {0x81, 7}},
        {"run of 129", run129, {0x81, 7, 0x00, 7}},
    };
    for (const Case& c : cases) {
        Bytes out;
        ilbm::packRow(c.row.data(), static_cast<int>(c.row.size()), out);
        EXPECT_EQ(out, c.packed) << c.name;
    }
}

TEST(IlbmTest, HeaderChunksAreWrittenAsIffWants) {
    std::vector<uint8_t> page(640 * 200, 0);
    Bytes f = ilbm::encode(page.data(), 640, 200, 4);
    // 12 bytes of FORM header, 8 + 20 for BMHD, 8 + 48 for CMAP and 8 for the BODY header make
    // 104, the offset where the packed rows begin.
    ASSERT_GE(f.size(), 12u + 28 + 56 + 8);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "FORM");
    uint32_t formLen = (f[4] << 24) | (f[5] << 16) | (f[6] << 8) | f[7];
    // IFF lengths are big-endian, and the FORM length leaves out its own eight header bytes.
    EXPECT_EQ(formLen, f.size() - 8);
    EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 16), "ILBMBMHD");
    // The chunk length 20, width 0x0280 = 640, height 0x00C8 = 200, position 0,0, then 4 planes,
    // no mask, compression 1 and a pad byte.
    const Bytes bmhd = {0, 0, 0, 20, 0x02, 0x80, 0x00, 0xC8, 0, 0, 0, 0, 4, 0, 1, 0};
    EXPECT_EQ(Bytes(f.begin() + 12 + 4, f.begin() + 12 + 4 + 16), bmhd);
    EXPECT_EQ(std::string(f.begin() + 40, f.begin() + 44), "CMAP");
    EXPECT_EQ(f[47], 48);
    // Entry 6 is the EGA brown, which breaks the regular pattern of the other dark colours, so it
    // shows that the real palette is written.
    EXPECT_EQ(Bytes(f.begin() + 48 + 6 * 3, f.begin() + 48 + 7 * 3), (Bytes{0xAA, 0x55, 0x00}));
    EXPECT_EQ(std::string(f.begin() + 96, f.begin() + 100), "BODY");
    // An empty page packs to one zero run per plane row.
    EXPECT_EQ(f.size(), 104u + 200 * 4 * 2);

    Bytes mono = ilbm::encode(page.data(), 640, 200, 1);
    EXPECT_EQ(mono[12 + 8 + 8], 1);
    // With one plane the colour map has two entries, black and white, hence the length 6.
    EXPECT_EQ(Bytes(mono.begin() + 44, mono.begin() + 54),
              (Bytes{0, 0, 0, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF}));

    int planes = 0;
    // readPlanes returns an error text, empty on success, and hands the plane count back through
    // its second argument.
    EXPECT_EQ(ilbm::readPlanes(f, planes), "");
    EXPECT_EQ(planes, 4);
    EXPECT_EQ(ilbm::readPlanes(mono, planes), "");
    EXPECT_EQ(planes, 1);
}

TEST(IlbmTest, ReaderFindsBmhdBehindOtherChunksAndRejectsJunk) {
    // The ANNO chunk has the odd length 3, so a pad byte follows it; a reader that ignores the
    // padding would look for BMHD one byte too early.
    Bytes f = {'F', 'O', 'R', 'M', 0, 0,   0,   40,  'I', 'L', 'B', 'M', 'A', 'N',
               'N', 'O', 0,   0,   0, 3,   'a', 'b', 'c', 0,   'B', 'M', 'H', 'D',
               0,   0,   0,   20,  2, 128, 0,   200, 0,   0,   0,   0,   1};
    // Nine bytes of BMHD data are listed above, and these 11 bring it to the announced 20.
    f.resize(f.size() + 11, 0);
    int planes = 0;
    EXPECT_EQ(ilbm::readPlanes(f, planes), "");
    EXPECT_EQ(planes, 1);
    EXPECT_NE(ilbm::readPlanes(Bytes{'F', 'O', 'R', 'M'}, planes), "");
    EXPECT_NE(ilbm::readPlanes(pictureFile({}), planes), "");  // BMHD cut short
    // The chunk length 0xFFFFFFF0 would wrap round if added to a position in 32 bits. The reader
    // has to answer with an error.
    Bytes noBmhd = {'F', 'O', 'R', 'M', 0,   0,   0,    4,    'I',  'L',
                    'B', 'M', 'X', 'X', 'X', 'X', 0xFF, 0xFF, 0xFF, 0xF0};
    EXPECT_NE(ilbm::readPlanes(noBmhd, planes), "");
}

// Every plane row of a BODY ends exactly at 80 bytes: no run crosses a row or plane.
void expectRowsEndAt80(const Bytes& file, int planes) {
    // Only control bytes are examined: the walk starts 8 bytes after the first BODY and steps over
    // the data of each run or literal.
    size_t pos = 0;
    while (pos + 4 <= file.size() && std::memcmp(&file[pos], "BODY", 4) != 0) {
        ++pos;
    }
    pos += 8;
    for (int row = 0; row < 200 * planes; ++row) {
        int done = 0;
        while (done < 80) {
            ASSERT_LT(pos, file.size());
            uint8_t c = file[pos++];
            // The decoder takes 0x80 as 129 repeats, more than a whole row, so the encoder must
            // not produce it.
            ASSERT_NE(c, 0x80);
            if (c < 128) {
                done += c + 1;
                pos += c + 1;
            } else {
                done += 257 - c;
                pos += 1;
            }
        }
        // An overshoot would spill into the next row when decoded, so landing on exactly 80
        // matters for each plane row. A failed ASSERT leaves only this function; the calling test
        // goes on.
        ASSERT_EQ(done, 80) << "plane row " << row;
    }
}

TEST(IlbmTest, EncodedPicturesDecodeToTheSamePage) {
    std::mt19937 rng(3);
    for (int planes : {4, 1}) {
        // Blocks and noise, so that runs, literals and zero runs all occur.
        std::vector<uint8_t> page(640 * 200);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 640; ++x) {
                // Blocks are 40 pixels wide, which is five display bytes, so they pack into runs.
                // Rows 151 to 199 are replaced by noise, which packs mostly into literals.
                uint8_t v = (x / 40 + y / 25) % 16;
                if (y > 150) {
                    v = static_cast<uint8_t>(rng() % 16);
                }
                // The one-plane picture keeps only bit 0, since anything higher could not come
                // back from the decoder.
                page[y * 640 + x] = planes == 1 ? (v & 1) : v;
            }
        }
        Bytes file;
        ASSERT_EQ(ilbm::encodeChecked(page.data(), 640, 200, planes, file), "");
        expectRowsEndAt80(file, planes);
        // Each round initialises the card that fits the plane count; both screens are 640 pixels
        // wide, so the page can be compared as one block.
        graph::initGraph(planes == 1 ? graph::CgaCard : graph::EgaVgaCard, planes == 1 ? 4 : 0);
        media::decodePicture(file, planes == 1);
        EXPECT_EQ(std::memcmp(graph::pagePixels(0), page.data(), page.size()), 0) << planes;
    }
}

TEST(IlbmTest, FilesThatWouldReach64KBAreRefused) {
    std::mt19937 rng(9);
    // At 1280 pixels a plane row has 160 bytes, so 200 * 4 rows of noise come to about 128,000
    // bytes, far beyond 64 KB.
    std::vector<uint8_t> page(1280 * 200);
    for (uint8_t& v : page) {
        v = static_cast<uint8_t>(rng() % 16);
    }
    Bytes file;
    EXPECT_NE(ilbm::encodeChecked(page.data(), 1280, 200, 4, file), "");
    EXPECT_TRUE(file.empty());
    // Even a noisy 640x200 four-plane picture stays below the limit.
    EXPECT_EQ(ilbm::encodeChecked(page.data(), 640, 200, 4, file), "");
    EXPECT_LT(file.size(), 65536u);
}

TEST(ShowPictureTest, ReadsThroughTheDriveAndToleratesAMissingFile) {
    tempdrive::TempDrive drive('C');
    graph::initGraph(graph::EgaVgaCard, 0);
    std::vector<uint8_t> page(640 * 200, 0);
    for (int x = 0; x < 640; ++x) {
        page[50 * 640 + x] = 12;
    }
    drive.writeBytes("MENU.EGA", ilbm::encode(page.data(), 640, 200, 4));
    // The file was written in capitals and is asked for in small letters, so the drive lookup must
    // ignore case as DOS does.
    media::showPicture("C:menu.ega", false);
    EXPECT_EQ(px(320, 50), 12);

    graph::setFillStyle(graph::SolidFill, 3);
    // Colour 3 everywhere makes the final check meaningful: pixel (320,100) is 0 only if the
    // screen was cleared despite the missing file.
    graph::bar(0, 0, 639, 199);
    testing::internal::CaptureStderr();
    media::showPicture("C:NOPE.EGA", false);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("C:NOPE.EGA"), std::string::npos);
    // Exactly one line of message, naming the path as the caller gave it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(px(320, 100), 0);
}

}  // namespace
