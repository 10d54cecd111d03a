// The picture set: files decode to exactly the drawn pixels, keep the game's drawing areas,
// stay below the 64 KB limit and lie on the disks that the game reads them from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/media.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tools/ilbm/ilbm.h"
#include "tools/kwpic/pictures.h"
#include "tools/kwpic/render.h"

namespace {

namespace fs = std::filesystem;

const char* egaNames[] = {"LOGO2",    "LOGO3",    "TITLE",    "MENU",
                          "PLAYDATA", "EINGTEST", "TESTAUSW", "REAKT"};
const char* picNames[] = {"STOCK",    "INFOTHEK", "DEPOT",   "KURS1", "KURS2", "GEIER",
                          "ENDETIME", "ENDEMILL", "VERKAUF", "INFO",  "NOTIZ", "ZEITUNG",
                          "ZEIT2",    "TELEX",    "FUNK",    "WRITER"};

void loadTheShares() {
    kwpic::loadShares(std::string(KW_SOURCE_DIR) + "/content/shares.txt");
}

void enterLayout(bool cga) {
    graph::Card card = cga ? graph::CgaCard : graph::EgaVgaCard;
    graph::registerDriver(card);
    graph::initGraph(card, cga ? 4 : 0);
    graph::setActivePage(0);
}

std::vector<uint8_t> decoded(const std::vector<uint8_t>& file, bool cga) {
    enterLayout(cga);
    graph::clearDevice();
    media::decodePicture(file, cga);
    const uint8_t* px = graph::pagePixels(0);
    return std::vector<uint8_t>(px, px + 640 * 200);
}

TEST(PictureSet, TableHoldsExactlyTheGamesPictures) {
    std::vector<std::string> expected;
    for (const char* n : egaNames) {
        expected.push_back(std::string(n) + ".EGA");
    }
    for (const char* n : picNames) {
        expected.push_back(std::string(n) + ".PIC");
    }
    std::vector<std::string> got;
    for (const kwpic::PictureDef& p : kwpic::pictureTable()) {
        got.push_back(kwpic::fileName(p, false));
    }
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    EXPECT_NE(kwpic::findPicture("EingTest"), nullptr);
    EXPECT_NE(kwpic::findPicture("Geier"), nullptr);
    EXPECT_EQ(kwpic::findPicture("NOSUCH"), nullptr);
}

// Every picture in both layouts: the game's decoder reads the file back to the drawn pixels.
TEST(PictureSet, EveryFileDecodesToTheRenderedPixels) {
    loadTheShares();
    for (const kwpic::PictureDef& p : kwpic::pictureTable()) {
        for (bool cga : {false, true}) {
            std::vector<uint8_t> page = kwpic::renderPicture(p, cga);
            std::vector<uint8_t> file;
            std::string error;
            ASSERT_TRUE(kwpic::encodePicture(p, cga, page, file, error)) << error;
            EXPECT_LT(file.size(), 65536u) << kwpic::fileName(p, cga);
            int planes = 0;
            ASSERT_EQ(ilbm::readPlanes(file, planes), "") << kwpic::fileName(p, cga);
            EXPECT_EQ(planes, cga ? 1 : 4) << kwpic::fileName(p, cga);
            EXPECT_TRUE(decoded(file, cga) == page) << kwpic::fileName(p, cga);
        }
    }
}

// A picture is a picture: more than a couple of colours in 16 colours, both bits in two.
TEST(PictureSet, EveryPictureIsDrawn) {
    loadTheShares();
    for (const kwpic::PictureDef& p : kwpic::pictureTable()) {
        for (bool cga : {false, true}) {
            std::vector<uint8_t> page = kwpic::renderPicture(p, cga);
            std::vector<int> count(16, 0);
            for (uint8_t v : page) {
                ++count[v & 15];
            }
            int used = 0;
            for (int c : count) {
                used += c > 200 ? 1 : 0;
            }
            EXPECT_GE(used, cga ? 2 : 4) << kwpic::fileName(p, cga);
        }
    }
}

// Where the game erases by redrawing, fills bars or writes text, the picture has the colour that
// this needs (the table of drawing areas).
TEST(PictureSet, DrawingAreasKeepTheirBackground) {
    loadTheShares();
    for (const kwpic::PictureDef& p : kwpic::pictureTable()) {
        for (bool cga : {false, true}) {
            std::vector<uint8_t> page = kwpic::renderPicture(p, cga);
            for (const kwpic::Area& a : kwpic::pictureAreas(p.name, cga)) {
                EXPECT_EQ(kwpic::areaViolations(a, page), 0)
                    << kwpic::fileName(p, cga) << " " << a.what << " (" << a.x1 << "," << a.y1
                    << ")-(" << a.x2 << "," << a.y2 << ")";
            }
        }
    }
}

// The writing boxes that the news compiler enforces (content/media.txt) are plain paper on the
// medium's picture: colour 15, and set bits where both layouts place the text alike.
TEST(PictureSet, MediaWritingBoxesArePlainPaper) {
    std::ifstream in(std::string(KW_SOURCE_DIR) + "/content/media.txt");
    if (!in) {
        GTEST_SKIP() << "content/media.txt is missing";
    }
    std::string line;
    int boxes = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        int code = 0, cols = 0, lines = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        std::string name, picture;
        ASSERT_TRUE(fields >> code >> name >> picture >> cols >> lines >> x1 >> y1 >> x2 >> y2)
            << line;
        const kwpic::PictureDef* p = kwpic::findPicture(picture);
        ASSERT_NE(p, nullptr) << line;
        ++boxes;
        // Newspaper pages and the typewriter place their text differently in the two layouts.
        bool sameInCga = code == 1 || code == 4 || code == 5;
        for (bool cga : {false, true}) {
            if (cga && !sameInCga) {
                continue;
            }
            std::vector<uint8_t> page = kwpic::renderPicture(*p, cga);
            int bad = 0;
            for (int y = y1; y <= y2; ++y) {
                for (int x = x1; x <= x2; ++x) {
                    bad += page[y * 640 + x] != (cga ? 1 : 15) ? 1 : 0;
                }
            }
            EXPECT_EQ(bad, 0) << kwpic::fileName(*p, cga) << ": " << line;
        }
    }
    EXPECT_EQ(boxes, 8);
}

// The checker itself: a page that differs by one pixel in a required area is caught.
TEST(PictureSet, AreaCheckFindsASinglePixel) {
    loadTheShares();
    const kwpic::PictureDef* stock = kwpic::findPicture("STOCK");
    ASSERT_NE(stock, nullptr);
    std::vector<uint8_t> page = kwpic::renderPicture(*stock, false);
    page[191 * 640 + 400] = 15;  // inside the message bar (colour 3)
    int bad = 0;
    for (const kwpic::Area& a : kwpic::pictureAreas("STOCK", false)) {
        bad += kwpic::areaViolations(a, page);
    }
    EXPECT_EQ(bad, 1);
}

// The share cells of the trading floor carry the board labels of the shares source.
TEST(PictureSet, StockShowsTheBoardLabels) {
    loadTheShares();
    ASSERT_TRUE(kwpic::shareSourceFound());
    const int headings[] = {1, 9, 15, 21, 26, 31, 36, 41};
    const int lefts[4] = {1, 160, 319, 478};
    for (bool cga : {false, true}) {
        const kwpic::PictureDef* stock = kwpic::findPicture("STOCK");
        std::vector<uint8_t> page = kwpic::renderPicture(*stock, cga);
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(kwpic::encodePicture(*stock, cga, page, file, error)) << error;
        int share = 0;
        for (int cell = 1; cell <= 58; ++cell) {
            bool heading =
                std::find(std::begin(headings), std::end(headings), cell) != std::end(headings);
            if (heading) {
                continue;
            }
            ++share;
            int c = (cell - 1) / 16;
            int r = (cell - 1) % 16;
            // Draw the label once more in the label colour: nothing may change.
            ASSERT_TRUE(decoded(file, cga) == page);
            graph::setColor(cga ? 1 : 0);
            std::string label;
            ASSERT_TRUE(cp437::fromUtf8(kwpic::boardLabel(share), label));
            graph::outTextXY(lefts[c] + 4, 9 * r + 1, label);
            const uint8_t* px = graph::pagePixels(0);
            int inked = 0;
            for (int y = 9 * r + 1; y <= 9 * r + 8; ++y) {
                for (int x = lefts[c] + 4; x < lefts[c] + 4 + 8 * int(label.size()); ++x) {
                    EXPECT_EQ(px[y * 640 + x], page[y * 640 + x])
                        << "share " << share << (cga ? " CGA" : " EGA") << " at " << x << "," << y;
                    inked += page[y * 640 + x] == (cga ? 1 : 0) ? 1 : 0;
                }
            }
            // ... and the label's field is not one plain colour.
            EXPECT_GT(inked, 0);
            EXPECT_LT(inked, 8 * 8 * int(label.size())) << "share " << share;
        }
    }
}

// The long asset labels of the last column (bonds, funds) run up to the value field: no dark
// notch may cut through them, while the other rows of the column keep it.
TEST(PictureSet, StockNotchSparesTheLongAssetLabels) {
    loadTheShares();
    std::vector<uint8_t> page = kwpic::renderPicture(*kwpic::findPicture("STOCK"), false);
    auto blueIn = [&](int row) {
        int blue = 0;
        for (int y = 9 * row + 1; y <= 9 * row + 8; ++y) {
            for (int x = 480; x <= 584; ++x) {
                blue += page[y * 640 + x] == 1 ? 1 : 0;
            }
        }
        return blue;
    };
    EXPECT_EQ(blueIn(10), 0) << "Bundesschatzbriefe";
    EXPECT_EQ(blueIn(11), 0) << "Investmentfonds";
    EXPECT_GT(blueIn(12), 0) << "Wertpapiere keeps its notch";
}

// Two-colour EingTest: each answer box has a set outline just outside its ring and a clear
// frame around that, so that a marked box (clear ring) stands out as a ring, not a smaller box.
TEST(PictureSet, EingTestBoxesKeepAnOutlineInTwoColours) {
    std::vector<uint8_t> page = kwpic::renderPicture(*kwpic::findPicture("EINGTEST"), true);
    for (int x : {381, 436, 491, 546}) {
        for (int y = 174; y <= 193; ++y) {
            EXPECT_EQ(page[y * 640 + x - 1], 1) << x << "," << y;
            EXPECT_EQ(page[y * 640 + x + 36], 1) << x << "," << y;
            EXPECT_EQ(page[y * 640 + x - 2], 0) << x << "," << y;
        }
    }
}

// Bad input: a page with more colours than the layout's planes is refused with the name.
TEST(PictureSet, RenderRefusesTooManyPlanes) {
    const kwpic::PictureDef* menu = kwpic::findPicture("MENU");
    std::vector<uint8_t> page(640 * 200, 0);
    page[5] = 2;
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(kwpic::encodePicture(*menu, true, page, file, error));
    EXPECT_NE(error.find("MENU.CGA"), std::string::npos) << error;
    EXPECT_TRUE(file.empty());
    page[5] = 15;
    EXPECT_TRUE(kwpic::encodePicture(*menu, false, page, file, error)) << error;
}

// Hand-made bytes: one set byte at the start of row 0 of a one-plane picture is packed as a
// literal of one byte and a run of 79 zero bytes; all other rows as one run of 80.
TEST(PictureSet, OnePlaneBodyBytes) {
    std::vector<uint8_t> page(640 * 200, 0);
    for (int x = 0; x < 8; ++x) {
        page[x] = 1;
    }
    std::vector<uint8_t> file = ilbm::encode(page.data(), 640, 200, 1);
    auto it = std::search(file.begin(), file.end(), std::begin("BODY"), std::begin("BODY") + 4);
    ASSERT_NE(it, file.end());
    std::vector<uint8_t> body(it + 8, file.end());
    ASSERT_EQ(body.size(), 4u + 2 * 199);
    const uint8_t row0[] = {0x00, 0xFF, 0xB2, 0x00, 0xB1, 0x00};
    EXPECT_TRUE(std::equal(std::begin(row0), std::end(row0), body.begin()));
    EXPECT_EQ(decoded(file, true), page);
}

// Four planes: colour 5 (planes 0 and 2) over a whole row becomes four plane rows.
TEST(PictureSet, FourPlaneBodyBytes) {
    std::vector<uint8_t> page(640 * 200, 0);
    for (int x = 0; x < 640; ++x) {
        page[x] = 5;
    }
    std::vector<uint8_t> file = ilbm::encode(page.data(), 640, 200, 4);
    auto it = std::search(file.begin(), file.end(), std::begin("BODY"), std::begin("BODY") + 4);
    ASSERT_NE(it, file.end());
    std::vector<uint8_t> body(it + 8, file.end());
    const uint8_t row0[] = {0xB1, 0xFF, 0xB1, 0x00, 0xB1, 0xFF, 0xB1, 0x00, 0xB1, 0x00};
    ASSERT_GE(body.size(), sizeof row0);
    EXPECT_TRUE(std::equal(std::begin(row0), std::end(row0), body.begin()));
    EXPECT_EQ(decoded(file, false), page);
}

bool onDisk(const std::string& disk, const std::string& name) {
    return fs::exists(fs::path(KW_DIST_DIR) / disk / name);
}

// The disks the game reads the pictures from: disk1 every .CGA, disk2 every .EGA and .PIC,
// disk3 REAKT.EGA and every .PIC; every file below 64 KB.
TEST(PictureDisks, EveryFileIsOnItsDisks) {
    if (!fs::exists(fs::path(KW_DIST_DIR) / "disk1")) {
        GTEST_SKIP() << "the disks are not laid out (build the target disks)";
    }
    std::vector<std::pair<std::string, std::string>> want;
    for (const char* n : egaNames) {
        want.push_back({"disk1", std::string(n) + ".CGA"});
        want.push_back({"disk2", std::string(n) + ".EGA"});
    }
    for (const char* n : picNames) {
        want.push_back({"disk1", std::string(n) + ".CGA"});
        want.push_back({"disk2", std::string(n) + ".PIC"});
        want.push_back({"disk3", std::string(n) + ".PIC"});
    }
    want.push_back({"disk3", "REAKT.EGA"});
    for (const auto& [disk, name] : want) {
        ASSERT_TRUE(onDisk(disk, name)) << disk << "/" << name;
        EXPECT_LT(fs::file_size(fs::path(KW_DIST_DIR) / disk / name), 65536u) << name;
    }
}

// The shipped files are the rendered ones (not stand-ins): each decodes to the drawn pixels.
TEST(PictureDisks, ShippedFilesAreTheRenderedPictures) {
    if (!fs::exists(fs::path(KW_DIST_DIR) / "disk2")) {
        GTEST_SKIP() << "the disks are not laid out (build the target disks)";
    }
    loadTheShares();
    for (const kwpic::PictureDef& p : kwpic::pictureTable()) {
        for (bool cga : {false, true}) {
            std::string name = kwpic::fileName(p, cga);
            fs::path path = fs::path(KW_DIST_DIR) / (cga ? "disk1" : "disk2") / name;
            std::vector<uint8_t> file;
            FILE* f = std::fopen(path.c_str(), "rb");
            ASSERT_NE(f, nullptr) << path;
            int ch = 0;
            while ((ch = std::fgetc(f)) != EOF) {
                file.push_back(uint8_t(ch));
            }
            std::fclose(f);
            EXPECT_TRUE(decoded(file, cga) == kwpic::renderPicture(p, cga)) << name;
        }
    }
}

// As the game shows them: by its own spellings through a DOS drive, without a complaint.
TEST(PictureDisks, GameShowsEveryPictureWithoutAMessage) {
    if (!fs::exists(fs::path(KW_DIST_DIR) / "disk2")) {
        GTEST_SKIP() << "the disks are not laid out (build the target disks)";
    }
    const char* egaFiles[] = {"LOGO2.EGA",    "LOGO3.EGA",    "TITLE.EGA",    "MENU.EGA",
                              "PLAYDATA.EGA", "EingTest.EGA", "TESTAUSW.EGA", "REAKT.EGA",
                              "STOCK.PIC",    "INFOTHEK.PIC", "DEPOT.PIC",    "KURS1.PIC",
                              "KURS2.PIC",    "Geier.PIC",    "ENDETIME.PIC", "ENDEMILL.PIC",
                              "VERKAUF.PIC",  "INFO.PIC",     "NOTIZ.PIC",    "ZEITUNG.PIC",
                              "ZEIT2.PIC",    "TELEX.PIC",    "FUNK.PIC",     "WRITER.PIC"};
    const char* cgaFiles[] = {
        "LOGO2.CGA",    "LOGO3.CGA",    "TITLE.CGA",   "MENU.CGA",  "PLAYDATA.CGA",
        "EingTest.CGA", "TESTAUSW.CGA", "REAKT.CGA",   "STOCK.CGA", "INFOTHEK.CGA",
        "DEPOT.CGA",    "KURS1.CGA",    "KURS2.CGA",   "GEIER.CGA", "Geier.CGA",
        "ENDETIME.CGA", "ENDEMILL.CGA", "VERKAUF.CGA", "INFO.CGA",  "NOTIZ.CGA",
        "ZEITUNG.CGA",  "ZEIT2.CGA",    "TELEX.CGA",   "FUNK.CGA",  "WRITER.CGA"};
    dosfs::unmapAll();
    dosfs::mapDrive('A', {(fs::path(KW_DIST_DIR) / "disk1").string()});
    dosfs::mapDrive('B', {(fs::path(KW_DIST_DIR) / "disk2").string()});
    dosfs::mapDrive('D', {(fs::path(KW_DIST_DIR) / "disk3").string()});
    for (bool cga : {false, true}) {
        enterLayout(cga);
        const char* const* names = cga ? cgaFiles : egaFiles;
        size_t n = cga ? std::size(cgaFiles) : std::size(egaFiles);
        for (size_t i = 0; i < n; ++i) {
            std::string path = std::string(cga ? "A:" : "B:") + names[i];
            testing::internal::CaptureStderr();
            media::showPicture(path, cga);
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(err, "") << path;
            // Something was drawn (the page is not the cleared one).
            const uint8_t* px = graph::pagePixels(0);
            EXPECT_NE(std::count(px, px + 640 * 200, 0), 640 * 200) << path;
        }
    }
    // The picture disk of two-drive starts: REAKT.EGA and the in-game pictures.
    enterLayout(false);
    testing::internal::CaptureStderr();
    media::showPicture("D:REAKT.EGA", false);
    media::showPicture("D:Geier.PIC", false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    dosfs::unmapAll();
}

}  // namespace
