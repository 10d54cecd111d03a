// The launcher kurswirbel driven headless: first start, second start, updates, its KW.BAT runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/support/scenario.h"

namespace {

using scenario::readHost;
using scenario::writeHost;

namespace fs = std::filesystem;

// The folders disk1, disk2 and disk3 below this path are the source the installations are compared
// with. A test that needs altered disks works on a copy, so the other tests still see the built
// ones.
const std::string kDist = KW_DIST_DIR;
const char kVgaBatch[] = "ECHO OFF\r\nCLS\r\nRUN HD C VGA\r\nCD\\\r\n";
// RUN's intro ends at 16000 ms with the main menu's first key read.
const char kAtMenu[] = "virtual time 16000 ms";

// Looks one level deep: a subfolder counts by its own name only. The set makes the order in which
// the host lists a folder irrelevant.
std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out.insert(e.path().filename().string());
    }
    return out;
}

// Two equal maps mean that no entry was added, removed or rewritten in between, as a rewrite would
// normally move the time even with the same bytes.
std::map<std::string, fs::file_time_type> times(const fs::path& dir) {
    std::map<std::string, fs::file_time_type> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out[e.path().filename().string()] = fs::last_write_time(e.path());
    }
    return out;
}

// In these tests a run ends with 3 when its keys run out while the game waits for one, and with 0
// when Esc quits at the menu. An empty key list is thus enough to install and stop at the menu.
scenario::Result launch(const std::string& c, const std::string& keys,
                        std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--drive", "C=" + c});
    return scenario::run("kurswirbel", extra, keys);
}

TEST(Launcher, FirstStartInstallsVgaIntoWirbelAndReachesTheMenu) {
    std::string c = scenario::makeDriveDir(false);
    scenario::Result r = launch(c, "");
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find(kAtMenu), std::string::npos) << r.err;
    fs::path wirbel = fs::path(c) / "WIRBEL";
    EXPECT_EQ(readHost(wirbel / "KW.BAT"), kVgaBatch);
    // The VGA installation is the content of disk2 plus two files: RUN.EXE, which comes from
    // disk1, and the batch file. Comparing whole sets also catches a file too many.
    std::set<std::string> want = names(kDist + "/disk2");
    want.insert({"RUN.EXE", "KW.BAT"});
    EXPECT_EQ(names(wirbel), want);
    EXPECT_EQ(readHost(wirbel / "RUN.EXE"), readHost(kDist + "/disk1/RUN.EXE"));
}

TEST(Launcher, SecondStartGoesStraightToTheGame) {
    std::string c = scenario::makeDriveDir(false);
    ASSERT_EQ(launch(c, "").exitCode, 3);
    // Taken after the installing start, so any write of the second start to the folder's entries
    // shows as a difference.
    auto before = times(fs::path(c) / "WIRBEL");
    scenario::Result r = launch(c, "wait:16000 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.find("install"), std::string::npos) << r.out;
    EXPECT_EQ(times(fs::path(c) / "WIRBEL"), before);
}

TEST(Launcher, ANewerBuildRefreshesProgramFilesAndKeepsTheSavedGameAndDepots) {
    // A distribution whose EGA/VGA disk also carries files of a player's names: they must not
    // reach the installation either.
    std::string dist = scenario::makeDriveDir(false);
    for (const char* disk : {"disk1", "disk2", "disk3"}) {
        fs::copy(kDist + "/" + disk, fs::path(dist) / disk, fs::copy_options::recursive);
    }
    std::string c = scenario::makeDriveDir(false);
    // Installs from the copy while it still equals the built disks; only the changes made to it
    // afterwards are the update.
    ASSERT_EQ(launch(c, "", {"--disks", dist}).exitCode, 3);
    fs::path wirbel = fs::path(c) / "WIRBEL";
    const std::map<std::string, std::string> player = {
        {"SPIELER.DAT", "players"},  {"STEUERNG.DAT", "control"}, {"AKTIEN-1.DAT", "shares"},
        {"BENUTZER.DAT", "holder"},  {"BASF.DPT", "depot"},       {"MEIN/BENUTZER.DAT", "mine"},
        {"MEIN/SIEMENS.DPT", "mine"}};
    for (const auto& [name, bytes] : player) {
        writeHost(wirbel / name, bytes);
    }
    // These names now exist on both sides with different bytes, so a saved file overwritten from
    // the disk would show in the comparison below.
    for (const char* name : {"SPIELER.DAT", "BENUTZER.DAT", "BASF.DPT"}) {
        writeHost(fs::path(dist) / "disk2" / name, "from the disk");
    }
    // The new build: another MENU.EGA; an old installation without LOGO2.EGA.
    writeHost(fs::path(dist) / "disk2" / "MENU.EGA", readHost(kDist + "/disk2/LOGO3.EGA"));
    // A program file absent from the installation must come back, not only a changed one be
    // replaced.
    fs::remove(wirbel / "LOGO2.EGA");

    // The saved game is offered by the game itself after the update.
    scenario::Result r = launch(c, "wait:16000 \"1\"", {"--disks", dist});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.out.find("refreshed"), std::string::npos) << r.out;
    EXPECT_FALSE(scenario::grepLines(r.textlog, "Begonnenes Spiel fortsetzen").empty());
    EXPECT_EQ(readHost(wirbel / "MENU.EGA"), readHost(kDist + "/disk2/LOGO3.EGA"));
    EXPECT_EQ(readHost(wirbel / "LOGO2.EGA"), readHost(kDist + "/disk2/LOGO2.EGA"));
    for (const auto& [name, bytes] : player) {
        EXPECT_EQ(readHost(wirbel / name), bytes) << name;
    }
    EXPECT_EQ(readHost(wirbel / "KW.BAT"), kVgaBatch);
}

TEST(Launcher, AGameSavedInTheRootOfCMovesAlongAsACopy) {
    // The layout of older play.sh runs: the game in C:\ with its saved game beside it.
    std::string c = scenario::makeDriveDir(false);
    writeHost(fs::path(c) / "STEUERNG.DAT", "control");
    writeHost(fs::path(c) / "SPIELER.DAT", "players");
    scenario::Result r = launch(c, "wait:16000 \"1\"");
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_FALSE(scenario::grepLines(r.textlog, "Begonnenes Spiel fortsetzen").empty());
    EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "STEUERNG.DAT"), "control");
    EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "SPIELER.DAT"), "players");
    // The original stays in the root; the launcher copies it and does not move it.
    EXPECT_EQ(readHost(fs::path(c) / "STEUERNG.DAT"), "control");
    // The root held no share file, so none may turn up in the installation.
    EXPECT_FALSE(fs::exists(fs::path(c) / "WIRBEL" / "AKTIEN-1.DAT"));
}

TEST(Launcher, RunsTheLinesOfKwBatInOrder) {
    std::string c = scenario::makeDriveDir(false);
    // This start only creates the WIRBEL folder and its files, so that its batch file can be
    // replaced.
    ASSERT_EQ(launch(c, "").exitCode, 3);
    // RUN with two parameters: RUN reports its parameter error and the batch goes on.
    writeHost(fs::path(c) / "WIRBEL" / "KW.BAT",
              "@ECHO OFF\r\nREM test\r\nCLS\r\nECHO vorher\r\nFORMAT C:\r\nCD\\\r\nCD WIRBEL\r\n"
              "RUN HD C\r\nECHO nachher\r\nCD\\\r\nRUN HD C VGA\r\n");
    scenario::Result r = launch(c, "wait:16000 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "vorher\nBefehl oder Dateiname nicht gefunden\n- FEHLER: Falsche Parameter -\n"
              "nachher\nBefehl oder Dateiname nicht gefunden\n");
}

TEST(Launcher, InstallOptionRunsTheRealInstallerAndStartsWhatItWrote) {
    std::string c = scenario::makeDriveDir(false);
    // The key file lies in a folder of its own, so drive C starts empty.
    std::string keys = scenario::makeDriveDir(false) + "/install.txt";
    writeHost(keys, "wait:2500 \"1\" \"j\" Enter \"j\"");
    scenario::Result r = launch(c, "", {"--install", "--install-keys", keys});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.out.find("Installation ok"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(kAtMenu), std::string::npos) << r.err;
    fs::path wirbel = fs::path(c) / "WIRBEL";
    EXPECT_EQ(readHost(wirbel / "KW.BAT"), "ECHO OFF\r\nCLS\r\nRUN HD C CGA\r\nCD\\\r\n");
    // disk1 already contains RUN.EXE, so the batch file is the only addition here, unlike in the
    // VGA installation.
    std::set<std::string> want = names(kDist + "/disk1");
    want.insert("KW.BAT");
    EXPECT_EQ(names(wirbel), want);
}

TEST(Launcher, AFirstInstallOnAFullDiskSaysSoAndStartsNothing) {
    std::string c = scenario::makeDriveDir(false);
    scenario::Result r = launch(c, "", {"--free-bytes", "C=200000"});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("failed"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("RUN.EXE"), std::string::npos) << r.err;
    // The time message comes from a game stopped at a key read; its absence shows that no game got
    // that far.
    EXPECT_EQ(r.err.find("virtual time"), std::string::npos) << r.err;
    // No half-copied file is left to look like a good one.
    EXPECT_FALSE(fs::exists(fs::path(c) / "WIRBEL" / "RUN.EXE"));
}

TEST(Launcher, HelpAndBadArguments) {
    scenario::Result help = scenario::run("kurswirbel", {"--help"}, "");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--install"), std::string::npos);
    std::string c = scenario::makeDriveDir(false);
    // The element type of the loop is deduced from the first entry alone, which therefore spells
    // it out; the plain braced lists convert to it. The last case names an empty folder as the
    // place of the disks.
    for (std::vector<std::string> bad : {std::vector<std::string>{"HD"},
                                         {"--cwd", "C:\\"},
                                         {"--no-such-option"},
                                         {"--disks", c}}) {
        scenario::Result r = launch(c, "", bad);
        EXPECT_EQ(r.exitCode, 2) << bad[0];
        EXPECT_NE(r.err.find("kurswirbel: "), std::string::npos) << bad[0];
        // Arguments are refused before anything is written. All cases share this one folder, so it
        // must still be empty after each of them.
        EXPECT_TRUE(fs::is_empty(c)) << bad[0];
    }
}

}  // namespace
