// The news: drawing with the used marks, trading stop and crash, the six media in both layouts
// (places, colours, emphasis, sounds and pauses), damaged records and texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/gamestate.h"
#include "news/news.h"
#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/textlog.h"
#include "tests/support/glyphs.h"
#include "tests/support/tempdrive.h"

namespace {

// ---- A backend that records every tone and every silent pause on a virtual clock ----

struct Event {
    uint32_t start;
    uint32_t hz;  // 0: a pause without sound
    uint32_t ms;
    bool operator==(const Event&) const = default;
};

struct Recorder {
    uint32_t now = 0;
    uint32_t hz = 0;
    uint32_t since = 0;
    std::vector<Event> events;
};
Recorder rec;

void recWaitForKey() {
    throw std::runtime_error("the news wait for a key");
}
void recPoll() {}
void recDelay(uint32_t ms) {
    if (rec.hz == 0) {
        rec.events.push_back({rec.now, 0, ms});
    }
    rec.now += ms;
}
uint32_t recMillis() {
    return rec.now;
}
int64_t recStartTime() {
    return 636631200;
}
void recSound(uint32_t hz) {
    if (rec.hz != 0) {
        rec.events.push_back({rec.since, rec.hz, rec.now - rec.since});
    }
    rec.hz = hz;
    rec.since = rec.now;
}
void recShutdown() {}
const backend::Backend kRecorder = {"news",    recWaitForKey, recPoll,  recDelay,
                                    recMillis, recStartTime,  recSound, recShutdown};

// ---- A scripted random source: the results in order (0 once they run out), the ranges asked --

std::deque<uint32_t> draws;
std::vector<uint32_t> ranges;
uint32_t scriptedInt(uint32_t range) {
    ranges.push_back(range);
    if (draws.empty()) {
        return 0;
    }
    uint32_t v = draws.front();
    draws.pop_front();
    return v;
}
double scriptedReal() {
    return 0.0;
}
const pcrandom::TestSource kScripted = {scriptedInt, scriptedReal};

// ---- Message files ----

struct Record {
    uint16_t offset;
    uint16_t length;
    uint8_t medium;
    std::string effects;
    std::string topics;
};

std::string recordBytes(const Record& r) {
    std::string b(139, '\0');
    b[0] = static_cast<char>(r.offset & 0xFF);
    b[1] = static_cast<char>(r.offset >> 8);
    b[2] = static_cast<char>(r.length & 0xFF);
    b[3] = static_cast<char>(r.length >> 8);
    b[4] = static_cast<char>(r.medium);
    b[5] = static_cast<char>(r.effects.size());
    b.replace(6, r.effects.size(), r.effects);
    b[126] = static_cast<char>(r.topics.size());
    b.replace(127, r.topics.size(), r.topics);
    return b;
}

// One text drawn with outtextxy, from the text log.
struct Drawn {
    int page, x, y, colour;
    std::string text;
    uint32_t time;
    bool operator==(const Drawn& o) const {
        return page == o.page && x == o.x && y == o.y && colour == o.colour && text == o.text;
    }
};

std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << "(" << d.x << "," << d.y << " c" << d.colour << " '" << d.text << "' p" << d.page
              << ")";
}

class News : public ::testing::Test {
  protected:
    void SetUp() override {
        rec = Recorder{};
        backend::select(&kRecorder);
        keyboard::reset();
        draws.clear();
        ranges.clear();
        pcrandom::setTestSource(&kScripted);
        gameState.programDrive = "C:";
        gameState.pictureDrive = "C:";
        gameState.soundOn = true;
        gameState.tradingAllowed = true;
        gameState.currentNews = NewsMessage{};
        news::clearUsedNews();
        logPath = testing::TempDir() + "/news_textlog_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
        useLayout(false);
    }
    void TearDown() override {
        textlog::close();
        graph::closeGraph();
        pcrandom::setTestSource(nullptr);
        backend::select(nullptr);
    }

    void useLayout(bool ega) {
        gameState.cardCode = ega ? 3 : 1;
        graph::initGraph(ega ? graph::EgaVgaCard : graph::CgaCard, ega ? 0 : 4);
        graph::setActivePage(0);
        graph::setVisualPage(0);
    }

    // MELDUNG.DAT with the given records (all others zero) and `count` records in all.
    void writeIndex(const std::map<int, Record>& records, int count = 132) {
        std::string bytes;
        for (int k = 0; k < count; ++k) {
            auto it = records.find(k);
            bytes += it == records.end() ? std::string(139, '\0') : recordBytes(it->second);
        }
        drive.writeFile("MELDUNG.DAT", bytes);
    }

    // Message n on a medium: its text follows a CR LF, the record points at the LF.
    void oneMessage(int n, uint8_t medium, const std::string& body) {
        gameState.newsText.assign({13, 10});
        gameState.newsText.insert(gameState.newsText.end(), body.begin(), body.end());
        writeIndex({{n, Record{1, static_cast<uint16_t>(body.size()), medium, "", ""}}});
    }

    // Draws message n (the scripted draw n - 1 after those already scripted; n = 0 adds none)
    // with the text log on.
    bool pick(int n, uint8_t page = 0, bool* crash = nullptr) {
        if (n > 0) {
            draws.push_back(static_cast<uint32_t>(n - 1));
        }
        textlog::open(logPath);
        bool catastrophe = false;
        bool allowed = news::pickNews(graphicsVariant(), page, catastrophe);
        textlog::close();
        if (crash != nullptr) {
            *crash = catastrophe;
        }
        return allowed;
    }

    std::vector<Drawn> drawn() const {
        std::vector<Drawn> out;
        std::ifstream in(logPath);
        std::string line;
        while (std::getline(in, line)) {
            Drawn d{};
            int font = 0;
            int used = 0;
            if (std::sscanf(line.c_str(), "%u gfx page=%d x=%d y=%d colour=%d font=%d |%n", &d.time,
                            &d.page, &d.x, &d.y, &d.colour, &font, &used) == 6) {
                d.text = line.substr(static_cast<size_t>(used), line.size() - used - 1);
                out.push_back(d);
            }
        }
        return out;
    }

    std::string drawnText() const {
        std::string s;
        for (const Drawn& d : drawn()) {
            s += d.text;
        }
        return s;
    }

    std::vector<Event> tones() const {
        std::vector<Event> t;
        for (const Event& e : rec.events) {
            if (e.hz != 0) {
                t.push_back(e);
            }
        }
        return t;
    }

    tempdrive::TempDrive drive{'C'};
    std::string logPath;
};

// ---- Drawing a message ----

TEST_F(News, DrawingSkipsUsedMessagesAndMarksTheOneShown) {
    oneMessage(7, 1, "x");
    gameState.usedNews[5] = true;
    draws = {4, 4};  // 5 twice, used; then pick() adds 7
    EXPECT_TRUE(pick(7));
    EXPECT_EQ(ranges, (std::vector<uint32_t>{131, 131, 131}));
    EXPECT_TRUE(gameState.usedNews[7]);
    EXPECT_EQ(gameState.currentNews.medium, 1);
    EXPECT_EQ(drawnText(), "x");
}

TEST_F(News, TheMarksAreClearedAfter131MissesInARow) {
    // Every message is used but 50. Every redraw counts as a miss: the 131st clears the table
    // and is taken, so message 50 is free again; 50 as the 130th redraw clears nothing.
    struct Case {
        int misses;     // redraws of the used message 10 after the first draw
        uint32_t last;  // one more redraw
        int shown;
        bool cleared;
    };
    const Case cases[] = {{130, 9, 10, true}, {129, 49, 50, false}};
    for (const Case& c : cases) {
        oneMessage(c.shown, 1, "x");
        gameState.usedNews.fill(true);
        gameState.usedNews[50] = false;
        ranges.clear();
        draws.assign(static_cast<size_t>(c.misses), 9);
        draws.push_front(9);
        draws.push_back(c.last);
        bool catastrophe = false;
        EXPECT_TRUE(news::pickNews(graphicsVariant(), 0, catastrophe));
        EXPECT_EQ(ranges.size(), static_cast<size_t>(c.misses + 2));
        EXPECT_TRUE(gameState.usedNews[static_cast<size_t>(c.shown)]);
        int marked = 0;
        for (int k = 1; k <= newsCount; ++k) {
            marked += gameState.usedNews[static_cast<size_t>(k)] ? 1 : 0;
        }
        EXPECT_EQ(marked, c.cleared ? 1 : newsCount) << c.misses;
    }
}

TEST_F(News, Message97ClosesTradingAndTheNextOneOpensIt) {
    gameState.newsText.assign({13, 10, 'a'});
    writeIndex({{97, Record{1, 1, 1, "", ""}}, {3, Record{1, 1, 1, "", ""}}});
    EXPECT_FALSE(pick(97));
    EXPECT_FALSE(gameState.tradingAllowed);
    EXPECT_TRUE(pick(3));
    EXPECT_TRUE(gameState.tradingAllowed);
}

TEST_F(News, TheCrashComesWithOneChanceInTen) {
    gameState.newsText.assign({13, 10, 'K', 'r', 'a', 'c', 'h'});
    writeIndex({{98, Record{1, 5, 4, " A-__40  ", "01"}}, {12, Record{1, 1, 1, "", ""}}});
    gameState.tradingAllowed = false;
    // The draw 0..9 fails: nothing shown, 98 used up, the same call draws message 12.
    draws = {97, 3};
    bool crash = true;
    EXPECT_TRUE(pick(12, 0, &crash));
    EXPECT_FALSE(crash);
    EXPECT_EQ(ranges, (std::vector<uint32_t>{131, 10, 131}));
    EXPECT_TRUE(gameState.usedNews[98]);
    EXPECT_EQ(drawnText(), "K");  // only message 12's first byte: the 'K' at S + 1
    // It succeeds: message 98 is shown and is the current news.
    news::clearUsedNews();
    draws = {97, 9};
    EXPECT_TRUE(pick(0, 0, &crash));
    EXPECT_TRUE(crash);
    EXPECT_EQ(gameState.currentNews.effects, " A-__40  ");
    EXPECT_EQ(gameState.currentNews.topics, "01");
    EXPECT_EQ(drawnText(), "Krach");
}

TEST_F(News, AMediumOutsideOneToSixShowsNothingButIsTheCurrentNews) {
    useLayout(true);
    graph::setVisualPage(0);
    gameState.newsText.assign({13, 10, 'a'});
    writeIndex({{20, Record{1, 1, 7, " G__800  ", "0312"}}});
    EXPECT_TRUE(pick(20, 1));
    EXPECT_EQ(gameState.currentNews.medium, 7);
    EXPECT_EQ(gameState.currentNews.effects, " G__800  ");
    EXPECT_EQ(gameState.currentNews.topics, "0312");
    EXPECT_TRUE(drawn().empty());
    EXPECT_EQ(graph::getVisualPage(), 0);
    EXPECT_TRUE(rec.events.empty());
}

TEST_F(News, TextFieldsOfARecordAreReadUpToTheirLengthByte) {
    // Length bytes above the fields are cut to 120 and 12 characters.
    gameState.newsText.assign({13, 10, 'a'});
    std::string bytes(139 * 132, '\0');
    std::string r = recordBytes(Record{1, 1, 1, std::string(120, 'e'), std::string(12, 't')});
    r[5] = static_cast<char>(200);
    r[126] = static_cast<char>(40);
    bytes.replace(139 * 9, 139, r);
    drive.writeFile("MELDUNG.DAT", bytes);
    EXPECT_TRUE(pick(9));
    EXPECT_EQ(gameState.currentNews.effects, std::string(120, 'e'));
    EXPECT_EQ(gameState.currentNews.topics, std::string(12, 't'));
}

// ---- Damaged files ----

TEST_F(News, AMissingRecordIsNamedAndShowsNothing) {
    struct Case {
        const char* what;
        int records;  // 0: no MELDUNG.DAT at all
    };
    const Case cases[] = {{"no file", 0}, {"short file", 40}};
    for (const Case& c : cases) {
        gameState.newsText.assign({13, 10, 'a'});
        if (c.records == 0) {
            std::remove(drive.host("MELDUNG.DAT").c_str());
        } else {
            writeIndex({{3, Record{1, 1, 1, "", ""}}}, c.records);
        }
        gameState.currentNews = NewsMessage{1, 1, 1, "x", "01"};
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(pick(77)) << c.what;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Meldung 77 fehlt in C:MELDUNG.DAT"), std::string::npos) << err;
        EXPECT_EQ(gameState.currentNews.medium, 0) << c.what;
        EXPECT_TRUE(gameState.currentNews.effects.empty()) << c.what;
        EXPECT_TRUE(gameState.currentNews.topics.empty()) << c.what;
        EXPECT_TRUE(drawn().empty()) << c.what;
    }
}

TEST_F(News, ATextRunningPastTheFileShowsWhatExists) {
    // L = 40 but only "Ende" follows S; both layouts stop at the end of MELDUNG.TXT.
    for (bool ega : {false, true}) {
        useLayout(ega);
        news::clearUsedNews();
        gameState.newsText.assign({13, 10, 'E', 'n', 'd', 'e'});
        writeIndex({{4, Record{1, 40, 1, "", ""}}, {5, Record{200, 3, 1, "", ""}}});
        testing::internal::CaptureStderr();
        pick(4);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(drawnText(), "Ende") << err;
        EXPECT_NE(err.find("Meldung 4 reicht"), std::string::npos) << err;
        // A text that begins behind the file shows only the picture.
        testing::internal::CaptureStderr();
        pick(5);
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(drawn().empty());
    }
}

TEST_F(News, AMissingPictureIsNamedAndTheTextStillWritten) {
    for (bool ega : {false, true}) {
        useLayout(ega);
        oneMessage(30, 3, "Text");
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(30);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(ega ? "C:ZEIT2.PIC" : "C:ZEIT2.CGA"), std::string::npos) << err;
        EXPECT_EQ(drawnText(), "Text");
    }
}

// ---- The six media: places, colours and emphasis ----

TEST_F(News, HerculesWritesTheTwoColourLayoutInItsCentredViewport) {
    gameState.cardCode = 7;
    graph::initGraph(graph::HerculesCard, 0);
    graph::setViewPort(48, 0, 690, 200, true);
    oneMessage(12, 1, "*A*");
    testing::internal::CaptureStderr();
    pick(12);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("C:NOTIZ.CGA"), std::string::npos) << err;
    const std::vector<Drawn> want = {{0, 148, 62, 0, "A", 0}, {0, 149, 62, 0, "A", 0}};
    EXPECT_EQ(drawn(), want);
}

TEST_F(News, EveryMediumPlacesItsCharactersInBothLayouts) {
    // "AB", a line end, then "C" emphasised and "D": where the first character of the first and
    // of the second line goes, and the y of both lines.
    struct Case {
        uint8_t medium;
        bool ega;
        int x1, x2, y1, y2;
    };
    const Case cases[] = {
        {1, false, 100, 100, 62, 70}, {1, true, 100, 100, 62, 70},  // note pad
        {2, false, 8, 8, 68, 76},     {2, true, 4, 4, 68, 76},      // newspaper
        {3, false, 8, 8, 68, 76},     {3, true, 4, 4, 68, 76},      // second page
        {4, false, 44, 36, 30, 38},   {4, true, 44, 36, 30, 38},    // telex, short message
        {5, false, 98, 98, 24, 33},   {5, true, 98, 98, 24, 33},    // radio
        {6, false, 46, 46, 5, 13},    {6, true, 46, 46, 120, 120},  // typewriter
    };
    for (const Case& c : cases) {
        useLayout(c.ega);
        oneMessage(11, c.medium, "AB\r\n*C*D");
        news::clearUsedNews();
        testing::internal::CaptureStderr();  // no pictures here
        pick(11, 1);
        testing::internal::GetCapturedStderr();
        int page = c.ega ? 1 : 0;
        std::vector<Drawn> want;
        if (c.ega) {
            want = {{page, c.x1, c.y1, 8, "A", 0},
                    {page, c.x1 + 8, c.y1, 8, "B", 0},
                    {page, c.x2, c.y2, 12, "C", 0},
                    {page, c.x2 + 8, c.y2, 8, "D", 0}};
        } else {
            want = {{page, c.x1, c.y1, 0, "A", 0},
                    {page, c.x1 + 8, c.y1, 0, "B", 0},
                    {page, c.x2, c.y2, 0, "C", 0},
                    {page, c.x2 + 1, c.y2, 0, "C", 0},
                    {page, c.x2 + 8, c.y2, 0, "D", 0}};
        }
        EXPECT_EQ(drawn(), want) << "medium " << int(c.medium) << (c.ega ? " EGA" : " CGA");
        if (c.ega) {
            EXPECT_EQ(graph::getVisualPage(), 1);
            EXPECT_EQ(graph::getColor(), 8);  // the last character's colour stays set
        }
    }
}

// The columns the content compiler is told are where the newspaper writes each line: a column
// opens with the first character of its 16th line, so an empty 16th line is skipped and a line
// of emphasis marks alone has no place.
TEST_F(News, TheNewspaperColumnsOfLinesAreWhereTheLinesAreWritten) {
    std::vector<std::string> lines;
    for (int k = 1; k <= 15; ++k) {
        lines.push_back("a" + std::to_string(k));
    }
    lines.push_back("");
    lines.push_back("**");
    for (int k = 18; k <= 33; ++k) {
        lines.push_back("*b*" + std::to_string(k));
    }
    std::vector<int> columns = news::newspaperLineColumns(lines);
    ASSERT_EQ(columns.size(), lines.size());
    EXPECT_EQ(columns[0], 0);
    EXPECT_EQ(columns[14], 0);
    EXPECT_EQ(columns[15], -1);
    EXPECT_EQ(columns[16], -1);
    EXPECT_EQ(columns[17], 1);
    EXPECT_EQ(columns[31], 1);  // line 32: the 15th of column 2
    EXPECT_EQ(columns[32], 2);
    std::string body;
    for (size_t k = 0; k < lines.size(); ++k) {
        body += (k > 0 ? "\r\n" : "") + lines[k];
    }
    for (bool ega : {false, true}) {
        useLayout(ega);
        oneMessage(11, 2, body);
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(11, 1);
        testing::internal::GetCapturedStderr();
        // The first character of every line with characters, in drawing order.
        std::vector<Drawn> all = drawn();
        size_t at = 0;
        bool emphasis = false;  // the two-colour layouts draw an emphasised character twice
        for (size_t k = 0; k < lines.size(); ++k) {
            if (columns[k] < 0) {
                continue;
            }
            ASSERT_LT(at, all.size()) << "line " << k + 1;
            EXPECT_EQ(all[at].x / 213, columns[k]) << "line " << k + 1 << (ega ? " EGA" : " CGA");
            for (char c : lines[k]) {
                emphasis = c == '*' ? !emphasis : emphasis;
                at += c == '*' ? 0 : (emphasis && !ega ? 2 : 1);
            }
        }
    }
}

TEST_F(News, TheTwoLayoutsBeginAtDifferentBytes) {
    // CGA/Hercules shows S+1 .. S+L, EGA/VGA S .. S+L.
    struct Case {
        int length;
        bool ega;
        const char* shown;
    };
    const Case cases[] = {
        {2, false, "AB"},
        {2, true, "XAB"},
        {0, false, ""},
        {0, true, "X"},
    };
    for (const Case& c : cases) {
        useLayout(c.ega);
        gameState.newsText.assign({'X', 'A', 'B', 'C'});
        writeIndex({{8, Record{0, static_cast<uint16_t>(c.length), 1, "", ""}}});
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(8);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(drawnText(), c.shown) << c.length << (c.ega ? " EGA" : " CGA");
    }
}

std::string lines(int count, const std::string& text) {
    std::string s;
    for (int i = 0; i < count; ++i) {
        s += text + "\r\n";
    }
    return s;
}

TEST_F(News, TheNewspaperStartsItsNextColumnOnTheSixteenthLine) {
    // Fifteen lines (the last one empty: empty lines count), then the 16th line's character
    // in column two; after thirty lines column three.
    for (bool ega : {false, true}) {
        useLayout(ega);
        oneMessage(2, 2, lines(14, "a") + "\r\n" + "b\r\n" + lines(14, "c") + "d");
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(2);
        testing::internal::GetCapturedStderr();
        std::vector<Drawn> d = drawn();
        ASSERT_EQ(d.size(), 30u);
        int shift = ega ? 4 : 8;
        EXPECT_EQ(d[13].x, shift);
        EXPECT_EQ(d[13].y, 60 + 8 * 14);
        EXPECT_EQ(d[14].text, "b");
        EXPECT_EQ(d[14].x, 213 + shift);
        EXPECT_EQ(d[14].y, 68);
        EXPECT_EQ(d[29].text, "d");
        EXPECT_EQ(d[29].x, 426 + shift);
        EXPECT_EQ(d[29].y, 68);
    }
}

TEST_F(News, ALongTelexStandsNinePixelsHigher) {
    struct Case {
        int length;
        int y;
    };
    for (const Case& c : {Case{99, 30}, Case{100, 21}}) {
        oneMessage(40, 4, "T\r\n" + std::string(static_cast<size_t>(c.length - 3), 'x'));
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(40);
        testing::internal::GetCapturedStderr();
        std::vector<Drawn> d = drawn();
        ASSERT_FALSE(d.empty());
        EXPECT_EQ(d[0].y, c.y) << c.length;
        EXPECT_EQ(d[1].y, c.y + 8) << c.length;
    }
}

TEST_F(News, TheEgaTelexScrollsItsPaperAfterLine19) {
    // 22 lines "00xx".."21xx" (a long message), each ended by CR: the 20th, 21st and 22nd CR
    // scroll the paper.
    std::string body;
    for (int i = 0; i < 22; ++i) {
        char line[10];
        std::snprintf(line, sizeof line, "%02dxx\r\n", i);
        body += line;
    }
    for (bool ega : {false, true}) {
        useLayout(ega);
        oneMessage(41, 4, body);
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(41);
        testing::internal::GetCapturedStderr();
        std::vector<Drawn> d = drawn();
        ASSERT_EQ(d.size(), 88u);
        EXPECT_EQ(d[4 * 19].y, 21 + 8 * 19);
        // Line 20 stays on line 19 after the scroll on EGA/VGA; CGA writes on downwards.
        EXPECT_EQ(d[4 * 20].y, ega ? 21 + 8 * 19 : 21 + 8 * 20);
        EXPECT_EQ(d[4 * 21].y, ega ? 21 + 8 * 19 : 21 + 8 * 21);
        if (ega) {
            // Three scrolls: line 3 now stands where line 0 was, line 21 on line 18 and the
            // freed line 19 is white.
            EXPECT_EQ(glyphs::readText(0, 36, 21, 2), "03");
            EXPECT_EQ(glyphs::readText(0, 36, 21 + 8 * 18, 2), "21");
            EXPECT_EQ(graph::getPixel(300, 180), 15);
            EXPECT_EQ(graph::getPixel(300, 185), 0);  // below the paper's cell rows
        }
    }
}

// ---- Sounds and pauses ----

TEST_F(News, TheTelexClicksPerCharacterAndRingsPerLine) {
    oneMessage(42, 4, "AB\r\nC");
    pick(42);
    const std::vector<Event> want = {
        {0, 1350, 25}, {25, 1350, 25}, {50, 4000, 100}, {150, 1350, 25}};
    EXPECT_EQ(rec.events, want);
    // Without sound the telex prints at full speed.
    rec = Recorder{};
    gameState.soundOn = false;
    news::clearUsedNews();
    pick(42);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_EQ(rec.now, 0u);
    EXPECT_EQ(drawnText(), "ABC");
}

TEST_F(News, TheRadioTapsMorseBeforeEveryThirdByte) {
    // 120 bytes: CGA signals before j = 3 .. 114 (38), EGA before j = 0 .. 114 (39).
    for (bool ega : {false, true}) {
        for (bool sound : {true, false}) {
            useLayout(ega);
            rec = Recorder{};
            gameState.soundOn = sound;
            oneMessage(43, 5, std::string(120, 'm'));
            news::clearUsedNews();
            testing::internal::CaptureStderr();
            pick(43);
            testing::internal::GetCapturedStderr();
            size_t signals = ega ? 39 : 38;
            std::vector<Event> beeps = tones();
            std::vector<Event> gaps;
            for (const Event& e : rec.events) {
                if (e.hz == 0) {
                    gaps.push_back(e);
                }
            }
            ASSERT_EQ(gaps.size(), signals);
            ASSERT_EQ(beeps.size(), sound ? signals : 0u);
            uint32_t total = 0;
            for (size_t k = 0; k < signals; ++k) {
                if (sound) {
                    EXPECT_EQ(beeps[k].hz, 2000u);
                    EXPECT_TRUE(beeps[k].ms == 60 || beeps[k].ms == 220) << k;
                    total += beeps[k].ms;
                }
                EXPECT_TRUE(gaps[k].ms == 30 || gaps[k].ms == 110) << k;
                total += gaps[k].ms;
            }
            EXPECT_EQ(rec.now, total);
            // A letter ends with the long gap; the message's pace needs its last signal last.
            EXPECT_EQ(gaps.back().start + gaps.back().ms, rec.now);
            if (sound) {
                // The first letter: dash dot dot dot.
                EXPECT_EQ(beeps[0].ms, 220u);
                EXPECT_EQ(gaps[0].ms, 30u);
                EXPECT_EQ(beeps[3].ms, 60u);
                EXPECT_EQ(gaps[3].ms, 110u);
            }
            // CGA: the first two characters come before the first signal; EGA plays it
            // before the LF at S.
            std::vector<Drawn> d = drawn();
            ASSERT_EQ(d.size(), 120u);
            uint32_t firstSignal = (sound ? 220 : 0) + 30;
            EXPECT_EQ(d[0].time, ega ? firstSignal : 0u);
            EXPECT_EQ(d[1].time, ega ? firstSignal : 0u);
            EXPECT_EQ(d[2].time, firstSignal + (ega ? (sound ? 60 : 0) + 30 : 0u));
        }
    }
}

// The writer's line end: 10 ms, the falling tone 550 .. 100 Hz in 1 ms steps, 850 Hz 25 ms.
void expectCarriageReturn(const std::vector<Event>& ev, size_t& i, uint32_t& t) {
    ASSERT_LT(i + 453, ev.size() + 1);
    EXPECT_EQ(ev[i], (Event{t, 0, 10}));
    t += 10;
    ++i;
    for (uint32_t hz = 550; hz >= 100; --hz) {
        ASSERT_EQ(ev[i], (Event{t, hz, 1})) << hz;
        t += 1;
        ++i;
    }
    EXPECT_EQ(ev[i], (Event{t, 850, 25}));
    t += 25;
    ++i;
}

TEST_F(News, TheTypewriterPausesClicksAndReturnsItsCarriage) {
    for (bool ega : {false, true}) {
        useLayout(ega);
        rec = Recorder{};
        ranges.clear();
        oneMessage(44, 6, "AB\r\nC");
        news::clearUsedNews();
        draws = {43, 5, 59, 0};  // message 44, then the keystroke pauses
        testing::internal::CaptureStderr();
        bool crash = false;
        textlog::open(logPath);
        news::pickNews(graphicsVariant(), 0, crash);
        textlog::close();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ranges, (std::vector<uint32_t>{131, 60, 60, 60}));
        const std::vector<Event>& ev = rec.events;
        size_t i = 0;
        uint32_t t = 0;
        EXPECT_EQ(ev[i++], (Event{0, 0, 5}));
        EXPECT_EQ(ev[i++], (Event{5, 1500, 0}));
        EXPECT_EQ(ev[i++], (Event{5, 0, 59}));
        EXPECT_EQ(ev[i++], (Event{64, 1500, 0}));
        t = 64;
        expectCarriageReturn(ev, i, t);
        EXPECT_EQ(ev[i++], (Event{t, 0, 0}));
        EXPECT_EQ(ev[i++], (Event{t, 1500, 0}));
        if (ega) {
            // The paper moves on 1 + (12 - 1) times, the last eleven with a short bell.
            for (int k = 0; k < 11; ++k) {
                EXPECT_EQ(ev[i++], (Event{t, 850, 20})) << k;
                t += 20;
            }
        }
        EXPECT_EQ(i, ev.size());
        // The click sounds before the character on CGA, after it on EGA.
        std::vector<Drawn> d = drawn();
        ASSERT_EQ(d.size(), 3u);
        EXPECT_EQ(d[0].time, 5u);
        EXPECT_EQ(d[1].time, 64u);
    }
}

TEST_F(News, WithoutSoundTheTypewriterKeepsItsPauses) {
    gameState.soundOn = false;
    oneMessage(45, 6, "A\r\nB");
    draws = {44, 30, 20};
    bool crash = false;
    testing::internal::CaptureStderr();
    news::pickNews(graphicsVariant(), 0, crash);
    testing::internal::GetCapturedStderr();
    const std::vector<Event> want = {{0, 0, 30}, {30, 0, 10}, {40, 0, 20}};
    EXPECT_EQ(rec.events, want);
    EXPECT_EQ(rec.now, 60u);
}

TEST_F(News, TheEgaTypewriterScrollsTheTextUpThePaper) {
    // One line: typed at y 120, then 13 scrolls bring it to y 16. Fourteen lines: the first
    // reaches the top of the paper (y 8), the last rests one row above the typing line.
    struct Case {
        int count;
        int firstY;
        int lastY;
    };
    for (const Case& c : {Case{1, 16, 16}, Case{14, 8, 112}}) {
        useLayout(true);
        std::string body = lines(c.count - 1, "L") + "E";
        oneMessage(46, 6, body);
        news::clearUsedNews();
        testing::internal::CaptureStderr();
        pick(46);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(glyphs::readText(0, 46, c.firstY, 1), c.count == 1 ? "E" : "L") << c.count;
        EXPECT_EQ(glyphs::readText(0, 46, c.lastY, 1), "E") << c.count;
        EXPECT_EQ(graph::getPixel(500, 120), 15);  // the typing line is fresh paper
        EXPECT_EQ(graph::getPixel(500, 5), 0);     // row 0 never moves
    }
}

}  // namespace
