// Pre-game pieces in the program's own process: the field rules of PLAYDATA, the line editor, the
// answer boxes, the scoring and the capital tiers.
#include <gtest/gtest.h>

#include "gamedata/gamedata.h"
#include "platform/dosfs.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "pregame/internal.h"
#include "pregame/pregame.h"
#include "tests/support/glyphs.h"
#include "tests/support/keyrig.h"
#include "tests/support/tempdrive.h"

// Test names and failures show the layout's name.
void PrintTo(GraphicsVariant v, std::ostream* os) {
    *os << (v == GraphicsVariant::EgaVga ? "EgaVga" : "Cga");
}

namespace {

using keyrig::ch;
using keyrig::kBackspace;
using keyrig::kEnter;
using Tone = std::pair<uint32_t, uint32_t>;

// A main-row digit key with its own scan code ("1" is scan 2), or another character on it.
keyboard::Key digitKey(int n, char c = 0) {
    return keyboard::Key{static_cast<uint8_t>(c != 0 ? c : '0' + n),
                         static_cast<uint8_t>(keyboard::Scan1 + n - 1)};
}

// Each key arrives at its own key wait, as typed: the code under test may empty the buffer
// between two keys.
void typeKeys(const std::vector<keyboard::Key>& keys) {
    for (keyboard::Key k : keys) {
        keyrig::then([k] { keyrig::push({k}); });
    }
}

std::vector<keyboard::Key> text(const std::string& s) {
    std::vector<keyboard::Key> keys;
    for (char c : s) {
        keys.push_back(ch(c));
    }
    return keys;
}

std::vector<keyboard::Key> operator+(std::vector<keyboard::Key> a,
                                     const std::vector<keyboard::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Pregame : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    void SetUp() override {
        keyrig::start();
        gameState = GameState{};
        gameState.programDrive = "C:";
        gameState.soundOn = true;
        if (ega()) {
            gameState.cardCode = 3;
            graph::initGraph(graph::EgaVgaCard, 0);
        } else {
            gameState.cardCode = 1;
            graph::initGraph(graph::CgaCard, 4);
        }
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    bool ega() const { return GetParam() == GraphicsVariant::EgaVga; }
    int page() const { return graph::getActivePage(); }
    // The field colour of the pictures under the typed text.
    void fillBackground() const {
        graph::setFillStyle(graph::SolidFill, ega() ? 15 : 1);
        graph::bar(0, 0, 639, 199);
    }
};

// ---- Scoring and tiers ----

struct ScoreCase {
    uint8_t before;
    const char* selection;
    const char* correct;
    uint8_t after;
};

TEST(PregameScoring, BoxesCountInBoxOrderAndNeverBelowZero) {
    const ScoreCase cases[] = {
        {0, "13", "13", 2},      // both right boxes
        {0, "1", "13", 1},       // a right box left unmarked costs nothing
        {0, "1234", "2", 0},     // wrong at 0 stays 0, +1 for box 2, then back to 0
        {5, "1234", "2", 3},     // one right, three wrong
        {0, "", "13", 0},        // nothing marked
        {3, "24", "13", 1},      // two wrong
        {0, "41", "1", 1},       // wrong first (stays 0), then right
        {0, "14", "1", 0},       // right first, then wrong takes it back
        {18, "124", "124", 21},  // beyond the top tier's 19
        {0, " 2 4", "24", 2},    // blanks of the selection are skipped
    };
    for (const ScoreCase& c : cases) {
        EXPECT_EQ(pregame::scoreSelection(c.before, c.selection, c.correct), c.after)
            << c.selection << " against " << c.correct << " from " << int(c.before);
    }
}

TEST(PregameScoring, TiersByScoreWithEveryScoreFromNineteenUpOnTop) {
    struct TierCase {
        int score;
        double cash;
        int column;
    };
    const TierCase cases[] = {
        {0, 5000, 462},   {1, 5000, 462},   {12, 5000, 462},  {13, 10000, 365},
        {14, 10000, 365}, {15, 15000, 269}, {17, 15000, 269}, {18, 30000, 173},
        {19, 50000, 77},  {20, 50000, 77},  {40, 50000, 77},  {127, 50000, 77},
    };
    for (const TierCase& c : cases) {
        int t = pregame::capitalTierOf(static_cast<int8_t>(c.score));
        ASSERT_GE(t, 0) << c.score;
        EXPECT_EQ(pregame::capitalTiers[t].cash, c.cash) << c.score;
        EXPECT_EQ(pregame::capitalTiers[t].column, c.column) << c.score;
    }
    // The score byte reads as signed: 200 is negative and matches no tier.
    EXPECT_EQ(pregame::capitalTierOf(static_cast<int8_t>(200)), -1);
}

// ---- Field rules ----

TEST(PregameFields, PlayerCountOneToFourOnly) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"4", 4}, {"0", 0}, {"5", 0}, {"9", 0},  {"x", 0},
        {"", 0},  {" ", 0}, {"-", 0}, {"+", 0}, {"+2", 2}, {"-1", 0},
    };
    for (const auto& [typed, count] : cases) {
        EXPECT_EQ(pregame::playerCountFromText(typed), count) << "|" << typed << "|";
    }
}

TEST(PregameFields, RoundsAreTheLowByteOfTheInteger) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},  {"1", 1}, {"99", 99}, {"0", 0},  {"00", 0}, {"-5", 251},
        {"-1", 255}, {"", 0},  {"1a", 0},  {" 7", 7}, {"+9", 9}, {"-0", 0},
    };
    for (const auto& [typed, rounds] : cases) {
        EXPECT_EQ(pregame::roundCountFromText(typed), rounds) << "|" << typed << "|";
    }
}

// ---- The line editor ----

TEST_P(Pregame, LineEditorTakesPrintableKeysUpToTheField) {
    const int textColour = ega() ? 4 : 0;
    fillBackground();
    pregame::InputField field{225, 101, 10, "old"};
    // Umlaut, arrow, Esc and F1 are ignored; twelve letters fill ten places; two Backspaces.
    typeKeys(std::vector<keyboard::Key>{{132, 40}, keyrig::kUp, keyrig::kEsc, keyrig::kF1} +
             text("ABCDEFGHIJKL") + std::vector<keyboard::Key>{kBackspace, kBackspace} +
             text("yz") + std::vector<keyboard::Key>{kEnter});
    pregame::readGraphicText(GetParam(), field);
    EXPECT_EQ(field.text, "ABCDEFGHyz");
    int colour = -1;
    EXPECT_EQ(glyphs::readText(page(), 233, 101, 10), "ABCDEFGHyz");
    glyphs::readCell(page(), 233, 101, &colour);
    EXPECT_EQ(colour, textColour);
    // The cursor after the last character was erased by Return.
    EXPECT_EQ(glyphs::readText(page(), 225 + 8 * 11, 101, 1), " ");
}

TEST_P(Pregame, LineEditorBackspaceOnAnEmptyFieldDoesNothing) {
    fillBackground();
    pregame::InputField field{100, 101, 1, ""};
    typeKeys({kBackspace, kBackspace, ch('7'), ch('8'), kEnter});
    pregame::readGraphicText(GetParam(), field);
    EXPECT_EQ(field.text, "7");
    EXPECT_EQ(glyphs::readText(page(), 108, 101, 1), "7");
}

// ---- The PLAYDATA screen ----

// AKTIERUN.DAT with 50 shares "Aktie k" at 100 + k DM.
void writeStartShares(const tempdrive::TempDrive& drive) {
    std::vector<uint8_t> bytes(shareCount * gamedata::shareRecordSize);
    for (int k = 1; k <= shareCount; ++k) {
        ShareRecord s{"Aktie " + std::to_string(k), static_cast<int16_t>(100 + k)};
        gamedata::encodeShare(s, &bytes[static_cast<size_t>(k - 1) * gamedata::shareRecordSize]);
    }
    drive.writeBytes("AKTIERUN.DAT", bytes);
}

TEST_P(Pregame, PlayerDataAsksAgainUntilTheFieldsAreValid) {
    tempdrive::TempDrive drive;
    writeStartShares(drive);
    // Players: "0", "5", a letter and an empty entry are refused. Names: twelve characters
    // (the field takes ten), an empty one, a short one. Rounds: "0", "00", then "-5".
    typeKeys(text("0") + std::vector<keyboard::Key>{kEnter} + text("5") +
             std::vector<keyboard::Key>{kEnter} + text("x") + std::vector<keyboard::Key>{kEnter} +
             std::vector<keyboard::Key>{kEnter} + text("3") + std::vector<keyboard::Key>{kEnter} +
             text("Maximilians12") + std::vector<keyboard::Key>{kEnter, kEnter} + text("Eva") +
             std::vector<keyboard::Key>{kEnter} + text("0") + std::vector<keyboard::Key>{kEnter} +
             text("00") + std::vector<keyboard::Key>{kEnter} + text("-5") +
             std::vector<keyboard::Key>{kEnter});
    pregame::enterPlayerData(GetParam());

    EXPECT_EQ(gameState.playerCount, 3);
    EXPECT_EQ(gameState.roundCount, 251);
    EXPECT_EQ(gameState.players[1].name, "Maximilian");
    EXPECT_EQ(gameState.players[2].name, "");
    EXPECT_EQ(gameState.players[3].name, "Eva");

    std::vector<uint8_t> control = drive.readBytes("STEUERNG.DAT");
    ASSERT_EQ(control.size(), 40u);
    EXPECT_EQ(control[0], 3);
    EXPECT_EQ(control[1], 251);
    std::vector<uint8_t> players = drive.readBytes("SPIELER.DAT");
    ASSERT_EQ(players.size(), 3u * gamedata::playerRecordSize);
    EXPECT_EQ(players[0], 10);
    EXPECT_EQ(std::string(players.begin() + 1, players.begin() + 11), "Maximilian");
    for (int i = 0; i < 3; ++i) {
        const uint8_t* rec = &players[static_cast<size_t>(i) * gamedata::playerRecordSize];
        EXPECT_EQ(rec[1451], 1) << i;  // outOfPlay until the entry test
        EXPECT_EQ(rec[100], 0) << i;   // testScore
    }
    std::vector<uint8_t> shares = drive.readBytes("AKTIEN-1.DAT");
    ASSERT_EQ(shares.size(), 50u * gamedata::shareRecordSize);
    EXPECT_EQ(gamedata::decodeShare(&shares[49 * gamedata::shareRecordSize]).price, 150);
}

// ---- Answer boxes ----

TEST_P(Pregame, AnswerKeysToggleTheBoxesWithTheirBeeps) {
    const int marked = ega() ? 4 : 0;
    const int unmarked = ega() ? 15 : 1;
    graph::setFillStyle(graph::SolidFill, unmarked);
    graph::bar(0, 0, 639, 199);
    graph::setColor(7);
    // 1 and 3 marked, 1 again unmarks it; shifted "1" ("!"), a letter and a keypad 2 do nothing.
    typeKeys({digitKey(1),
              digitKey(3),
              digitKey(1),
              digitKey(1, '!'),
              ch('a'),
              {'2', 80},
              digitKey(4),
              kEnter});
    pregame::enterAnswers(GetParam());
    EXPECT_EQ(pregame::answerSelection, "  34");
    EXPECT_EQ(graph::getColor(), 7);  // the drawing colour is kept
    const int boxX[] = {381, 436, 491, 546};
    const int expect[] = {unmarked, unmarked, marked, marked};
    for (int n = 0; n < 4; ++n) {
        // The three rings of the frame; the inside stays as it was.
        for (int ring = 0; ring < 3; ++ring) {
            EXPECT_EQ(graph::getPixel(boxX[n] + ring, 175 + ring), expect[n]) << n << ring;
            EXPECT_EQ(graph::getPixel(boxX[n] + 35 - ring, 192 - ring), expect[n]) << n << ring;
        }
        EXPECT_EQ(graph::getPixel(boxX[n] + 3, 178), unmarked);
    }
    EXPECT_EQ(keyrig::rig.tones,
              (std::vector<Tone>{{4200, 15}, {4200, 15}, {3100, 10}, {4200, 15}}));

    // Scoring takes the marked boxes against the question's right ones.
    pregame::correctAnswers = "24";
    gameState.players[2].testScore = 4;
    pregame::scoreAnswers(2);
    EXPECT_EQ(gameState.players[2].testScore, 4);  // 3 wrong, 4 right
}

// ---- TESTAUSW ----

TEST_P(Pregame, StartCapitalByTierListedInColumns) {
    const int ink = ega() ? 9 : 0;
    if (!ega()) {
        // The CGA names are bit 0 on a bit-1 field (the picture is missing here).
        graph::setFillStyle(graph::SolidFill, 1);
    }
    gameState.playerCount = 4;
    const uint8_t scores[] = {0, 20, 13, 1, 19};
    const char* names[] = {"", "Anna", "Bernd", "Cora", "Dirk"};
    for (int i = 1; i <= 4; ++i) {
        gameState.players[i].name = names[i];
        gameState.players[i].testScore = scores[i];
        gameState.players[i].outOfPlay = 1;
        gameState.players[i].cash = 0;
    }
    // Dirk plays already: neither his money nor his flag is touched.
    gameState.players[4].outOfPlay = 0;
    gameState.players[4].cash = 777.0;
    gameState.players[4].startCapital = 5000.0;
    typeKeys({ch('x'), kEnter});
    pregame::assignStartCapital(GetParam());

    const double cash[] = {0, 50000, 10000, 5000, 777};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(gameState.players[i].cash, cash[i]) << i;
        EXPECT_EQ(gameState.players[i].outOfPlay, 0) << i;
    }
    EXPECT_EQ(gameState.players[1].startCapital, 50000.0);
    EXPECT_EQ(gameState.players[4].startCapital, 5000.0);
    if (!ega()) {
        return;  // a missing CGA picture leaves no field to read the bit-0 names on
    }
    // " " + name at the tier's column, y 156.
    EXPECT_EQ(glyphs::readText(page(), 77, 156, 5), " Anna");
    EXPECT_EQ(glyphs::readText(page(), 365, 156, 6), " Bernd");
    EXPECT_EQ(glyphs::readText(page(), 462, 156, 5), " Cora");
    int colour = -1;
    glyphs::readCell(page(), 85, 156, &colour);
    EXPECT_EQ(colour, ink);
    EXPECT_EQ(glyphs::readText(page(), 0, 156, 80).find("Dirk"), std::string::npos);
}

TEST_P(Pregame, ColumnsGrowByElevenPerName) {
    gameState.playerCount = 3;
    for (int i = 1; i <= 3; ++i) {
        gameState.players[i].name = std::string("P") + char('0' + i);
        gameState.players[i].outOfPlay = 1;
        gameState.players[i].testScore = 1;
    }
    typeKeys({kEnter});
    pregame::assignStartCapital(GetParam());
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(gameState.players[i].cash, 5000.0);
    }
    if (ega()) {
        EXPECT_EQ(glyphs::readText(page(), 462, 156, 3), " P1");
        EXPECT_EQ(glyphs::readText(page(), 462, 167, 3), " P2");
        EXPECT_EQ(glyphs::readText(page(), 462, 178, 3), " P3");
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, Pregame,
                         ::testing::Values(GraphicsVariant::EgaVga, GraphicsVariant::CgaHercules),
                         [](const ::testing::TestParamInfo<GraphicsVariant>& info) {
                             return std::string(info.param == GraphicsVariant::EgaVga ? "EgaVga"
                                                                                      : "Cga");
                         });

}  // namespace
