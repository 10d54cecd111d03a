// The news of the distribution: every medium in both layouts at the start of a game's first
// turn, photographed while it types and when it is done; every message inside its writing box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/gamedata.h"
#include "media/media.h"
#include "news/news.h"
#include "platform/backend.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/random.h"
#include "platform/textlog.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

// A hard-disk installation with a two-player game about to begin its first turn.
std::string gameDrive() {
    return scenario::gameDrive({{{"Anna", 20000.0}, {"Bernd", 20000.0}}, 3});
}

struct Case {
    const char* card;
    int medium;
    const char* name;
    bool types;  // writes its text over time (sounds and pauses) rather than at once
};

class Media : public ::testing::TestWithParam<Case> {};

// The medium is photographed 900 ms after the resume key and once it is done (the turn then
// waits for its key). The telex, the radio and the typewriter are still writing at the first
// shot; the note and the newspapers stand complete at once.
TEST_P(Media, ArePhotographedWhileTheyType) {
    const Case& c = GetParam();
    std::string dir = gameDrive();
    int length = scenario::onlyMessageOf(dir, c.medium);
    ASSERT_GT(length, 100);
    std::string keys = "\"1\" \"J\" wait:900 shot:typing wait:120000 shot:done Esc \"J\" Esc";
    scenario::Result r = scenario::runGame(dir, {"--seed", "3", "HD", "C", c.card}, keys);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("fehlt"), std::string::npos) << r.err;
    std::string typing = scenario::readHost(fs::path(r.shots) / "typing.png");
    std::string done = scenario::readHost(fs::path(r.shots) / "done.png");
    ASSERT_FALSE(typing.empty());
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(typing != done, c.types) << "the first shot shows the medium still writing";
    std::vector<std::string> name = scenario::grepLines(r.textlog, " x=6 y=191 ");
    ASSERT_FALSE(name.empty());
    EXPECT_NE(name[0].find("|Anna|"), std::string::npos);
    // Keep the pictures for a look: KW_NEWS_SHOTS=folder.
    if (const char* keep = std::getenv("KW_NEWS_SHOTS")) {
        fs::create_directories(keep);
        std::string base = std::string(keep) + "/" + c.name + "-" + c.card;
        fs::copy_file(fs::path(r.shots) / "typing.png", base + "-typing.png",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(fs::path(r.shots) / "done.png", base + "-done.png",
                      fs::copy_options::overwrite_existing);
    }
}

const Case kCases[] = {
    {"VGA", 1, "notiz", false},   {"CGA", 1, "notiz", false}, {"VGA", 2, "zeitung", false},
    {"CGA", 2, "zeitung", false}, {"VGA", 3, "zeit2", false}, {"CGA", 3, "zeit2", false},
    {"VGA", 4, "telex", true},    {"CGA", 4, "telex", true},  {"VGA", 5, "funk", true},
    {"CGA", 5, "funk", true},     {"VGA", 6, "writer", true}, {"CGA", 6, "writer", true},
};

INSTANTIATE_TEST_SUITE_P(Six, Media, ::testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) {
                             return std::string(i.param.name) + i.param.card;
                         });

// ---- Every message of the distribution on its picture, in process ----

uint32_t virtualNow = 0;
void noKeys() {
    throw std::runtime_error("the news wait for a key");
}
void noPoll() {}
void passTime(uint32_t ms) {
    virtualNow += ms;
}
uint32_t nowMs() {
    return virtualNow;
}
int64_t startTime() {
    return 636631200;
}
void silence(uint32_t) {}
void noShutdown() {}
const backend::Backend kQuiet = {"quiet", noKeys,    noPoll,  passTime,
                                 nowMs,   startTime, silence, noShutdown};

uint32_t drawnNumber = 0;
uint32_t scripted(uint32_t range) {
    return range == newsCount ? drawnNumber : range - 1;  // the crash comes at once
}
double noReal() {
    return 0.0;
}
const pcrandom::TestSource kDraw = {scripted, noReal};

// The writing boxes of the media (pixels a glyph cell may cover), by layout; the newspaper has
// one per newspaper column. CGA's bold characters reach one pixel further right.
struct Box {
    int x1, y1, x2, y2;
};
const std::vector<Box> kBoxes[7][2] = {
    {},
    {{{100, 62, 499, 181}}, {{100, 62, 499, 181}}},
    {{{8, 68, 199, 187}, {221, 68, 412, 187}, {434, 68, 625, 187}},
     {{4, 68, 195, 187}, {217, 68, 408, 187}, {430, 68, 621, 187}}},
    {{{8, 68, 615, 187}}, {{4, 68, 611, 187}}},
    {{{36, 21, 587, 181}}, {{36, 21, 587, 181}}},
    {{{98, 24, 577, 175}}, {{98, 24, 577, 175}}},
    {{{46, 5, 605, 108}}, {{46, 120, 605, 127}}},
};
const char* const kPictures[7] = {"", "NOTIZ", "ZEITUNG", "ZEIT2", "TELEX", "FUNK", "WRITER"};

TEST(NewsContent, EveryMessageStaysInsideItsWritingBoxOnThePicturesBackground) {
    std::string dir = scenario::makeDriveDir(true);
    std::string logPath = testing::TempDir() + "/news_content_" + std::to_string(::getpid());
    dosfs::mapDrive('C', {dir});
    backend::select(&kQuiet);
    pcrandom::setTestSource(&kDraw);
    gameState = GameState{};
    gameState.programDrive = "C:";
    gameState.pictureDrive = "C:";
    gameState.soundOn = false;
    ASSERT_EQ(dosfs::readAll("C:MELDUNG.TXT", gameState.newsText), dosfs::ioOk);
    for (int layout = 0; layout < 2; ++layout) {
        bool ega = layout == 1;
        gameState.cardCode = ega ? 3 : 1;
        graph::initGraph(ega ? graph::EgaVgaCard : graph::CgaCard, ega ? 0 : 4);
        const int background = ega ? 15 : 1;
        for (int n = 1; n <= newsCount; ++n) {
            news::clearUsedNews();
            drawnNumber = static_cast<uint32_t>(n - 1);
            testing::internal::CaptureStderr();
            textlog::open(logPath);
            bool crash = false;
            news::pickNews(graphicsVariant(), 0, crash);
            textlog::close();
            std::string err = testing::internal::GetCapturedStderr();
            EXPECT_TRUE(err.empty()) << "message " << n << ": " << err;
            int medium = gameState.currentNews.medium;
            ASSERT_TRUE(medium >= 1 && medium <= 6) << "message " << n;
            // The picture as it is before the text.
            graph::setActivePage(0);
            media::showPicture(std::string("C:") + kPictures[medium] + (ega ? ".PIC" : ".CGA"),
                               !ega);
            const uint8_t* picture = graph::pagePixels(0);
            std::ifstream log(logPath);
            std::string line;
            int drawnCharacters = 0;
            while (std::getline(log, line)) {
                int x = 0;
                int y = 0;
                if (std::sscanf(line.c_str(), "%*u gfx page=%*d x=%d y=%d", &x, &y) != 2) {
                    continue;
                }
                ++drawnCharacters;
                bool inside = false;
                for (const Box& b : kBoxes[medium][layout]) {
                    inside = inside || (x >= b.x1 && x + 7 <= b.x2 + (ega ? 0 : 1) && y >= b.y1 &&
                                        y + 7 <= b.y2);
                }
                ASSERT_TRUE(inside)
                    << "message " << n << (ega ? " EGA" : " CGA") << " at " << x << "," << y;
                for (int py = y; py < y + 8; ++py) {
                    for (int px = x; px < x + 8; ++px) {
                        ASSERT_EQ(picture[py * 640 + px], background)
                            << "message " << n << (ega ? " EGA" : " CGA") << " on the drawing at "
                            << px << "," << py;
                    }
                }
            }
            EXPECT_GT(drawnCharacters, 0) << "message " << n;
        }
        graph::closeGraph();
    }
    pcrandom::setTestSource(nullptr);
    backend::select(nullptr);
    dosfs::unmapDrive('C');
}

}  // namespace
