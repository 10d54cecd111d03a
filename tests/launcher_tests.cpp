// The launcher kurswirbel driven headless: first start, second start, updates, its KW.BAT runner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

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

// Every file and folder below `dir` with its size, time and mode bits.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat sb {};
        ::lstat(e.path().c_str(), &sb);
        out[fs::relative(e.path(), dir).string()] =
            std::to_string(sb.st_size) + " " + std::to_string(sb.st_mtim.tv_sec) + "." +
            std::to_string(sb.st_mtim.tv_nsec) + " " + std::to_string(sb.st_mode);
    }
    return out;
}

// The files below `dir` that someone may run (any execute bit).
std::vector<std::string> runnableFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat sb {};
        if (::lstat(e.path().c_str(), &sb) == 0 && S_ISREG(sb.st_mode) &&
            (sb.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
            out.push_back(fs::relative(e.path(), dir).string());
        }
    }
    return out;
}

// A shell script that leaves a mark in `out` when it runs, as a file of mode 644.
void writeMarkingScript(const fs::path& path, const fs::path& out) {
    writeHost(path, "#!/bin/sh\ntouch '" + (out / "ran").string() + "'\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write |
                              fs::perms::group_read | fs::perms::others_read);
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
    ASSERT_EQ(launch(c, "", {"--disks", dist}).exitCode, 3);
    fs::path wirbel = fs::path(c) / "WIRBEL";
    const std::map<std::string, std::string> player = {
        {"SPIELER.DAT", "players"},  {"STEUERNG.DAT", "control"}, {"AKTIEN-1.DAT", "shares"},
        {"BENUTZER.DAT", "holder"},  {"BASF.DPT", "depot"},       {"MEIN/BENUTZER.DAT", "mine"},
        {"MEIN/SIEMENS.DPT", "mine"}};
    for (const auto& [name, bytes] : player) {
        writeHost(wirbel / name, bytes);
    }
    for (const char* name : {"SPIELER.DAT", "BENUTZER.DAT", "BASF.DPT"}) {
        writeHost(fs::path(dist) / "disk2" / name, "from the disk");
    }
    // The new build: another MENU.EGA, a RUN.EXE that differs only in its last byte (far beyond
    // the first 64 KB); an old installation without LOGO2.EGA.
    writeHost(fs::path(dist) / "disk2" / "MENU.EGA", readHost(kDist + "/disk2/LOGO3.EGA"));
    std::string run = readHost(kDist + "/disk1/RUN.EXE");
    ASSERT_GT(run.size(), 65536u);
    run.back() ^= 1;
    writeHost(fs::path(dist) / "disk1" / "RUN.EXE", run);
    fs::remove(wirbel / "LOGO2.EGA");

    // The saved game is offered by the game itself after the update.
    scenario::Result r = launch(c, "wait:16000 \"1\"", {"--disks", dist});
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.out.find("refreshed"), std::string::npos) << r.out;
    EXPECT_FALSE(scenario::grepLines(r.textlog, "Begonnenes Spiel fortsetzen").empty());
    EXPECT_EQ(readHost(wirbel / "MENU.EGA"), readHost(kDist + "/disk2/LOGO3.EGA"));
    EXPECT_EQ(readHost(wirbel / "LOGO2.EGA"), readHost(kDist + "/disk2/LOGO2.EGA"));
    EXPECT_TRUE(readHost(wirbel / "RUN.EXE") == run);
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

TEST(Launcher, KwBatLinesWithMoreThanDosParametersRunNothing) {
    std::string c = scenario::makeDriveDir(false);
    ASSERT_EQ(launch(c, "").exitCode, 3);
    fs::path wirbel = fs::path(c) / "WIRBEL";
    // As a CGA installation has it, so that an INSTALL line finds its program.
    writeHost(wirbel / "INSTALL.EXE", readHost(kDist + "/disk1/INSTALL.EXE"));
    // What the lines point at: a host folder outside every drive.
    const std::string out = scenario::makeDriveDir(false);
    const std::string touch = "|touch${IFS}" + out + "/pwned";
    const std::string bad = "Ung\u00fcltiger Parameter - ";
    struct Case {
        std::string line;
        std::string screen;  // what the launcher shows as the DOS screen would
        std::string why;     // a part of its reason on standard error
    };
    const Case cases[] = {
        {"RUN --textlog " + out + "/log.txt HD C VGA", bad + "--textlog", "launcher's command line"},
        {"RUN HD C VGA --printer " + touch, bad + "--printer", "launcher's command line"},
        {"RUN --drive C=" + out + " HD C VGA", bad + "--drive", "launcher's command line"},
        {"run hd c vga --seed 5", bad + "--seed", "launcher's command line"},
        {"RUN HD C VGA " + touch, "Zu viele Parameter - " + touch, "RUN takes"},
        {"RUN HD C VGA>" + out + "/screen.txt", bad + "VGA>" + out + "/screen.txt", "RUN takes"},
        {"RUN HD " + out + " VGA", bad + out, "RUN takes"},
        {"RUN " + out + "/x HD C VGA", bad + out + "/x", "RUN takes"},
        {"RUN HD C " + out, bad + out, "RUN takes"},
        {"RUN HD ABC VGA", bad + "ABC", "RUN takes"},
        {"INSTALL --drive C=" + out, bad + "--drive", "launcher's command line"},
        {"INSTALL A:", bad + "A:", "INSTALL takes no parameters"},
        {"RUN HD C VGA" + std::string(116, ' ') + "--textlog " + out + "/log.txt",
         "Befehlszeile zu lang", "longer than 127 characters"},
        {"ECHO " + std::string(123, 'x'), "Befehlszeile zu lang", "longer than 127 characters"},
    };
    for (const Case& k : cases) {
        writeHost(wirbel / "KW.BAT", "ECHO OFF\r\nCLS\r\n" + k.line + "\r\nCD\\\r\n");
        const auto drive = snapshot(c);
        scenario::Result r = launch(c, "wait:16000 Esc");
        EXPECT_EQ(r.exitCode, 1) << k.line;
        EXPECT_EQ(r.out, k.screen + "\n") << k.line;
        EXPECT_NE(r.err.find("kurswirbel: C:\\WIRBEL\\KW.BAT line 3 not run: "), std::string::npos)
            << k.line << r.err;
        EXPECT_NE(r.err.find(k.why), std::string::npos) << k.line << r.err;
        // No program started, and no file changed on C: or appeared outside it.
        EXPECT_TRUE(r.textlog.empty()) << k.line;
        EXPECT_EQ(snapshot(c), drive) << k.line;
        EXPECT_TRUE(fs::is_empty(out)) << k.line;
    }
}

TEST(Launcher, KwBatLinesOfDosParametersStartTheGame) {
    std::string c = scenario::makeDriveDir(false);
    ASSERT_EQ(launch(c, "").exitCode, 3);
    struct Case {
        const char* line;
        const char* keys;    // Return at each disk prompt (40 ms with its beep)
        const char* atMenu;  // the main menu's first key read
    };
    const Case cases[] = {
        {"RUN HD C VGA", "", kAtMenu},
        {"RUN HD C: EGA", "", kAtMenu},
        {"@run HD c VGA", "", kAtMenu},
        {"  RUN  D3 CC VGA ", "Enter", "virtual time 16040 ms"},
        {"RUN D5 CC VGA", "Enter Enter", "virtual time 16080 ms"},
    };
    for (const Case& k : cases) {
        writeHost(fs::path(c) / "WIRBEL" / "KW.BAT",
                  std::string("ECHO OFF\r\nCLS\r\n") + k.line + "\r\nCD\\\r\n");
        scenario::Result r = launch(c, k.keys);
        EXPECT_EQ(r.exitCode, 3) << k.line << r.err;
        EXPECT_NE(r.err.find(k.atMenu), std::string::npos) << k.line << r.err;
        EXPECT_EQ(r.err.find("kurswirbel:"), std::string::npos) << k.line << r.err;
        EXPECT_EQ(r.out, "") << k.line;
    }
}

// A program file on C: is data: where DOS would start it, the launcher starts its own program.
TEST(Launcher, ProgramFilesOnTheDriveAreNeverRun) {
    struct Case {
        const char* what;
        const char* file;    // the script's place below the installation
        const char* batch;   // KW.BAT
        const char* said;    // the launcher's message (standard output or error)
        const char* reached; // what shows that the launcher's own program ran
    };
    const Case cases[] = {
        {"RUN.COM beside RUN.EXE", "RUN.COM", kVgaBatch,
         "RUN.COM is not the program disk's A:\\RUN.EXE and is not run", kAtMenu},
        {"a changed RUN.EXE", "RUN.EXE", kVgaBatch, "refreshed", kAtMenu},
        {"INSTALL.COM", "INSTALL.COM", "ECHO OFF\r\nINSTALL\r\n",
         "INSTALL.COM is not the program disk's A:\\INSTALL.EXE and is not run",
         "virtual time"},
        {"a changed INSTALL.EXE", "INSTALL.EXE", "ECHO OFF\r\nINSTALL\r\n",
         "INSTALL.EXE is not the program disk's A:\\INSTALL.EXE and is not run",
         "virtual time"},
    };
    for (const Case& k : cases) {
        std::string c = scenario::makeDriveDir(false);
        ASSERT_EQ(launch(c, "").exitCode, 3);
        const std::string out = scenario::makeDriveDir(false);
        fs::path wirbel = fs::path(c) / "WIRBEL";
        writeMarkingScript(wirbel / k.file, out);
        writeHost(wirbel / "KW.BAT", k.batch);
        scenario::Result r = launch(c, "");
        EXPECT_EQ(r.exitCode, 3) << k.what << r.err;
        EXPECT_NE((r.out + r.err).find(k.said), std::string::npos) << k.what << r.out << r.err;
        EXPECT_NE(r.err.find(k.reached), std::string::npos) << k.what << r.err;
        EXPECT_TRUE(fs::is_empty(out)) << k.what;
        EXPECT_EQ(runnableFiles(c), std::vector<std::string>{}) << k.what;
    }
}

TEST(Launcher, TheInstallOptionStartsTheLaunchersOwnInstaller) {
    // Disks whose INSTALL.EXE is a script: it shows that the installer is on the disk, no more.
    std::string dist = scenario::makeDriveDir(false);
    for (const char* disk : {"disk1", "disk2", "disk3"}) {
        fs::copy(kDist + "/" + disk, fs::path(dist) / disk, fs::copy_options::recursive);
    }
    const std::string out = scenario::makeDriveDir(false);
    writeMarkingScript(fs::path(dist) / "disk1" / "INSTALL.EXE", out);
    std::string c = scenario::makeDriveDir(false);
    std::string keys = scenario::makeDriveDir(false) + "/install.txt";
    writeHost(keys, "wait:2500 Esc");
    scenario::Result r = launch(c, "", {"--disks", dist, "--install", "--install-keys", keys});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Installation abgebrochen"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_empty(out));
    EXPECT_EQ(fs::status(fs::path(dist) / "disk1" / "INSTALL.EXE").permissions() &
                  (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec),
              fs::perms::none);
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
    EXPECT_EQ(r.err.find("virtual time"), std::string::npos) << r.err;
    // No half-copied file is left to look like a good one.
    EXPECT_FALSE(fs::exists(fs::path(c) / "WIRBEL" / "RUN.EXE"));
    // Nor a KW.BAT that names the missing RUN.EXE.
    EXPECT_FALSE(fs::exists(fs::path(c) / "WIRBEL" / "KW.BAT"));
    EXPECT_NE(r.err.find("without RUN.EXE no KW.BAT was written"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("RUN.EXE (disk full, DOS error 101)"), std::string::npos) << r.err;
}

// A first installation that cannot put RUN.EXE in place, or cannot begin, says why.
TEST(Launcher, AFailedFirstInstallationSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& c, const fs::path& outside)> prepare;
        std::vector<std::string> options;
        const char* why;
    };
    const Case cases[] = {
        {"RUN.EXE a link to a host file outside C:",
         [](const fs::path& c, const fs::path& outside) {
             writeHost(outside / "target", "not the game's");
             fs::create_directories(c / "WIRBEL");
             fs::create_symlink(outside / "target", c / "WIRBEL" / "RUN.EXE");
         },
         {}, "failed; not copied: RUN.EXE (access denied: a folder or a link out of the drive"},
        {"RUN.EXE a folder",
         [](const fs::path& c, const fs::path&) {
             fs::create_directories(c / "WIRBEL" / "RUN.EXE");
         },
         {}, "failed; not copied: RUN.EXE (access denied: a folder or a link out of the drive"},
        {"C: write-protected", [](const fs::path&, const fs::path&) {}, {"--write-protect", "C"},
         "the installation into C:\\WIRBEL failed: disk write-protected, DOS error 150\n"},
    };
    for (const Case& k : cases) {
        const fs::path c = scenario::makeDriveDir(false);
        const fs::path outside = scenario::makeDriveDir(false);
        k.prepare(c, outside);
        const auto there = snapshot(outside);
        scenario::Result r = launch(c.string(), "", k.options);
        EXPECT_EQ(r.exitCode, 1) << k.what << r.err;
        EXPECT_NE(r.err.find(k.why), std::string::npos) << k.what << "\n" << r.err;
        EXPECT_EQ(r.err.find("DOS error 0"), std::string::npos) << k.what << "\n" << r.err;
        EXPECT_FALSE(fs::exists(c / "WIRBEL" / "KW.BAT")) << k.what;
        EXPECT_EQ(snapshot(outside), there) << k.what;
    }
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

// --manual hands the build's page to the desktop's opener and ends.
TEST(Launcher, ManualOpensThePageBesideTheProgram) {
    fs::path opener = fs::path(scenario::makeDriveDir(false)) / "bin";
    fs::create_directories(opener);
    fs::path noted = opener.parent_path() / "opened.txt";
    {
        std::ofstream script(opener / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" >>'" << noted.string() << "'\n";
    }
    fs::permissions(opener / "xdg-open", fs::perms::owner_all);
    std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (opener.string() + ":" + path).c_str(), 1);
    scenario::Result r = scenario::run("kurswirbel", {"--manual"}, "");
    setenv("PATH", path.c_str(), 1);
    fs::path page = fs::path(KW_BIN_DIR).parent_path() / "manual" / "spielanleitung.html";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("Spielanleitung: " + page.string()), std::string::npos) << r.out;
    std::ifstream in(noted);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, page.string());
    EXPECT_FALSE(std::getline(in, line)) << "one argument, the page";
}

// ---- Signals sent to the launcher alone ----

// The launcher started from this process, headless with `args`: the close signals at their
// default except `ignored` (a test run in a script's background inherits SIGINT ignored),
// SIGCHLD ignored when asked. Its output goes to work/out and work/err.
pid_t startLauncher(const fs::path& work, const std::vector<std::string>& args,
                    const std::vector<int>& ignored, bool childrenIgnored = false) {
    std::vector<std::string> argv = {std::string(KW_BIN_DIR) + "/kurswirbel", "--headless"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);
    const std::string out = (work / "out").string();
    const std::string err = (work / "err").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (int s : {SIGTERM, SIGHUP, SIGINT}) {
            ::signal(s, SIG_DFL);
        }
        for (int s : ignored) {
            ::signal(s, SIG_IGN);
        }
        ::signal(SIGCHLD, childrenIgnored ? SIG_IGN : SIG_DFL);
        ::dup2(::open("/dev/null", O_RDONLY), 0);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        ::execv(cargv[0], cargv.data());
        ::_exit(127);
    }
    return pid;
}

// A field of /proc/PID/status ("SigIgn:", "SigCgt:") as a mask of signal bits.
uint64_t statusMask(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(field)) {
            return std::stoull(line.substr(field.size()), nullptr, 16);
        }
    }
    return 0;
}

uint64_t bit(int signal) {
    return 1ull << (signal - 1);
}

// The parent process of `pid` (0 when it is gone).
pid_t parentOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t paren = stat.rfind(')');
    if (paren == std::string::npos) {
        return 0;
    }
    std::istringstream rest(stat.substr(paren + 1));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent;
}

// The three files of a saved game.
std::string savedGame(const fs::path& wirbel) {
    return readHost(wirbel / "SPIELER.DAT") + "|" + readHost(wirbel / "STEUERNG.DAT") + "|" +
           readHost(wirbel / "AKTIEN-1.DAT");
}

// `timeout`, a desktop's session end or `kill` reach the launcher alone. The launcher passes
// the signal on to RUN, which saves as "J" does (here while it prints an information page of a
// game and waits for the printer command), waits for it and then ends the batch: no RUN is
// left behind. A signal the launcher was started to ignore stays ignored, for RUN too.
TEST(Launcher, ACloseSignalToTheLauncherAloneReachesRunAndSavesAsJDoes) {
    const std::string installed = scenario::makeDriveDir(false);
    ASSERT_EQ(launch(installed, "").exitCode, 3);
    scenario::writeGame((fs::path(installed) / "WIRBEL").string(),
                        {{{"Anna", 20000.0}, {"Bernd", 20000.0}}, 30});
    auto copy = [&] {
        const std::string c = scenario::makeDriveDir(false);
        fs::copy(installed, c, fs::copy_options::recursive);
        return c;
    };
    const std::string resume = "wait:16000 \"1\" \"J\"\n";
    const std::string before = savedGame(fs::path(installed) / "WIRBEL");
    const std::string reference = copy();
    scenario::Result j = launch(reference, resume + "Esc \"J\" wait:100 Esc", {"--seed", "1"});
    ASSERT_EQ(j.exitCode, 0) << j.err;
    const std::string saved = savedGame(fs::path(reference) / "WIRBEL");
    ASSERT_NE(saved, before) << "\"J\" saves nothing";

    struct Case {
        const char* what;
        int signal;
        std::vector<int> ignored;  // what the launcher was started to ignore
        const char* batch;         // KW.BAT ("": the installer's)
        int exitCode;
        const char* out;  // the batch's screen after RUN
        const char* err;  // a part of the launcher's messages
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM, {}, "", 0, "", ""},
        {"SIGHUP", SIGHUP, {}, "", 0, "", ""},
        {"SIGINT", SIGINT, {}, "", 0, "", ""},
        {"SIGTERM, SIGHUP and SIGINT ignored", SIGTERM, {SIGHUP, SIGINT}, "", 0, "", ""},
        // The batch goes on after RUN, but no further program starts.
        {"SIGTERM, a second RUN line", SIGTERM, {},
         "ECHO OFF\r\nRUN HD C VGA\r\nECHO danach\r\nRUN HD C VGA\r\nCD\\\r\n", 128 + SIGTERM,
         "danach\n", "kurswirbel: SIGTERM came first: RUN is not started"},
    };
    for (const Case& k : cases) {
        const std::string c = copy();
        const fs::path wirbel = fs::path(c) / "WIRBEL";
        if (k.batch[0] != 0) {
            writeHost(wirbel / "KW.BAT", k.batch);
        }
        const fs::path work = scenario::makeDriveDir(false);
        const fs::path printing = work / "printing.pid";
        writeHost(work / "keys.txt",
                  resume + "F10 wait:200 Right Down Enter Right Down Enter wait:200 \"01\" "
                           "wait:1200 \"p\"\n");
        const pid_t launcher = startLauncher(
            work,
            {"--drive", "C=" + c, "--keys", (work / "keys.txt").string(), "--seed", "1",
             "--printer", "|echo $$ > '" + printing.string() + "'; exec sleep 300"},
            k.ignored);
        // The printout's command runs once RUN prints the page: RUN waits for it there.
        pid_t command = 0;
        for (int i = 0; i < 4000 && command == 0 && !scenario::processEnded(launcher); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::ifstream(printing) >> command;
        }
        ASSERT_NE(command, 0) << k.what << ": the printout never started\n"
                              << readHost(work / "err");
        const pid_t run = parentOf(command);
        // Whatever fails below, no RUN of this test outlives it (its command goes with it).
        struct KillAtEnd {
            pid_t pid;
            ~KillAtEnd() {
                if (!scenario::processEnded(pid)) {
                    ::kill(pid, SIGKILL);
                }
            }
        } leftOver{run};
        ASSERT_EQ(parentOf(run), launcher) << k.what;
        for (int s : {SIGTERM, SIGHUP, SIGINT}) {
            const bool ignored =
                std::find(k.ignored.begin(), k.ignored.end(), s) != k.ignored.end();
            EXPECT_EQ((statusMask(launcher, "SigIgn:") & bit(s)) != 0, ignored) << k.what << s;
            EXPECT_EQ((statusMask(run, "SigIgn:") & bit(s)) != 0, ignored) << k.what << s;
        }
        for (int s : k.ignored) {
            ::kill(launcher, s);
        }
        ::kill(launcher, k.signal);
        EXPECT_EQ(scenario::waitAtMost(launcher, 60), k.exitCode)
            << k.what << "\n" << readHost(work / "err");
        EXPECT_TRUE(scenario::processEnded(run)) << k.what << ": RUN was left running";
        EXPECT_TRUE(savedGame(wirbel) == saved) << k.what << ": not saved as \"J\" saves";
        EXPECT_EQ(readHost(work / "out"), k.out) << k.what;
        EXPECT_NE(readHost(work / "err").find(k.err), std::string::npos)
            << k.what << "\n" << readHost(work / "err");
    }
}

// A launcher started with SIGCHLD ignored (some services start their children so) still
// learns how RUN ended and ends with RUN's exit code.
TEST(Launcher, StartedWithChildrenIgnoredItStillWaitsForRunAndReportsItsCode) {
    const std::string c = scenario::makeDriveDir(false);
    ASSERT_EQ(launch(c, "").exitCode, 3);
    const fs::path work = scenario::makeDriveDir(false);
    writeHost(work / "keys.txt", "");
    const pid_t launcher = startLauncher(
        work, {"--drive", "C=" + c, "--keys", (work / "keys.txt").string()}, {}, true);
    EXPECT_EQ(scenario::waitAtMost(launcher, 120), 3) << readHost(work / "err");
    EXPECT_NE(readHost(work / "err").find(kAtMenu), std::string::npos) << readHost(work / "err");
}

}  // namespace
