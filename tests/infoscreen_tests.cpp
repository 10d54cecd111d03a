// The info screen: topics of a news item, explanations from INDEX.DAT, keys, both layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "news/news.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "tests/support/glyphs.h"
#include "tests/support/goldens.h"
#include "tests/support/keyrig.h"
#include "tests/support/screenlog.h"
#include "tests/support/tempdrive.h"

namespace {

// Each pair of characters is read at a fixed place (0, 2, 4, 6, 8), whatever the pair before it
// gave. In "069 " the pairs are "06" and "9 ", hence 6 and 0. A pair that is no number still takes
// its place in the list as 0, while a lone last character adds nothing.
TEST(NewsTopics, CutsTheFirstTenCharactersIntoTwoDigitNumbers) {
    struct Case {
        const char* field;
        std::vector<int> topics;
    };
    const Case cases[] = {
        {"", {}},
        {"06", {6}},
        {"061203", {6, 12, 3}},
        {"010203040506", {1, 2, 3, 4, 5}},  // 12 characters: only the first five
        {"47 9", {47, 9}},                  // a leading blank is skipped
        {"069 ", {6, 0}},                   // "9 " is no number
        {"4800", {48, 0}},                  // outside the glossary: kept, shown empty
        {"061", {6}},                       // a single last character is no piece
    };
    for (const Case& c : cases) {
        EXPECT_EQ(news::newsTopics(c.field), c.topics) << c.field;
    }
}

// An INDEX.DAT whose topic k holds k mod 9 lines "Thema k Zeile i" (topic 9 none, 18 none ...).
std::vector<uint8_t> indexFile(int topics = news::glossaryTopicCount) {
    // A record is 409 bytes: one count byte and eight slots of 51 bytes (a length byte and 50
    // characters), 1 + 8 * 51. Filling with zeros makes a slot that is not written read as a line
    // of length 0.
    std::vector<uint8_t> file(409 * topics, 0);
    for (int k = 1; k <= topics; ++k) {
        // Topics count from 1, records from 0: topic 12 begins at byte 409 * 11 = 4499.
        uint8_t* record = &file[409 * (k - 1)];
        // k % 9 is at most 8, just the number of slots, so the loop cannot write past its record.
        int lines = k % 9;
        record[0] = static_cast<uint8_t>(lines);
        for (int i = 1; i <= lines; ++i) {
            std::string text = "Thema " + std::to_string(k) + " Zeile " + std::to_string(i);
            uint8_t* line = record + 1 + 51 * (i - 1);
            line[0] = static_cast<uint8_t>(text.size());
            std::memcpy(line + 1, text.data(), text.size());
        }
    }
    return file;
}

class InfoScreen : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    // The order matters: the graphic mode must be open before the stripes are drawn, and the whole
    // game state is reset so that no topics or page number of an earlier test are left.
    void SetUp() override {
        keyrig::start();
        gameState = GameState{};
        gameState.programDrive = "C:";
        gameState.pictureDrive = "C:";
        if (ega()) {
            graph::initGraph(graph::EgaVgaCard, 0);
        } else {
            graph::initGraph(graph::CgaCard, 4);
        }
        drive.writeBytes("INDEX.DAT", indexFile());
        // Something to find again afterwards: stripes on the news page.
        for (int y = 0; y < 200; ++y) {
            // Neighbouring rows ask for different colours (row 8 for 1, row 9 for 2), so a
            // background put back one row off or only in part does not compare equal.
            graph::setColor(y % 7);
            graph::line(0, y, 639, y);
        }
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    bool ega() const { return GetParam() == GraphicsVariant::EgaVga; }
    // Returns a copy, not the pointer, because the page is drawn on between the two moments a test
    // compares. A page is one byte per pixel, row after row: (x, y) is at y * 640 + x.
    std::vector<uint8_t> page(int n) const {
        const uint8_t* p = graph::pagePixels(n);
        return std::vector<uint8_t>(p, p + 640 * 200);
    }
    // All keys are queued before the call, since showInfoScreen returns only when it is done with
    // them. A topic list that is not empty therefore needs kEsc at its end. The log starts after
    // the setup and holds only the texts of this one call.
    std::vector<screenlog::Text> run(const std::string& topics,
                                     std::initializer_list<keyboard::Key> keys) {
        gameState.currentNews.topics = topics;
        keyrig::push(keys);
        screenlog::start();
        news::showInfoScreen(GetParam());
        return screenlog::stop();
    }
    // The explanation shown each time the area was painted: its lines joined by "/".
    static std::vector<std::string> explanations(const std::vector<screenlog::Text>& texts) {
        // The line at y 9 is the first of an explanation and opens a new entry; the other texts at
        // x 202 are joined to it. A topic without lines writes nothing at y 9 and so leaves no
        // entry at all, not an empty one.
        std::vector<std::string> shown;
        for (const screenlog::Text& t : texts) {
            if (t.x == 202 && t.y == 9) {
                shown.push_back(t.text);
            } else if (t.x == 202 && !shown.empty()) {
                shown.back() += "/" + t.text;
            }
        }
        return shown;
    }
    // As a member the drive exists before SetUp writes INDEX.DAT to it and outlives TearDown. Each
    // test has its own fixture object and with it its own drive.
    tempdrive::TempDrive drive;
};

// No key is given, so the screen must return by itself without asking for one. The refusal sounds
// differently: the bell in the EGA/VGA layout, one single tone in the other.
TEST_P(InfoScreen, AnEmptyTopicFieldOnlySounds) {
    std::vector<uint8_t> before = page(0);
    run("", {});
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(graph::getVisualPage(), 0);
    if (ega()) {
        EXPECT_EQ(keyrig::bells(), 1);
    } else {
        ASSERT_EQ(keyrig::rig.tones.size(), 1u);
        EXPECT_EQ(keyrig::rig.tones[0], (std::pair<uint32_t, uint32_t>(4200, 15)));
    }
}

TEST_P(InfoScreen, ListsTheTopicsAndWalksThemWithTheCursorKeys) {
    std::vector<screenlog::Text> texts =
        run("120304", {keyrig::kUp, keyrig::kDown, keyrig::kDown, keyrig::kDown, keyrig::kUp,
                       keyrig::kEnter, keyrig::kEsc});
    std::vector<std::string> names;
    for (int k = 1; k <= 3; ++k) {
        // Names stand 8 pixels apart, at y 78, 86 and 94 for entries 1 to 3, and are padded with
        // blanks to 21 characters.
        names.push_back(screenlog::at(texts, 12, 70 + 8 * k).front().text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Dividende            ", "Aufwertung           ",
                                               "Bezugsrecht          "}));
    // Up on the first and Down on the last keep the selection and paint the explanation again.
    std::vector<std::string> shown = explanations(texts);
    // Six paintings: the one on opening and one for each of the five cursor keys. Enter adds none.
    std::vector<std::string> expected = {
        "Thema 12 Zeile 1/Thema 12 Zeile 2/Thema 12 Zeile 3",
        "Thema 12 Zeile 1/Thema 12 Zeile 2/Thema 12 Zeile 3",
        "Thema 3 Zeile 1/Thema 3 Zeile 2/Thema 3 Zeile 3",
        "Thema 4 Zeile 1/Thema 4 Zeile 2/Thema 4 Zeile 3/Thema 4 Zeile 4",
        "Thema 4 Zeile 1/Thema 4 Zeile 2/Thema 4 Zeile 3/Thema 4 Zeile 4",
        "Thema 3 Zeile 1/Thema 3 Zeile 2/Thema 3 Zeile 3",
    };
    EXPECT_EQ(shown, expected);
    int nameColour = ega() ? 13 : 1;
    EXPECT_EQ(screenlog::at(texts, 202, 9).front().colour, nameColour);
    // Entry 1 is logged again whenever it is repainted: [0] comes from the list, [1] from the
    // highlighting, [2] from a later repainting in the normal colour.
    EXPECT_EQ(screenlog::at(texts, 12, 78)[1].colour, 0);  // highlighted
    EXPECT_EQ(screenlog::at(texts, 12, 78)[2].colour, nameColour);
    // The string is split after \x84 because a hex escape takes every hex digit that follows: the
    // "c" of "chste" would become part of it.
    std::string keyLine = ega() ? "\x19 n\x84"
                                  "chste Info   \x18 vorherige Info       <ESC> Ende "
                                : "\x19 n\x84"
                                  "chste Info       \x18 vorherige Info   <ESC> Ende";
    EXPECT_EQ(screenlog::lastAt(texts, 200, 190), keyLine);
}

TEST_P(InfoScreen, TheHighlightBarCoversTheSelectedName) {
    gameState.currentNews.topics = "0102";
    keyrig::push({keyrig::kDown});
    // The check runs when the Down key is used up and the screen is still open. It has to push
    // kEsc itself, or showInfoScreen would go on waiting.
    keyrig::then([this] {
        // The page is asked for here, inside the call, because the info screen may draw on another
        // page than the one active before.
        int page = graph::getActivePage();
        int bar = ega() ? 5 : 1;
        // Entry 2 is selected: bar (10, 85)-(178, 93); entry 1 back on colour 0.
        EXPECT_EQ(graph::pagePixels(page)[85 * 640 + 10], bar);
        EXPECT_EQ(graph::pagePixels(page)[93 * 640 + 178], bar);
        EXPECT_EQ(graph::pagePixels(page)[77 * 640 + 10], 0);
        EXPECT_EQ(glyphs::readText(page, 12, 86, 7), "Anleihe");
        // The text has 15 characters; the sixteenth cell read must be blank.
        EXPECT_EQ(glyphs::readText(page, 202, 9, 16), "Thema 2 Zeile 1 ");
        keyrig::push({keyrig::kEsc});
    });
    news::showInfoScreen(GetParam());
}

TEST_P(InfoScreen, EscLeavesTheNewsScreenAsItWas) {
    std::vector<uint8_t> before = page(0);
    run("0506", {keyrig::kDown, keyrig::kEsc});
    EXPECT_EQ(page(0), before);
    EXPECT_EQ(graph::getVisualPage(), 0);
    EXPECT_EQ(graph::getActivePage(), 0);
    EXPECT_EQ(gameState.activePage, 0);
}

// Starts on page 1, the reverse of the fixture's case, so that a fixed return to page 0 would be
// noticed. The drive has no INDEX.DAT, which does not matter for the pages.
TEST(InfoScreenEga, DrawsOnTheOtherPageAndComesBack) {
    keyrig::start();
    gameState = GameState{};
    tempdrive::TempDrive drive;
    gameState.programDrive = "C:";
    gameState.pictureDrive = "C:";
    graph::initGraph(graph::EgaVgaCard, 0);
    gameState.activePage = 1;
    // The game's own page number and both pages of the graphics have to agree before the call, as
    // all three are compared after it.
    graph::setActivePage(1);
    graph::setVisualPage(1);
    gameState.currentNews.topics = "01";
    keyrig::then([] {
        EXPECT_EQ(gameState.activePage, 0);
        EXPECT_EQ(graph::getVisualPage(), 0);
        keyrig::push({keyrig::kEsc});
    });
    news::showInfoScreen(GraphicsVariant::EgaVga);
    EXPECT_EQ(gameState.activePage, 1);
    EXPECT_EQ(graph::getVisualPage(), 1);
    EXPECT_EQ(graph::getActivePage(), 1);
    graph::closeGraph();
    backend::select(nullptr);
}

// Faults of the data: a missing file, numbers outside the glossary, short records.
TEST_P(InfoScreen, TopicsWithoutAnExplanationShowAnEmptyArea) {
    // Topic 9 has no lines; 48 and 0 are outside the glossary; 47 lies past a short file.
    drive.writeBytes("INDEX.DAT", indexFile(20));
    // The pieces are 09, 48, xx, 47 and 01, with xx read as 0. Four Down keys pass over all of
    // them to the last, the only one with a line to show.
    std::vector<screenlog::Text> texts = run(
        "0948xx4701", {keyrig::kDown, keyrig::kDown, keyrig::kDown, keyrig::kDown, keyrig::kEsc});
    EXPECT_EQ(explanations(texts), (std::vector<std::string>{"Thema 1 Zeile 1"}));
    EXPECT_EQ(screenlog::at(texts, 12, 86).front().text, std::string(21, ' '));
    EXPECT_EQ(screenlog::at(texts, 12, 94).front().text, std::string(21, ' '));
    // Topic 47 keeps its name although its record is missing: names do not come from INDEX.DAT.
    EXPECT_EQ(screenlog::at(texts, 12, 102).front().text, "Kapitalerh\x94hung      ");
}

TEST_P(InfoScreen, AMissingIndexFileShowsTheTopicsWithoutLines) {
    dosfs::erase("C:INDEX.DAT");
    std::vector<screenlog::Text> texts = run("0102", {keyrig::kDown, keyrig::kEsc});
    EXPECT_TRUE(explanations(texts).empty());
    EXPECT_EQ(screenlog::at(texts, 12, 86).front().text, "Anleihe              ");
}

TEST_P(InfoScreen, LineCountsAndLengthsBeyondTheRecordAreCut) {
    std::vector<uint8_t> file = indexFile();
    file[0] = 200;  // topic 1: more lines than a record holds
    file[1] = 255;  // its first line longer than 50 characters
    std::memset(&file[2], 'x', 50);
    drive.writeBytes("INDEX.DAT", file);
    std::vector<screenlog::Text> texts = run("01", {keyrig::kEsc});
    std::vector<screenlog::Text> lines;
    for (const screenlog::Text& t : texts) {
        if (t.x == 202) {
            lines.push_back(t);
        }
    }
    // A count of 200 is cut to the eight slots. Slots 2 to 8 have length 0 but are still written,
    // as empty texts 9 pixels apart, the eighth at y 72.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text, std::string(50, 'x'));
    EXPECT_EQ(lines[7].y, 72);
}

// With the distribution's pictures and glossary the screen matches its golden shot
// (KW_TEST_SHOTS=folder keeps it for a look).
TEST_P(InfoScreen, Shot) {
    goldens::Set golden(std::string("infoscreen-") + (ega() ? "ega" : "cga"));
    std::string disk = std::string(KW_DIST_DIR) + (ega() ? "/disk2" : "/disk1");
    dosfs::mapDrive('P', {disk});
    gameState.programDrive = "P:";
    gameState.pictureDrive = "P:";
    // The two-colour layout is shown with colour 0 light and colour 1 dark, so the palette is set
    // before the shot.
    if (!ega()) {
        graph::setPalette(0, 15);
        graph::setPalette(1, 0);
    }
    gameState.currentNews.topics = "0612250323";
    std::string name = std::string("info-") + (ega() ? "ega" : "cga");
    keyrig::push({keyrig::kDown});
    keyrig::then([name] {
        screenlog::shot(name);
        keyrig::push({keyrig::kEsc});
    });
    news::showInfoScreen(GetParam());
    dosfs::unmapDrive('P');
}

// The names returned here become part of the test names, where googletest takes only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothLayouts, InfoScreen,
                         ::testing::Values(GraphicsVariant::CgaHercules, GraphicsVariant::EgaVga),
                         [](const auto& info) {
                             return info.param == GraphicsVariant::EgaVga ? "EgaVga" : "Cga";
                         });

}  // namespace
