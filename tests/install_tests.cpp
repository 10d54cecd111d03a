// INSTALL driven headless: the dialogue's answers, the copying, KW.BAT and the failure paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "install/install.h"
#include "platform/dosfs.h"
#include "platform/textcon.h"
#include "tests/support/scenario.h"
#include "tests/support/tempdrive.h"

namespace {

using scenario::readHost;
using scenario::writeHost;

namespace fs = std::filesystem;

const char kOk[] =
    "Installation ok\nUm KURSWIRBEL zu starten geben Sie KW ein\n"
    "danach dr\xC3\xBC"
    "cken Sie die <ENTER> Taste\n\n";
const char kPathError[] = " Pfad existiert schon, oder falscher Pfadname";

std::set<std::string> names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        out.insert(e.path().filename().string());
    }
    return out;
}

// A pair of small distribution disks: RUN.EXE of 100000 bytes (two full blocks and a short one),
// so that the copy indicator and the full-disk cases can be told byte by byte.
struct FixtureDisks {
    std::string disk1 = scenario::makeDriveDir(false);
    std::string disk2 = scenario::makeDriveDir(false);
    std::string run = std::string(100000, 'R');
    FixtureDisks() {
        for (size_t i = 0; i < run.size(); ++i) {
            run[i] = static_cast<char>(i * 7);
        }
        writeHost(fs::path(disk1) / "RUN.EXE", run);
        writeHost(fs::path(disk1) / "INSTALL.EXE", "installer");
        writeHost(fs::path(disk1) / "MELDUNG.TXT", "news");
        writeHost(fs::path(disk1) / "MENU.CGA", "cga menu");
        writeHost(fs::path(disk1) / "EMPTY.DAT", "");
        writeHost(fs::path(disk2) / "MENU.EGA", "ega menu");
        writeHost(fs::path(disk2) / "A.PIC", "picture");
        writeHost(fs::path(disk2) / "MELDUNG.TXT", "news");
    }
    std::vector<std::string> drives(const std::string& c) const {
        return {"--drive", "A=" + disk1 + "," + disk2, "--drive", "C=" + c, "--cwd", "A:\\"};
    }
};

// Keys up to the confirmation: title pause, card key, hard disk J, the path (typed over the
// preset from its first character), Enter.
std::string toConfirmation(const std::string& card, const std::string& path) {
    return "wait:2500 " + card + " \"j\" " + path + " Enter ";
}

scenario::Result install(const std::vector<std::string>& args, const std::string& keys) {
    return scenario::run("INSTALL", args, keys);
}

TEST(Install, TrailingBackslashIsDroppedAndTheBatchFileStartsRunFromTheDrive) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    // "C:\SPIEL\" typed over "C:\WIRBEL": nine characters over nine.
    scenario::Result r =
        install(disks.drives(c), toConfirmation("\"3\"", "\"C:\\SPIEL\\\"") + "\"J\" disk:A Enter");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kOk);
    EXPECT_EQ(readHost(fs::path(c) / "SPIEL" / "KW.BAT"),
              "ECHO OFF\r\nCLS\r\nRUN HD C EGA\r\nCD\\\r\n");
    // The first disk gives RUN.EXE and MELDUNG.TXT only; the EGA/VGA disk every file.
    EXPECT_EQ(names(fs::path(c) / "SPIEL"),
              (std::set<std::string>{"RUN.EXE", "MELDUNG.TXT", "MENU.EGA", "A.PIC", "KW.BAT"}));
    EXPECT_EQ(readHost(fs::path(c) / "SPIEL" / "RUN.EXE"), disks.run);
    EXPECT_FALSE(scenario::grepLines(r.textlog, "col=49 row=19 attr=4E |C:\\SPIEL|").empty());
}

TEST(Install, CgaAndHerculesCopyEveryRootFileOfTheProgramDisk) {
    for (const char* card : {"\"1\"", "\"2\""}) {
        FixtureDisks disks;
        std::string c = scenario::makeDriveDir(false);
        fs::create_directories(fs::path(disks.disk1) / "SUBDIR");
        scenario::Result r = install(disks.drives(c), toConfirmation(card, "") + "\"j\"");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::set<std::string> want = names(disks.disk1);
        want.erase("SUBDIR");
        want.insert("KW.BAT");
        EXPECT_EQ(names(fs::path(c) / "WIRBEL"), want);
        EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "EMPTY.DAT"), "");
        std::string cardName = std::string(card) == "\"1\"" ? "CGA" : "HGC";
        EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "KW.BAT"),
                  "ECHO OFF\r\nCLS\r\nRUN HD C " + cardName + "\r\nCD\\\r\n");
    }
}

TEST(Install, NoAtTheConfirmationAsksAgainWithThePathTypedBefore) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    // Round 1: EGA into C:\SPIEL, then "N". Round 2: CGA; the field still holds C:\SPIEL, which
    // exists now (path error); the last letter is typed over (C:\SPIE2).
    std::string keys = toConfirmation("\"3\"", "\"C:\\SPIEL\\\"") + "\"n\" " + "\"1\" \"j\" " +
                       "shot:again Enter wait:3000 Right Right Right Right Right Right Right " +
                       "\"2\" Enter \"j\"";
    scenario::Result r = install(disks.drives(c), keys);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string screen = readHost(fs::path(r.shots) / "again.txt");
    EXPECT_NE(screen.find("Directory: C:\\SPIEL___"), std::string::npos) << screen;
    EXPECT_EQ(scenario::grepLines(r.textlog, kPathError).size(), 1u);
    EXPECT_TRUE(fs::is_directory(fs::path(c) / "SPIEL"));
    EXPECT_TRUE(fs::is_empty(fs::path(c) / "SPIEL"));
    EXPECT_EQ(readHost(fs::path(c) / "SPIE2" / "KW.BAT"),
              "ECHO OFF\r\nCLS\r\nRUN HD C CGA\r\nCD\\\r\n");
}

TEST(Install, KeypadDigitsDoNotChooseACard) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    scenario::Result r = install(disks.drives(c),
                                 "wait:2500 Pad1 Pad3 Pad4 shot:still \"2\" \"n\" "
                                 "\"j\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string screen = readHost(fs::path(r.shots) / "still.txt");
    EXPECT_NE(screen.find("AUSWAHL GRAFIKKARTEN"), std::string::npos);
    EXPECT_EQ(scenario::grepLines(r.textlog, "col=49 row=17 attr=4E |HGC|").size(), 1u);
}

TEST(Install, WithoutHardDiskTheBatchFileGoesToTheSourceDisk) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    scenario::Result r =
        install({"--drive", "B=" + disks.disk1, "--drive", "C=" + c, "--cwd", "B:\\"},
                "wait:2500 \"4\" \"n\" \"j\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, kOk);
    // Three lines, no CD\: the game starts from the disk.
    EXPECT_EQ(readHost(fs::path(disks.disk1) / "KW.BAT"), "ECHO OFF\r\nCLS\r\nRUN D3 BB VGA\r\n");
    EXPECT_TRUE(fs::is_empty(c));
    EXPECT_FALSE(scenario::grepLines(r.textlog, "col=49 row=18 attr=4E |NEIN|").empty());
}

TEST(Install, MissingRunExeRingsTheBellAndCopiesNothing) {
    struct Case {
        const char* keys;
        const char* batch;  // "A": no hard disk
    };
    // With a hard disk KW.BAT is still written, alone; without one there is none.
    const Case cases[] = {{"\"1\" \"j\" Enter \"j\"", "C/WIRBEL"}, {"\"1\" \"n\" \"j\"", "A"}};
    for (const Case& k : cases) {
        std::string a = scenario::makeDriveDir(false);
        std::string c = scenario::makeDriveDir(false);
        writeHost(fs::path(a) / "MENU.CGA", "x");
        std::string sounds = scenario::makeDriveDir(false) + "/sound.txt";
        scenario::Result r = install(
            {"--soundlog", sounds, "--drive", "A=" + a, "--drive", "C=" + c, "--cwd", "A:\\"},
            std::string("wait:2500 ") + k.keys);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, kOk);
        EXPECT_NE(readHost(sounds).find(" 800 200"), std::string::npos) << k.keys;
        if (std::string(k.batch) == "A") {
            EXPECT_EQ(names(a), (std::set<std::string>{"MENU.CGA"}));
        } else {
            EXPECT_EQ(names(c + "/WIRBEL"), (std::set<std::string>{"KW.BAT"}));
        }
    }
}

TEST(Install, TheEgaDiskPromptRepeatsUntilMenuEgaIsFound) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    std::string sounds = scenario::makeDriveDir(false) + "/sound.txt";
    std::vector<std::string> args = disks.drives(c);
    args.insert(args.begin(), {"--soundlog", sounds});
    // Enter with the first disk still in A: the bell and the prompt again.
    scenario::Result r = install(
        args, toConfirmation("\"4\"", "") + "\"j\" shot:first Enter shot:second disk:A Enter");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(scenario::grepLines(r.textlog, "|Legen Sie die EGA/VGA Disk in Laufwerk A:|").size(),
              2u);
    EXPECT_NE(readHost(sounds).find(" 800 200"), std::string::npos);
    // The first disk gave its two files before the prompt.
    std::string first = readHost(fs::path(r.shots) / "first.txt");
    EXPECT_NE(first.find("Legen Sie die EGA/VGA Disk in Laufwerk A:"), std::string::npos);
    EXPECT_EQ(names(fs::path(c) / "WIRBEL"),
              (std::set<std::string>{"RUN.EXE", "MELDUNG.TXT", "MENU.EGA", "A.PIC", "KW.BAT"}));
}

TEST(Install, LargeFilesMoveInBlocksWithTheIndicatorSwitchingPerBlock) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    scenario::Result r = install(disks.drives(c), toConfirmation("\"1\"", "") + "\"j\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The indicator texts between "Copy RUN.EXE" and the next name: 65520 + 34480 + 0 bytes.
    std::stringstream log(r.textlog);
    std::string line;
    std::string seen;
    bool inRun = false;
    while (std::getline(log, line)) {
        if (line.find("|Copy ") != std::string::npos) {
            inRun = line.find("|Copy RUN.EXE     |") != std::string::npos;
        } else if (inRun && line.find("col=45 row=13") != std::string::npos &&
                   line.find("READ FILE") != std::string::npos) {
            seen += "R";
        } else if (inRun && line.find("col=45 row=14") != std::string::npos &&
                   line.find("WRITE FILE") != std::string::npos) {
            seen += "W";
        }
    }
    EXPECT_EQ(seen, "RWRWRW");
    EXPECT_FALSE(
        scenario::grepLines(r.textlog, "col=15 row=14 attr=5F |  to C:\\WIRBEL\\|").empty());
    EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "RUN.EXE"), disks.run);
}

TEST(Install, AFullDiskRemovesTheBrokenFileAndSaysWhichFilesAreMissing) {
    const std::string incomplete = "Installation NICHT vollst\xC3\xA4ndig - diese Dateien fehlen:\n";
    const std::string hint = "Bitte Platz schaffen und die Installation wiederholen.\n";
    struct Case {
        const char* what;
        const char* freeBytes;
        std::string out;
        bool batch;  // KW.BAT written
    };
    const Case cases[] = {
        // Room for one block of RUN.EXE and the small files, not for all of RUN.EXE: a KW.BAT
        // would name a program that is not there.
        {"RUN.EXE", "C=70000",
         incomplete + "RUN.EXE\nKW.BAT wurde NICHT geschrieben, da RUN.EXE fehlt.\n" + hint, false},
        // Room for every file but the large picture, and for KW.BAT.
        {"a picture", "C=100120", incomplete + "BIG.PIC\n" + hint, true},
    };
    for (const Case& k : cases) {
        FixtureDisks disks;
        writeHost(fs::path(disks.disk2) / "BIG.PIC", std::string(5000, 'p'));
        std::string c = scenario::makeDriveDir(false);
        std::vector<std::string> args = disks.drives(c);
        args.insert(args.begin(), {"--free-bytes", k.freeBytes});
        scenario::Result r = install(args, toConfirmation("\"4\"", "") + "\"j\" disk:A Enter");
        EXPECT_EQ(r.exitCode, 1) << k.what << r.err;
        EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "MENU.EGA"), "ega menu") << k.what;
        EXPECT_EQ(r.out, k.out) << k.what;
        EXPECT_EQ(fs::exists(fs::path(c) / "WIRBEL" / "RUN.EXE"), k.batch) << k.what;
        EXPECT_EQ(readHost(fs::path(c) / "WIRBEL" / "KW.BAT"),
                  k.batch ? "ECHO OFF\r\nCLS\r\nRUN HD C VGA\r\nCD\\\r\n" : "")
            << k.what;
    }
}

TEST(Install, BatchFileWriteErrorsEndWithTheirMessage) {
    struct Case {
        const char* option;
        const char* value;
        const char* line;
    };
    const Case cases[] = {
        // Every file fits, KW.BAT does not.
        {"--free-bytes", "C=100020", "Nicht gen\xC3\xBCgend Platz auf Diskette bzw. Festplatte"},
        {"--write-protect", "A", "Diskette/Festplatte schreibgesch\xC3\xBCtzt"},
    };
    for (const Case& k : cases) {
        FixtureDisks disks;
        std::string c = scenario::makeDriveDir(false);
        std::vector<std::string> args = disks.drives(c);
        args.insert(args.begin(), {k.option, k.value});
        std::string keys = std::string(k.option) == "--write-protect"
                               ? "wait:2500 \"1\" \"n\" \"j\""
                               : toConfirmation("\"4\"", "") + "\"j\" disk:A Enter";
        scenario::Result r = install(args, keys);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, std::string(k.line) + "\n") << k.option;
        EXPECT_FALSE(fs::exists(fs::path(c) / "WIRBEL" / "KW.BAT"));
        EXPECT_FALSE(fs::exists(fs::path(disks.disk1) / "KW.BAT"));
    }
}

TEST(Install, APathWithoutDriveLetterIsRefused) {
    FixtureDisks disks;
    std::string c = scenario::makeDriveDir(false);
    // "\WIRBEL\X" over the preset, then the path error; the second attempt names the drive.
    std::string keys = toConfirmation("\"1\"", "\"\\WIRBEL\\X\"") + "wait:3000 " +
                       "\"C:\\GAME\" Del Del Del Enter \"j\"";
    scenario::Result r = install(disks.drives(c), keys);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(scenario::grepLines(r.textlog, kPathError).size(), 1u);
    EXPECT_EQ(names(c), (std::set<std::string>{"GAME"}));
    EXPECT_EQ(readHost(fs::path(c) / "GAME" / "KW.BAT"),
              "ECHO OFF\r\nCLS\r\nRUN HD C CGA\r\nCD\\\r\n");
}

TEST(Install, EscEndsTheInstallationAtEveryQuestion) {
    const char* const scripts[] = {
        "wait:2500 Esc",                    // card
        "wait:2500 \"1\" Esc",              // hard disk
        "wait:2500 \"1\" \"j\" Esc",        // path
        "wait:2500 \"1\" \"j\" Enter Esc",  // confirmation
        "wait:2500 \"1\" \"n\" Esc",        // confirmation without hard disk
    };
    for (const char* keys : scripts) {
        FixtureDisks disks;
        std::string c = scenario::makeDriveDir(false);
        scenario::Result r = install(disks.drives(c), keys);
        EXPECT_EQ(r.exitCode, 0) << keys << r.err;
        EXPECT_EQ(r.out, "Installation abgebrochen\n") << keys;
        EXPECT_FALSE(fs::exists(fs::path(c) / "WIRBEL" / "KW.BAT")) << keys;
        EXPECT_FALSE(fs::exists(fs::path(disks.disk1) / "KW.BAT")) << keys;
    }
}

TEST(Install, TheBuiltDisksInstallAGameThatStarts) {
    // The real disks, VGA on C:\WIRBEL, then the installed game up to its menu.
    std::string c = scenario::makeDriveDir(false);
    std::string d = KW_DIST_DIR;
    scenario::Result r = install(
        {"--drive", "A=" + d + "/disk1," + d + "/disk2", "--drive", "C=" + c, "--cwd", "A:\\"},
        toConfirmation("\"4\"", "") + "\"j\" disk:A Enter");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.out, kOk);
    std::set<std::string> want = names(d + "/disk2");
    want.insert({"RUN.EXE", "KW.BAT"});
    EXPECT_EQ(names(fs::path(c) / "WIRBEL"), want);
    scenario::Result game = scenario::run(
        "RUN", {"--drive", "C=" + c, "--cwd", "C:\\WIRBEL", "HD", "C", "VGA"}, "wait:16000 Esc");
    EXPECT_EQ(game.exitCode, 0) << game.err;
    EXPECT_EQ(game.err, "");
}

}  // namespace

namespace {

// Every start kind of KW.BAT with every card, from the built disks as a user holds them: the
// game reaches its menu (the script runs out there) without a file missing on the way.
TEST(Disks, EveryStartKindReachesTheMenuWithEveryCard) {
    const std::string d = KW_DIST_DIR;
    const std::string a = "A=" + d + "/disk1," + d + "/disk2";
    const std::string b = "B=" + d + "/disk3";
    struct Case {
        std::vector<std::string> args;
        const char* prompts;  // keys for the disk prompts
    };
    std::vector<Case> cases;
    for (const char* card : {"CGA", "HGC", "EGA", "VGA"}) {
        bool ega = card[0] == 'E' || card[0] == 'V';
        // The hard disk as INSTALL leaves it.
        std::string c = scenario::makeDriveDir(false);
        for (const auto& e : fs::directory_iterator(d + (ega ? "/disk2" : "/disk1"))) {
            fs::copy(e.path(), fs::path(c) / e.path().filename());
        }
        fs::copy(d + "/disk1/RUN.EXE", fs::path(c) / "RUN.EXE",
                 fs::copy_options::overwrite_existing);
        cases.push_back({{"--drive", "C=" + c, "--cwd", "C:\\", "HD", "C", card}, ""});
        cases.push_back(
            {{"--drive", a, "--cwd", "A:\\", "D3", "AA", card}, ega ? "disk:A Enter " : ""});
        cases.push_back({{"--drive", a, "--drive", b, "--cwd", "A:\\", "D5", "AB", card},
                         ega ? "disk:A Enter Enter " : "Enter "});
    }
    for (const Case& k : cases) {
        std::string what = k.args[k.args.size() - 3] + " " + k.args.back();
        scenario::Result r = scenario::run("RUN", k.args, k.prompts);
        EXPECT_EQ(r.exitCode, 3) << what << r.err;
        // Only the end of the script at the menu, no missing file.
        EXPECT_EQ(scenario::grepLines(r.err, "").size(), 1u) << what << r.err;
        // A prompt still waiting would end the script before the intro's 16 seconds.
        size_t at = r.err.find("virtual time ");
        ASSERT_NE(at, std::string::npos) << what << r.err;
        EXPECT_GE(std::stoul(r.err.substr(at + 13)), 16000u) << what << r.err;
    }
}

}  // namespace

namespace {

// copyFiles in this process, on temporary drives A: (source) and C: (target).
struct CopyFixture : ::testing::Test {
    tempdrive::TempDrive a{'A', false};
    tempdrive::TempDrive c{'C', true};
    void SetUp() override {
        textcon::reset();
        c.makeHostDir("T");
    }
    std::string row(int y, int x1, int x2) {
        std::string out;
        for (int x = x1; x <= x2; ++x) {
            out += static_cast<char>(textcon::getCell(x, y).ch);
        }
        return out;
    }
};

TEST_F(CopyFixture, AMaskThatFindsNothingLeavesTheScreenAlone) {
    a.writeFile("RUN.EXE", "x");
    std::vector<textcon::Cell> before(textcon::cells(), textcon::cells() + 2000);
    install::copyFiles("A:\\*.XYZ", "C:\\T\\", 15, 13, 0x5F);
    install::copyFiles("A:\\NONE.EXE", "C:\\T\\", 15, 13, 0x5F);
    std::vector<textcon::Cell> after(textcon::cells(), textcon::cells() + 2000);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(),
                           [](const textcon::Cell& x, const textcon::Cell& y) {
                               return x.ch == y.ch && x.attr == y.attr;
                           }));
    EXPECT_TRUE(c.list("T").empty());
}

TEST_F(CopyFixture, AShortNameOverwritesTheLongerOneBeforeIt) {
    a.writeFile("AAAAAAAA.DAT", "long");
    a.writeFile("B.C", "");
    install::copyFiles("A:\\*.*", "C:\\T\\", 15, 13, 0x5F);
    EXPECT_EQ(row(13, 15, 31), "Copy B.C         ");
    EXPECT_EQ(row(14, 15, 24), "  to C:\\T\\");
    // The last block of B.C (0 bytes) was being written.
    EXPECT_EQ(row(13, 45, 53), "         ");
    EXPECT_EQ(row(14, 45, 54), "WRITE FILE");
    EXPECT_EQ(textcon::getCell(15, 13).attr, 0x5F);
    EXPECT_EQ(c.readFile("T/AAAAAAAA.DAT"), "long");
    EXPECT_TRUE(c.hostExists("T/B.C"));
    EXPECT_EQ(c.readFile("T/B.C"), "");
}

TEST_F(CopyFixture, FilesThatCannotBeWrittenAreNamedAndLeaveNothingBehind) {
    size_t before = install::notCopied().size();
    a.writeFile("ONE.DAT", std::string(1000, '1'));
    a.writeFile("TWO.DAT", std::string(10, '2'));
    // Room for TWO.DAT but not for ONE.DAT, which comes first.
    dosfs::setFreeBytes('C', 500);
    install::copyFiles("A:\\*.*", "C:\\T\\", 15, 13, 0x5F);
    EXPECT_EQ(c.list("T"), (std::vector<std::string>{"TWO.DAT"}));
    ASSERT_EQ(install::notCopied().size(), before + 1);
    EXPECT_EQ(install::notCopied().back(), "ONE.DAT");
    // A write-protected target: nothing can be created.
    dosfs::setFreeBytes('C', -1);
    dosfs::setWriteProtected('C', true);
    install::copyFiles("A:\\ONE.DAT", "C:\\T\\", 15, 13, 0x5F);
    EXPECT_EQ(install::notCopied().back(), "ONE.DAT");
    EXPECT_EQ(install::notCopied().size(), before + 2);
    dosfs::setWriteProtected('C', false);
}

// A KW.BAT names RUN.EXE: when RUN.EXE could not be copied the batch file of before stays (or
// none is written); any other missing file leaves the new KW.BAT.
TEST_F(CopyFixture, AQuietInstallationWritesKwBatOnlyWithRunExe) {
    struct Case {
        const char* what;
        size_t runSize, pictureSize;
        const char* oldBatch;  // nullptr: none
        const char* missing;
        bool newBatch;
    };
    const Case cases[] = {
        {"RUN.EXE does not fit", 1000, 10, "old batch", "RUN.EXE", false},
        {"RUN.EXE does not fit, no batch before", 1000, 10, nullptr, "RUN.EXE", false},
        {"a picture does not fit", 100, 1000, "old batch", "BIG.CGA", true},
    };
    for (const Case& k : cases) {
        tempdrive::TempDrive src{'A', false};
        tempdrive::TempDrive dst{'C', true};
        src.writeFile("RUN.EXE", std::string(k.runSize, 'r'));
        src.writeFile("BIG.CGA", std::string(k.pictureSize, 'p'));
        if (k.oldBatch != nullptr) {
            dst.writeFile("WIRBEL/KW.BAT", k.oldBatch);
        }
        size_t before = install::notCopied().size();
        dosfs::setFreeBytes('C', 500);
        EXPECT_EQ(install::installQuietly('A', 'A', 1, "C:\\WIRBEL"), dosfs::ioOk) << k.what;
        dosfs::setFreeBytes('C', -1);
        ASSERT_EQ(install::notCopied().size(), before + 1) << k.what;
        EXPECT_EQ(install::notCopied().back(), k.missing) << k.what;
        std::string want = k.newBatch ? install::hardDiskBatch("C:\\WIRBEL", "CGA")
                                      : (k.oldBatch != nullptr ? k.oldBatch : "");
        EXPECT_EQ(dst.readFile("WIRBEL/KW.BAT"), want) << k.what;
        EXPECT_EQ(dst.hostExists("WIRBEL/KW.BAT"), k.newBatch || k.oldBatch != nullptr) << k.what;
    }
}

}  // namespace
