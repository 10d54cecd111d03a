// The resume dialogue of both layouts, run in the real program headless on prepared control
// files: which question comes, in which colour and place, and what happens to the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// STEUERNG.DAT written by hand: the counters, then the new-game prices as 6-byte reals
// (400.0, 1.7, 100.0, 5230.0, 50.0, 14280.0).
Bytes controlBytes(uint8_t players, uint8_t rounds, uint8_t currentRound, uint8_t lastPlayer) {
    Bytes b = {players, rounds, currentRound, lastPlayer, 0x89, 0x00,
               0x00,    0x00,   0x00,         0x48,                     // 400.0
               0x81,    0x9A,   0x99,         0x99,       0x99, 0x59,   // 1.7
               0x87,    0x00,   0x00,         0x00,       0x00, 0x48,   // 100.0
               0x8D,    0x00,   0x00,         0x00,       0x70, 0x23,   // 5230.0
               0x86,    0x00,   0x00,         0x00,       0x00, 0x48,   // 50.0
               0x8E,    0x00,   0x00,         0x00,       0x20, 0x5F};  // 14280.0
    return b;
}

void writeFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A hard-disk installation on drive C; the news text is all the start needs besides pictures.
std::string gameDrive() {
    std::string dir = scenario::makeDriveDir(true);
    if (!fs::exists(fs::path(dir) / "MELDUNG.TXT")) {
        writeFile(fs::path(dir) / "MELDUNG.TXT", Bytes{'x'});
    }
    return dir;
}

// Text log lines of graphic texts: "gfx page=P x=X y=Y colour=C font=F |text|".
bool drawn(const scenario::Result& r, int x, int y, int colour, const std::string& text) {
    std::string needle = "x=" + std::to_string(x) + " y=" + std::to_string(y) +
                         " colour=" + std::to_string(colour) + " font=0 |" + text + "|";
    return !scenario::grepLines(r.textlog, needle).empty();
}

bool shown(const scenario::Result& r, const std::string& text) {
    return !scenario::grepLines(r.textlog, "|" + text + "|").empty();
}

const char* const kQuestion = "Begonnenes Spiel fortsetzen ? (J/N)";
const char* const kFinished = "Das letzte Spiel ist beendet.";
const char* const kNewGame = "Möchten Sie ein neues Spiel beginnen (J/N)";
const char* const kUnknownError = "Unbekannte Fehlernummer";

struct Case {
    const char* name;
    const char* card;
    bool withControl;
    Bytes control;
    const char* keys;
    bool asksFinished;  // the second question comes
    bool loadsPlayers;  // the unfinished game is resumed: SPIELER.DAT is missing, so it ends
    bool controlKept;   // STEUERNG.DAT still there afterwards
};

// Test names show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class Resume : public ::testing::TestWithParam<Case> {};

TEST_P(Resume, Dialogue) {
    const Case& c = GetParam();
    std::string dir = gameDrive();
    fs::path control = fs::path(dir) / "STEUERNG.DAT";
    if (c.withControl) {
        writeFile(control, c.control);
    }
    scenario::Result r = scenario::runGame(dir, {"HD", "C", c.card}, c.keys);
    const bool ega = std::string(c.card) == "VGA";
    const int colour = ega ? 4 : 1;
    // Hercules draws through a viewport 48 pixels to the right (the log has screen places).
    const int dx = std::string(c.card) == "HGC" ? 48 : 0;

    EXPECT_EQ(shown(r, kQuestion), c.withControl) << r.textlog;
    if (c.withControl) {
        EXPECT_TRUE(drawn(r, 180 + dx, 15, colour, kQuestion)) << r.textlog;
        EXPECT_TRUE(drawn(r, 204 + dx, 3, colour, "S Y S T E M  -  M E S S A G E")) << r.textlog;
    }
    EXPECT_EQ(shown(r, kFinished), c.asksFinished) << r.textlog;
    if (c.asksFinished) {
        EXPECT_TRUE(drawn(r, 204 + dx, 15, colour, kFinished)) << r.textlog;
        EXPECT_TRUE(drawn(r, 152 + dx, 25, colour, kNewGame)) << r.textlog;
    }
    if (c.loadsPlayers) {
        EXPECT_NE(r.out.find(kUnknownError), std::string::npos) << r.out << r.err;
        EXPECT_EQ(r.exitCode, 0);
    } else {
        EXPECT_EQ(r.out.find(kUnknownError), std::string::npos) << r.out << r.err;
    }
    EXPECT_EQ(fs::exists(control), c.controlKept);
    if (c.controlKept) {
        EXPECT_EQ(readFile(control), c.control);
    }
}

// Counters: players, rounds, current round, last player.
const Case kCases[] = {
    // EGA/VGA: unfinished below round 100; "J" resumes (loads the players). Other keys are
    // ignored and the answer is read without case.
    {"VgaUnfinishedResumes", "VGA", true, controlBytes(2, 10, 5, 1), "\"1\" \"x\" \"j\" Esc", false,
     true, true},
    // A game ended normally (round 101): the second question; "N" keeps it and goes back.
    {"VgaFinishedDeclined", "VGA", true, controlBytes(2, 10, 101, 2), "\"1\" \"J\" \"N\" Esc", true,
     false, true},
    // "J" at the second question deletes the control file and starts a new game.
    {"VgaFinishedNewGame", "VGA", true, controlBytes(2, 10, 101, 2), "\"1\" \"J\" \"J\" Esc", true,
     false, false},
    // "N" at the first question deletes the control file as well.
    {"VgaDeclinedFirst", "VGA", true, controlBytes(2, 10, 5, 1), "\"1\" \"n\" Esc", false, false,
     false},
    // Without a control file there is no question.
    {"VgaNoSavedGame", "VGA", false, {}, "\"1\" Esc", false, false, false},
    // The round-100 rule does not care about the game's length: 101 of 120 rounds is finished.
    {"VgaRound101OfLongGameIsFinished", "VGA", true, controlBytes(2, 120, 101, 2),
     "\"1\" \"J\" \"N\" Esc", true, false, true},
    // The boundary of the round-100 rule: 99 is unfinished, 100 finished.
    {"VgaRound99Resumes", "VGA", true, controlBytes(2, 120, 99, 1), "\"1\" \"J\" Esc", false, true,
     true},
    {"VgaRound100IsFinished", "VGA", true, controlBytes(2, 120, 100, 1), "\"1\" \"J\" \"N\" Esc",
     true, false, true},
    // A damaged control file (no players) ends with the fatal read error when it is loaded.
    {"VgaControlWithoutPlayersIsDamaged", "VGA", true, controlBytes(0, 10, 5, 0), "\"1\" \"J\" Esc",
     false, true, true},
    // CGA/Hercules compares with the game's length: the same file is unfinished there.
    {"CgaRound101OfLongGameResumes", "CGA", true, controlBytes(2, 120, 101, 2), "\"1\" \"J\" Esc",
     false, true, true},
    // CGA/Hercules: last round reached and the last player done: finished.
    {"CgaFinishedDeclined", "CGA", true, controlBytes(2, 10, 10, 2), "\"1\" \"J\" \"N\" Esc", true,
     false, true},
    // CGA/Hercules: last round, but a player still to come: unfinished.
    {"CgaPlayerStillToComeResumes", "CGA", true, controlBytes(2, 10, 10, 1), "\"1\" \"J\" Esc",
     false, true, true},
    {"CgaFinishedNewGame", "CGA", true, controlBytes(3, 10, 101, 3), "\"1\" \"J\" \"J\" Esc", true,
     false, false},
    // The normal end marks round 101 and leaves lastPlayer as it was (0 after a game played
    // through, the player of the last save after a resumption): finished on CGA/Hercules too,
    // for any game of at most 100 rounds.
    {"CgaNormalEndIsFinished", "CGA", true, controlBytes(2, 10, 101, 0), "\"1\" \"J\" \"N\" Esc",
     true, false, true},
    {"HgcNormalEndIsFinished", "HGC", true, controlBytes(3, 100, 101, 1), "\"1\" \"J\" \"N\" Esc",
     true, false, true},
    {"CgaNormalEndNewGame", "CGA", true, controlBytes(4, 0, 101, 2), "\"1\" \"J\" \"J\" Esc", true,
     false, false},
};

INSTANTIATE_TEST_SUITE_P(Variants, Resume, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// A game of two players and round 0 only, played through to its normal end in the real
// program, then started again: every layout offers it as finished ("J" brings the second
// question in its strip, "N" goes back) and no player gets a further turn; the files stay as
// the end saved them.
class ResumeAfterTheEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(ResumeAfterTheEnd, TheGameIsFinished) {
    const std::string card = GetParam();
    const std::string dir = scenario::gameDrive({{{"Anna", 20000}, {"Bernd", 20000}}, 0});
    const std::string turn = "F9 wait:300 Enter wait:300 Enter wait:300 Enter wait:300 Enter\n";
    std::string keys = "\"1\" \"J\"\n";
    for (int i = 0; i < 4; ++i) {
        keys += turn;
    }
    scenario::Result played =
        scenario::runGame(dir, {"--seed", "7", "HD", "C", card}, keys + "wait:30000 Enter Esc");
    ASSERT_EQ(readFile(fs::path(dir) / "STEUERNG.DAT").at(2), 101) << played.err;
    ASSERT_TRUE(shown(played, "Anna")) << "the name plate of a turn";
    Bytes saved[3];
    const char* const files[] = {"STEUERNG.DAT", "SPIELER.DAT", "AKTIEN-1.DAT"};
    for (int f = 0; f < 3; ++f) {
        saved[f] = readFile(fs::path(dir) / files[f]);
    }
    scenario::Result again =
        scenario::runGame(dir, {"--seed", "7", "HD", "C", card}, "\"1\" \"J\" \"N\" Esc");
    EXPECT_EQ(again.exitCode, 0) << again.err;
    const int colour = card == "VGA" ? 4 : 1;
    const int dx = card == "HGC" ? 48 : 0;
    EXPECT_TRUE(drawn(again, 204 + dx, 15, colour, kFinished)) << again.textlog;
    EXPECT_TRUE(drawn(again, 204 + dx, 3, colour, "S Y S T E M  -  M E S S A G E"));
    EXPECT_FALSE(shown(again, "Anna")) << "a further turn";
    EXPECT_FALSE(shown(again, "Bernd")) << "a further turn";
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(readFile(fs::path(dir) / files[f]), saved[f]) << files[f];
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ResumeAfterTheEnd, ::testing::Values("VGA", "CGA", "HGC"));

}  // namespace
