// Start-up and main menu of RUN, driven headless: command lines, disk prompts, menu keys, ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>

#include <unistd.h>

#include "tests/support/scenario.h"

namespace {

namespace fs = std::filesystem;

const char kParamError[] = "- FEHLER: Falsche Parameter -";

std::string distDisk(const char* name) {
    return std::string(KW_DIST_DIR) + "/" + name;
}

bool hasLine(const scenario::Result& r, const std::string& needle) {
    return !scenario::grepLines(r.textlog, needle).empty();
}

TEST(Startup, WrongParameterCountGivesTheParameterError) {
    const std::vector<std::vector<std::string>> cases = {{}, {"HD", "C"}, {"HD", "C", "VGA", "X"}};
    for (const auto& args : cases) {
        std::string drive = scenario::makeDriveDir(false);
        scenario::Result r = scenario::runGame(drive, args, "");
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, std::string(kParamError) + "\n");
        EXPECT_TRUE(hasLine(r, kParamError));
    }
}

TEST(Startup, MissingDriveLettersGiveTheParameterError) {
    // A drive ":" could never hold a disk: the prompt for it would never end.
    const std::vector<std::vector<std::string>> cases = {
        {"D5", "A", "VGA"}, {"D5", "", "CGA"}, {"HD", "", "VGA"}, {"D3", "1", "EGA"}};
    for (const auto& args : cases) {
        std::string drive = scenario::makeDriveDir(false);
        scenario::Result r = scenario::runGame(drive, args, "");
        EXPECT_EQ(r.exitCode, 0) << args[0] << " '" << args[1] << "' " << args[2];
        EXPECT_EQ(r.out, std::string(kParamError) + "\n");
    }
}

TEST(Startup, IntroTakesSixteenSecondsBeforeTheMenuReadsKeys) {
    // LOGO2 4000 ms (no music driver), LOGO3 4000 ms, TITLE 8000 ms; the empty script runs out
    // at the menu's first key read.
    std::string drive = scenario::makeDriveDir(true);
    scenario::Result r = scenario::runGame(drive, {"HD", "C", "VGA"}, "");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("virtual time 16000 ms"), std::string::npos) << r.err;
}

TEST(Startup, TwoDriveCgaStartTakesThePicturesFromTheFirstDrive) {
    // Only A: exists: every picture must come from there.
    scenario::Result r = scenario::run(
        "RUN", {"--drive", "A=" + distDisk("disk1"), "--cwd", "A:\\", "D5", "AB", "CGA"},
        "Enter wait:100 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST(Startup, UnknownCardOrKindEndsSilently) {
    const std::vector<std::vector<std::string>> cases = {
        {"HD", "C", "XGA"}, {"HD", "C", "vga"}, {"XX", "C", "VGA"}};
    for (const auto& args : cases) {
        // No disks at all: nothing may be read, not even MELDUNG.TXT.
        std::string drive = scenario::makeDriveDir(false);
        scenario::Result r = scenario::runGame(drive, args, "");
        EXPECT_EQ(r.exitCode, 0) << args[0] << " " << args[2];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
}

TEST(Startup, HardDiskStartReachesTheMenuAndEndsWithEsc) {
    // "C:" as the drive: the colon the program adds is cut off again.
    for (const char* drives : {"C", "C:"}) {
        std::string drive = scenario::makeDriveDir(true);
        scenario::Result r =
            scenario::runGame(drive, {"HD", drives, "VGA"}, "wait:100 shot:menu Esc");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "") << "a picture was missing";
        EXPECT_TRUE(fs::exists(r.shots + "/menu.png"));
        EXPECT_FALSE(hasLine(r, "Diskette")) << "a hard-disk start shows no disk prompt";
    }
}

TEST(Startup, MenuIgnoresOtherKeysAndTheKeypad) {
    std::string drive = scenario::makeDriveDir(true);
    // Keypad 1 and 2 have other scan codes than the main row; "x" and F1 mean nothing either.
    scenario::Result r = scenario::runGame(drive, {"HD", "C", "EGA"}, "Pad1 Pad2 \"x\" F1 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // All keys were taken and the program ended with Esc; an exhausted script would give 3.
    r = scenario::runGame(drive, {"HD", "C", "EGA"}, "Pad1 Pad2");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("key script exhausted"), std::string::npos);
    EXPECT_TRUE(fs::exists(r.shots + "/exhausted.png"));
}

TEST(Startup, TwoDriveEgaStartPromptsForBothDisks) {
    scenario::Result r =
        scenario::run("RUN",
                      {"--drive", "A=" + distDisk("disk2"), "--drive", "B=" + distDisk("disk3"),
                       "--cwd", "A:\\", "D5", "AB", "VGA"},
                      "Enter Enter wait:100 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(hasLine(r, "EGA/VGA Diskette in Laufwerk A: einlegen  ║"));
    EXPECT_TRUE(hasLine(r, "PICTURE Diskette in Laufwerk B: einlegen  ║"));
    EXPECT_TRUE(hasLine(r, "dann die <RETURN> Taste drücken"));
    EXPECT_TRUE(
        hasLine(r, "col=12 row=9 attr=07 |╓─────────────────────────────────────────────╖|"));
}

TEST(Startup, PromptRepeatsUntilTheDiskIsIn) {
    std::string empty = scenario::makeDriveDir(false);
    // First an empty disk in A:, then the CGA program disk.
    scenario::Result r = scenario::run(
        "RUN",
        {"--drive", "A=" + empty + "," + distDisk("disk1"), "--cwd", "A:\\", "D5", "AB", "CGA"},
        "Enter disk:A Enter wait:100 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        scenario::grepLines(r.textlog, "HERC/CGA Diskette in Laufwerk A: einlegen   ║").size(), 2u);
}

TEST(Startup, CtrlF1AtADiskPromptDoesNotSilenceTheNextPrompt) {
    // The prompts read plain characters: Ctrl+F1 there is just another key, so the second
    // prompt still beeps (3600 Hz, 40 ms).
    std::string empty = scenario::makeDriveDir(false);
    std::string sounds = empty + "/../sounds-" + std::to_string(::getpid()) + ".txt";
    scenario::Result r = scenario::run(
        "RUN",
        {"--soundlog", sounds, "--drive", "A=" + empty + "," + distDisk("disk1"), "--cwd", "A:\\",
         "D5", "AB", "CGA"},
        "Ctrl+F1 Enter disk:A Enter wait:100 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(sounds);
    std::string line;
    int promptBeeps = 0;
    while (std::getline(in, line)) {
        unsigned start = 0, hz = 0, ms = 0;
        if (std::sscanf(line.c_str(), "%u %u %u", &start, &hz, &ms) == 3 && hz == 3600 && ms == 40) {
            ++promptBeeps;
        }
    }
    EXPECT_EQ(promptBeeps, 2);
}

TEST(Startup, SingleDiskStartsPromptOnlyWhereTheyShould) {
    // D3 with EGA: the EGA/VGA disk once, never the picture disk.
    scenario::Result r = scenario::run(
        "RUN", {"--drive", "A=" + distDisk("disk2"), "--cwd", "A:\\", "D3", "A", "EGA"},
        "Enter wait:100 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(hasLine(r, "EGA/VGA Diskette in Laufwerk A:"));
    EXPECT_FALSE(hasLine(r, "PICTURE"));
    // D3 with CGA: no prompt at all.
    r = scenario::run("RUN",
                      {"--drive", "A=" + distDisk("disk1"), "--cwd", "A:\\", "D3", "A", "CGA"},
                      "wait:100 Esc");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(hasLine(r, "Diskette"));
}

TEST(Startup, CgaAndHerculesReachTheMenu) {
    for (const char* card : {"CGA", "HGC"}) {
        std::string drive = scenario::makeDriveDir(true);
        scenario::Result r = scenario::runGame(drive, {"HD", "C", card}, "wait:100 shot:menu Esc");
        EXPECT_EQ(r.exitCode, 0) << card << r.err;
        EXPECT_EQ(r.err, "") << card;
        EXPECT_TRUE(fs::exists(r.shots + "/menu.png")) << card;
    }
}

TEST(Startup, MissingNewsTextEndsWithAGermanLine) {
    std::string drive = scenario::makeDriveDir(true);
    fs::remove(fs::path(drive) / "MELDUNG.TXT");
    scenario::Result r = scenario::runGame(drive, {"HD", "C", "VGA"}, "");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("C:MELDUNG.TXT nicht gefunden"), std::string::npos) << r.out;
    // The text log has the line once, as one text without its line end.
    EXPECT_EQ(scenario::grepLines(r.textlog,
                                  "|Datei C:MELDUNG.TXT nicht gefunden - bitte das Spiel "
                                  "neu installieren|")
                  .size(),
              1u)
        << r.textlog;
}

TEST(Startup, MissingPictureNamesTheFileAndGoesOn) {
    std::string drive = scenario::makeDriveDir(true);
    fs::remove(fs::path(drive) / "LOGO3.EGA");
    scenario::Result r = scenario::runGame(drive, {"HD", "C", "VGA"}, "wait:10 Esc");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.err.find("LOGO3.EGA"), std::string::npos) << r.err;
}

}  // namespace
