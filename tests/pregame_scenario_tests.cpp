// The pre-game in the real program: main menu key "1", player data entry, the entry test with its
// countdown, TESTAUSW, and the game files it leaves, in both layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "gamedata/gamedata.h"
#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void writeFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A hard-disk installation on drive C.
std::string gameDrive() {
    return scenario::makeDriveDir(true);
}

struct Layout {
    const char* name;
    const char* card;
    int dialogInk;
    int questionInk;
    int countdownInk;
    int promptInk;
    int promptErase;
    int resultInk;
    uint32_t startBeepMs;
};
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.name;
}
const Layout kVga = {"Vga", "VGA", 14, 1, 8, 1, 15, 9, 40};
const Layout kCga = {"Cga", "CGA", 0, 0, 0, 0, 1, 0, 50};

// The text log line of a graphic text at (x, y) in a colour: "<ms> gfx page=P x=.. |text|".
std::vector<std::string> drawnLines(const scenario::Result& r, int x, int y, int colour,
                                    const std::string& text) {
    return scenario::grepLines(r.textlog, " x=" + std::to_string(x) + " y=" + std::to_string(y) +
                                              " colour=" + std::to_string(colour) + " font=0 |" +
                                              text + "|");
}
bool drawn(const scenario::Result& r, int x, int y, int colour, const std::string& text) {
    return !drawnLines(r, x, y, colour, text).empty();
}
bool shown(const scenario::Result& r, const std::string& text) {
    return !scenario::grepLines(r.textlog, "|" + text + "|").empty();
}
// The scripts end with the Return that leaves TESTAUSW: the game then goes on into the round
// loop, which waits for the first turn's key with the script used up. The game files are still
// those the entry test wrote.
void expectGameStarted(const scenario::Result& r) {
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("exhausted"), std::string::npos) << r.err;
}

uint32_t timeOf(const std::string& line) {
    return static_cast<uint32_t>(std::stoul(line));
}

// The player records of SPIELER.DAT.
std::vector<PlayerRecord> playersIn(const std::string& dir) {
    Bytes bytes = readFile(fs::path(dir) / "SPIELER.DAT");
    std::vector<PlayerRecord> players;
    for (size_t at = 0; at + gamedata::playerRecordSize <= bytes.size();
         at += gamedata::playerRecordSize) {
        players.push_back(gamedata::decodePlayer(&bytes[at]));
    }
    return players;
}

// What the entry test leaves in one player record, read from the record's own bytes.
void expectTestResult(const Bytes& file, int player, uint8_t score, double cash) {
    const size_t at = static_cast<size_t>(player - 1) * gamedata::playerRecordSize;
    ASSERT_GE(file.size(), at + gamedata::playerRecordSize);
    EXPECT_EQ(gamedata::real48ToDouble(&file[at + 11]), cash) << "cash of " << player;
    EXPECT_EQ(gamedata::real48ToDouble(&file[at + 17]), cash) << "startCapital of " << player;
    EXPECT_EQ(file[at + 100], score) << "testScore of " << player;
    EXPECT_EQ(file[at + 1451], 0) << "outOfPlay of " << player;
}

// The right boxes of the ten shipped questions, in file order.
const char* const kRightBoxes[] = {"13", "12", "24", "13", "2", "14", "24", "13", "124", "3"};

std::string typeBoxes(const std::string& digits) {
    std::string keys;
    for (char d : digits) {
        keys += std::string(" \"") + d + "\"";
    }
    return keys;
}

class NewGame : public ::testing::TestWithParam<Layout> {};

// Two players: Anna takes the test and marks exactly the right boxes (19 points); Bernhard
// takes it and marks nothing on VGA (0 points), declines on CGA (1 point). The first question's
// countdown runs out; the others are ended by a key.
TEST_P(NewGame, EntryAndTestWriteTheStartingCash) {
    const Layout& l = GetParam();
    const bool vga = std::string(l.card) == "VGA";
    std::string dir = gameDrive();
    std::string logDir = scenario::makeDriveDir(false);
    std::string soundLog = logDir + "/sound.txt";

    std::string keys = "\"1\"\n";
    keys += "\"5\" Enter \"x\" Enter \"2\" Enter\n";  // two refused counts, then 2
    keys += "\"Anna\" Enter \"Bernhard\" Enter\n";
    keys += "\"00\" Enter \"12\" shot:playdata Enter\n";
    keys += std::string("shot:ask \"j\" ") + (vga ? "\"J\"" : "\"n\"") + "\n";
    for (int q = 0; q < 10; ++q) {
        if (q == 0) {
            keys += "wait:5000 shot:question wait:16000";
        } else {
            keys += "\"4\"";  // ends the countdown and is discarded, not a marked box
        }
        keys += typeBoxes(kRightBoxes[q]);
        keys += q == 0 ? " shot:answers Enter" : " Enter";
        keys += vga ? " Enter\n" : "\n";  // Bernhard marks nothing
    }
    keys += "shot:result Enter\n";

    scenario::Result r = scenario::runGame(dir, {"--soundlog", soundLog, "HD", "C", l.card}, keys);
    expectGameStarted(r);

    // PLAYDATA: the names below the fields in colour 0.
    EXPECT_TRUE(drawn(r, 107, 121, 0, "Anna")) << r.textlog;
    EXPECT_TRUE(drawn(r, 226, 121, 0, "Bernhard")) << r.textlog;
    // The J/N question for each player, the name centred on x = 315.
    EXPECT_TRUE(drawn(r, 299, 80, l.dialogInk, "Anna"));
    EXPECT_TRUE(drawn(r, 283, 80, l.dialogInk, "Bernhard"));
    EXPECT_TRUE(drawn(r, 166, 100, l.dialogInk, "Möchten Sie den Eingangstest machen ?"));
    EXPECT_TRUE(drawn(r, 299, 115, l.dialogInk, "(J/N)"));

    // The first countdown: 20 down to 0, one value a second, the last 20 s after the first.
    std::vector<uint32_t> times;
    for (int left = 20; left >= 0; --left) {
        std::vector<std::string> lines =
            drawnLines(r, 112, 185, l.countdownInk, gamedata::formatInt(left, 2));
        ASSERT_FALSE(lines.empty()) << left << "\n" << r.textlog;
        times.push_back(timeOf(lines.front()));
    }
    for (size_t k = 1; k < times.size(); ++k) {
        EXPECT_EQ(times[k] - times[k - 1], 1000u) << k;
    }
    EXPECT_FALSE(shown(r, "-1"));
    // Every question starts at 20; from the second on a key ends the countdown at once.
    EXPECT_EQ(drawnLines(r, 112, 185, l.countdownInk, "20").size(), 10u);
    EXPECT_EQ(drawnLines(r, 112, 185, l.countdownInk, "19").size(), 1u);
    // The answer phase: prompt, the answering players, the prompt erased after each question.
    EXPECT_TRUE(drawn(r, 150, 100, l.promptInk, "Geben Sie jetzt Ihre Antwort(en) ein !"));
    EXPECT_TRUE(drawn(r, 150, 100, l.promptErase, "Geben Sie jetzt Ihre Antwort(en) ein !"));
    EXPECT_TRUE(drawn(r, 112, 176, l.promptInk, "Anna"));
    EXPECT_EQ(drawn(r, 112, 176, l.promptInk, "Bernhard"), vga);
    // TESTAUSW: Anna under 50,000, Bernhard under 5,000.
    EXPECT_TRUE(drawn(r, 77, 156, l.resultInk, " Anna")) << r.textlog;
    EXPECT_TRUE(drawn(r, 462, 156, l.resultInk, " Bernhard")) << r.textlog;

    // The tones: the question's start beep, the end of the countdown, marking and unmarking.
    std::string sounds;
    {
        std::ifstream in(soundLog);
        std::stringstream s;
        s << in.rdbuf();
        sounds = s.str();
    }
    for (const std::string& tone :
         {" 1300 " + std::to_string(l.startBeepMs), std::string(" 2100 10"),
          std::string(" 2750 20"), std::string(" 4200 15"), std::string(" 3100 10")}) {
        EXPECT_FALSE(scenario::grepLines(sounds, tone).empty()) << tone << "\n" << sounds;
    }

    Bytes control = readFile(fs::path(dir) / "STEUERNG.DAT");
    ASSERT_EQ(control.size(), 40u);
    EXPECT_EQ(control[0], 2);
    EXPECT_EQ(control[1], 12);
    EXPECT_EQ(control[2], 0);
    EXPECT_EQ(control[3], 0);
    Bytes players = readFile(fs::path(dir) / "SPIELER.DAT");
    ASSERT_EQ(players.size(), 2u * gamedata::playerRecordSize);
    expectTestResult(players, 1, 19, 50000.0);
    expectTestResult(players, 2, vga ? 0 : 1, 5000.0);
    std::vector<PlayerRecord> records = playersIn(dir);
    EXPECT_EQ(records[0].name, "Anna");
    EXPECT_EQ(records[1].name, "Bernhard");
    EXPECT_EQ(readFile(fs::path(dir) / "AKTIEN-1.DAT"), readFile(fs::path(dir) / "AKTIERUN.DAT"));
}

// Nobody takes the test: no question, everybody gets 5,000 and stands in the rightmost column.
TEST_P(NewGame, NobodyTakesTheTest) {
    const Layout& l = GetParam();
    std::string dir = gameDrive();
    scenario::Result r = scenario::runGame(
        dir, {"HD", "C", l.card},
        "\"1\" \"2\" Enter \"Anna\" Enter \"Bernhard\" Enter \"5\" Enter \"n\" \"N\" Enter");
    expectGameStarted(r);
    EXPECT_FALSE(shown(r, " 0"));  // no countdown
    EXPECT_FALSE(shown(r, "Geben Sie jetzt Ihre Antwort(en) ein !"));
    EXPECT_TRUE(drawn(r, 462, 156, l.resultInk, " Anna"));
    EXPECT_TRUE(drawn(r, 462, 167, l.resultInk, " Bernhard"));
    Bytes players = readFile(fs::path(dir) / "SPIELER.DAT");
    expectTestResult(players, 1, 1, 5000.0);
    expectTestResult(players, 2, 1, 5000.0);
}

// A resumed game in which player 2 was eliminated: only that player is asked, gets new money by
// the points and plays again; player 1's record stays byte for byte.
TEST_P(NewGame, ResumedGameTestsTheEliminatedPlayer) {
    const Layout& l = GetParam();
    std::string dir = gameDrive();
    PlayerRecord anna = gamedata::newPlayerRecord("Anna");
    anna.cash = 12345.5;
    anna.startCapital = 30000.0;
    anna.testScore = 18;
    anna.outOfPlay = 0;
    anna.holdings[3].quantity = 40;
    PlayerRecord bernd = gamedata::newPlayerRecord("Bernd");
    bernd.cash = 300.0;
    bernd.startCapital = 20000.0;
    bernd.testScore = 16;
    bernd.outOfPlay = 1;
    Bytes players(2 * gamedata::playerRecordSize);
    gamedata::encodePlayer(anna, &players[0]);
    gamedata::encodePlayer(bernd, &players[gamedata::playerRecordSize]);
    writeFile(fs::path(dir) / "SPIELER.DAT", players);
    GameControl control;
    control.playerCount = 2;
    control.roundCount = 10;
    control.currentRound = 5;
    control.lastPlayer = 1;
    Bytes controlBytes(gamedata::gameControlSize);
    gamedata::encodeControl(control, controlBytes.data());
    writeFile(fs::path(dir) / "STEUERNG.DAT", controlBytes);
    fs::copy_file(fs::path(dir) / "AKTIERUN.DAT", fs::path(dir) / "AKTIEN-1.DAT");

    scenario::Result r =
        scenario::runGame(dir, {"HD", "C", l.card}, "\"1\" \"J\" shot:ask \"n\" shot:result Enter");
    expectGameStarted(r);
    EXPECT_FALSE(drawn(r, 299, 80, l.dialogInk, "Anna"));
    EXPECT_TRUE(drawn(r, 295, 80, l.dialogInk, "Bernd"));
    EXPECT_TRUE(drawn(r, 462, 156, l.resultInk, " Bernd"));
    Bytes after = readFile(fs::path(dir) / "SPIELER.DAT");
    ASSERT_EQ(after.size(), players.size());
    EXPECT_TRUE(
        std::equal(after.begin(), after.begin() + gamedata::playerRecordSize, players.begin()));
    expectTestResult(after, 2, 1, 5000.0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, NewGame, ::testing::Values(kVga, kCga),
                         [](const ::testing::TestParamInfo<Layout>& info) {
                             return std::string(info.param.name);
                         });

// FRAGEN.DAT made by hand: one 1526-byte record per question with the right boxes, one line.
Bytes questionFile(int count, const std::string& right) {
    Bytes file;
    for (int q = 1; q <= count; ++q) {
        Bytes rec(1526, 0);
        rec[0] = static_cast<uint8_t>(right.size());
        std::copy(right.begin(), right.end(), rec.begin() + 1);
        std::string line = "Frage " + std::to_string(q);
        rec[5] = static_cast<uint8_t>(line.size());
        std::copy(line.begin(), line.end(), rec.begin() + 6);
        rec[1525] = 1;
        file.insert(file.end(), rec.begin(), rec.end());
    }
    return file;
}

// Questions with four right boxes each: more points than the tiers know. Twenty or more is the
// top tier's money, not none; only the first ten questions are asked.
TEST(EntryTestScenario, TwentyPointsOrMoreGetTheTopTier) {
    for (const Layout& l : {kVga, kCga}) {
        std::string dir = gameDrive();
        writeFile(fs::path(dir) / "FRAGEN.DAT", questionFile(12, "1234"));
        std::string keys = "\"1\" \"1\" Enter \"Zoe\" Enter \"3\" Enter \"J\"\n";
        for (int q = 0; q < 10; ++q) {
            keys += "\"x\" \"1\" \"2\" \"3\" \"4\" Enter\n";
        }
        keys += "shot:result Enter";
        scenario::Result r = scenario::runGame(dir, {"HD", "C", l.card}, keys);
        expectGameStarted(r);
        EXPECT_TRUE(drawn(r, 32, 38, l.questionInk, "Frage 10")) << l.name;
        EXPECT_FALSE(shown(r, "Frage 11")) << l.name;
        EXPECT_TRUE(drawn(r, 77, 156, l.resultInk, " Zoe")) << l.name << r.textlog;
        expectTestResult(readFile(fs::path(dir) / "SPIELER.DAT"), 1, 40, 50000.0);
    }
}

// Without FRAGEN.DAT the test says so and goes on to the result: 0 points, 5,000.
TEST(EntryTestScenario, MissingQuestionsAreReported) {
    std::string dir = gameDrive();
    fs::remove(fs::path(dir) / "FRAGEN.DAT");
    scenario::Result r = scenario::runGame(
        dir, {"HD", "C", "VGA"},
        "\"1\" \"1\" Enter \"Zoe\" Enter \"3\" Enter \"J\" shot:missing \"x\" Enter Enter");
    expectGameStarted(r);
    EXPECT_TRUE(drawn(r, 32, 38, 1, "Die Fragen (FRAGEN.DAT) fehlen: der Test entfällt."))
        << r.textlog;
    EXPECT_TRUE(drawn(r, 462, 156, 9, " Zoe"));
    expectTestResult(readFile(fs::path(dir) / "SPIELER.DAT"), 1, 0, 5000.0);
}

}  // namespace
