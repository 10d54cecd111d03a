// DOS drives on host folders: path rules, the drive jail, 8.3 names, searches, IO results, faults.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dosfs.h"
#include "tests/support/tempdrive.h"

using tempdrive::TempDir;
using tempdrive::TempDrive;

namespace {

// Host path relative to the drive root, or "<error N>".
std::string resolved(const TempDrive& drive, const std::string& dosPath) {
    std::string host;
    int err = dosfs::resolve(dosPath, host);
    if (err != dosfs::ioOk) {
        return "<error " + std::to_string(err) + ">";
    }
    // The root itself has no slash after it, so the prefix test below would report it as outside.
    if (host == drive.root) {
        return "";
    }
    // The slash is part of the comparison. Without it a neighbouring folder such as /tmp/ab would
    // pass as lying inside /tmp/a.
    if (host.compare(0, drive.root.size() + 1, drive.root + "/") != 0) {
        return "<outside " + host + ">";
    }
    return host.substr(drive.root.size() + 1);
}

// Collects every name a search gives, in the order it gives them. The result of findFirst goes out
// through first, because an empty list alone does not tell a missing path from a pattern without a
// match.
std::vector<std::string> search(const std::string& pattern, uint8_t attr, int* first = nullptr) {
    std::vector<std::string> names;
    dosfs::SearchRec rec;
    int err = dosfs::findFirst(pattern, attr, rec);
    if (first != nullptr) {
        *first = err;
    }
    while (err == dosfs::ioOk) {
        names.push_back(rec.name);
        err = dosfs::findNext(rec);
    }
    return names;
}

// Any failure gives "<missing>", so a caller learns that the file could not be read but not which
// IO result came back.
std::string readDos(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (dosfs::readAll(path, bytes) != dosfs::ioOk) {
        return "<missing>";
    }
    return std::string(bytes.begin(), bytes.end());
}

int writeDos(const std::string& path, const std::string& text) {
    return dosfs::writeAll(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Counts the entries Linux lists for this process. Reading the folder itself takes a handle too,
// so only the difference between two counts means something.
size_t openHandles() {
    size_t n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

// Gives each test a fresh drive C with host names in mixed case, so that the lookups by DOS name
// have to ignore case. The drive is a member and so exists before SetUp and until after TearDown.
struct DosfsTest : ::testing::Test {
    void SetUp() override {
        c.writeFile("kw.bat", "RUN HD C EGA");
        c.writeFile("WIRBEL/menu.ega", "MENU");
        c.makeHostDir("Daten/Sub");
        c.makeHostDir("VERYLONG");
    }
    // Write protection, the free-space limit and the write fault belong to dosfs, not to the drive
    // object, and would otherwise last into the next test.
    void TearDown() override { dosfs::resetFaults(); }
    TempDrive c{'C'};
};

}  // namespace

TEST_F(DosfsTest, PathRulesResolveInsideTheDrive) {
    struct Case {
        const char* dos;
        const char* host;
    };
    // A bad or missing folder part gives 3, a bad last part gives 2. A last part that is merely
    // absent is no error, since new files need a path too: it comes back in upper case and cut to
    // 8.3, so neuedatei.txte becomes NEUEDATE.TXT. Parts that exist keep their host spelling, and
    // ".." at the root stays at the root.
    const Case cases[] = {
        {"KW.BAT", "kw.bat"},
        {"kw.bat", "kw.bat"},
        {"C:\\WIRBEL\\MENU.EGA", "WIRBEL/menu.ega"},
        {"c:/wirbel/Menu.Ega", "WIRBEL/menu.ega"},
        {"\\..\\..\\KW.BAT", "kw.bat"},
        {"C:..\\..\\WIRBEL\\.\\MENU.EGA", "WIRBEL/menu.ega"},
        {"WIRBEL\\..\\..\\KW.BAT", "kw.bat"},
        {"C:\\", ""},
        {"..", ""},
        {"WIRBEL\\", "WIRBEL"},
        {"DATEN\\SUB\\neu.txt", "Daten/Sub/NEU.TXT"},
        {"daten\\sub\\neuedatei.txte", "Daten/Sub/NEUEDATE.TXT"},
        {"VeryLongDirName\\x", "VERYLONG/X"},
        {"AKTIEN  .DPT", "AKTIEN.DPT"},
        {"NOPE\\X.TXT", "<error 3>"},
        {"KW.BAT\\X", "<error 3>"},
        {"A<B\\X", "<error 3>"},
        {"WIRBEL\\\\MENU.EGA", "<error 3>"},
        {".GIT\\X", "<error 3>"},
        {"Q:X", "<error 3>"},
        {"A.B.C", "<error 2>"},
        {".HIDDEN", "<error 2>"},
        {"*.TXT", "<error 2>"},
        {"A?B", "<error 2>"},
        {"X|Y", "<error 2>"},
        {"", "<error 2>"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(resolved(c, k.dos), k.host) << k.dos;
    }
}

TEST_F(DosfsTest, CurrentDirectoryPerDrive) {
    // The false leaves C as the current drive, which the next checks rely on.
    TempDrive d{'D', false};
    d.writeFile("DATA.TXT", "D");
    EXPECT_EQ(dosfs::currentDrive(), 'C');
    EXPECT_EQ(dosfs::currentDir(), "C:\\");
    ASSERT_EQ(dosfs::changeDir("wirbel"), dosfs::ioOk);
    EXPECT_EQ(dosfs::currentDir(), "C:\\WIRBEL");
    EXPECT_EQ(resolved(c, "MENU.EGA"), "WIRBEL/menu.ega");
    // The first name climbs from WIRBEL, the second starts at the root. Both must reach the same
    // file.
    EXPECT_EQ(resolved(c, "..\\KW.BAT"), "kw.bat");
    EXPECT_EQ(resolved(c, "\\KW.BAT"), "kw.bat");

    ASSERT_EQ(dosfs::setCurrentDrive('D'), dosfs::ioOk);
    EXPECT_EQ(dosfs::currentDir(), "D:\\");
    // Each drive remembers its own directory, so leaving C does not reset it.
    EXPECT_EQ(dosfs::currentDir('C'), "C:\\WIRBEL");
    // A drive-relative name takes the current directory of its own drive.
    EXPECT_EQ(readDos("C:MENU.EGA"), "MENU");
    EXPECT_EQ(readDos("DATA.TXT"), "D");
    // DATA.TXT exists on D only. The letter C must win over the current drive.
    EXPECT_EQ(readDos("C:DATA.TXT"), "<missing>");

    // A drive letter in the path makes that drive current, as ChDir does.
    ASSERT_EQ(dosfs::changeDir("C:\\DATEN\\SUB"), dosfs::ioOk);
    EXPECT_EQ(dosfs::currentDrive(), 'C');
    EXPECT_EQ(dosfs::currentDir('C'), "C:\\DATEN\\SUB");

    // None of these failures may move the current directory or drive, which the last check of the
    // test confirms for C. A file in place of a folder counts as a missing path.
    EXPECT_EQ(dosfs::changeDir("NOPE"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::changeDir("\\KW.BAT"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::changeDir("Q:\\"), dosfs::ioInvalidDrive);
    EXPECT_EQ(dosfs::setCurrentDrive('Q'), dosfs::ioInvalidDrive);
    EXPECT_EQ(dosfs::currentDir('C'), "C:\\DATEN\\SUB");
}

TEST_F(DosfsTest, SymlinksCannotLeaveTheDrive) {
    TempDir outside;
    {
        std::string secret = outside.path + "/secret.txt";
        FILE* f = std::fopen(secret.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("SECRET", f);
        std::fclose(f);
    }
    // Five links follow: a folder outside, a file outside, a file outside that does not exist yet,
    // a folder inside, and a relative one that climbs from Daten to above the drive root.
    ASSERT_EQ(::symlink(outside.path.c_str(), c.host("LINK").c_str()), 0);
    ASSERT_EQ(::symlink((outside.path + "/secret.txt").c_str(), c.host("FILE.TXT").c_str()), 0);
    ASSERT_EQ(::symlink((outside.path + "/new.txt").c_str(), c.host("NEW.TXT").c_str()), 0);
    ASSERT_EQ(::symlink(c.host("WIRBEL").c_str(), c.host("INLINK").c_str()), 0);
    ASSERT_EQ(::symlink("../..", c.host("Daten/UP").c_str()), 0);

    dosfs::File f;
    // A link in the folder part that leads out is answered as a missing path, a link as the last
    // part as access denied.
    EXPECT_EQ(dosfs::open(f, "LINK\\SECRET.TXT", dosfs::ReadOnly), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::open(f, "FILE.TXT", dosfs::ReadOnly), dosfs::ioAccessDenied);
    // Following this dangling link would create new.txt outside the drive. The lstat below proves
    // that nothing appeared there.
    EXPECT_EQ(dosfs::create(f, "NEW.TXT"), dosfs::ioAccessDenied);
    EXPECT_EQ(dosfs::create(f, "DATEN\\UP\\X.TXT"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::changeDir("LINK"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::makeDir("LINK\\X"), dosfs::ioPathNotFound);
    // A failed open or create leaves the record closed.
    EXPECT_EQ(f.handle, -1);
    struct stat sb {};
    EXPECT_NE(::lstat((outside.path + "/new.txt").c_str(), &sb), 0);

    std::vector<std::string> names = search("*.*", dosfs::AttrAnyFile);
    // The links that lead out are not listed either, while INLINK is.
    EXPECT_EQ(names, (std::vector<std::string>{"DATEN", "INLINK", "KW.BAT", "VERYLONG", "WIRBEL"}));
    // A link that stays inside the drive works like the folder it names.
    EXPECT_EQ(readDos("INLINK\\MENU.EGA"), "MENU");
}

TEST_F(DosfsTest, NamesMatchWithoutCaseAndNewNamesAreUpperCase8Dot3) {
    // The base name has twelve letters, so it is no 8.3 name. The next two files differ only in
    // case, which a Linux host allows and DOS does not.
    c.writeFile("longfilename.txt", "L");
    c.writeFile("a.txt", "lower");
    c.writeFile("A.TXT", "upper");

    EXPECT_EQ(readDos("MENU.EGA"), "<missing>");
    EXPECT_EQ(readDos("wirbel\\MENU.ega"), "MENU");
    // Host names that are no 8.3 names are invisible, even though DOS would cut them.
    EXPECT_EQ(readDos("LONGFILENAME.TXT"), "<missing>");
    EXPECT_EQ(readDos("LONGFILE.TXT"), "<missing>");
    // Of two host names differing only in case the upper-case one answers.
    EXPECT_EQ(readDos("a.txt"), "upper");
    EXPECT_EQ(search("*.TXT", 0), (std::vector<std::string>{"A.TXT"}));

    ASSERT_EQ(writeDos("neu.dat", "1"), dosfs::ioOk);
    ASSERT_EQ(writeDos("daten\\verylongname.text", "2"), dosfs::ioOk);
    ASSERT_EQ(dosfs::makeDir("aktien"), dosfs::ioOk);
    // The file exists as menu.ega. Writing must reuse that host file, and the listing below shows
    // that no second one in upper case was made beside it.
    ASSERT_EQ(writeDos("wirbel\\MENU.EGA", "NEW"), dosfs::ioOk);
    // CP437 ü (81h) is upper-cased to Ü (9Ah) and stored as UTF-8 on the host.
    ASSERT_EQ(writeDos("m\x81ller.dpt", "3"), dosfs::ioOk);

    EXPECT_EQ(c.readFile("NEU.DAT"), "1");
    // Both parts are cut, verylongname to eight letters and text to three, while the folder keeps
    // its host spelling Daten.
    EXPECT_EQ(c.readFile("Daten/VERYLONG.TEX"), "2");
    EXPECT_TRUE(c.hostExists("AKTIEN"));
    EXPECT_EQ(c.list("WIRBEL"), (std::vector<std::string>{"menu.ega"}));
    EXPECT_EQ(c.readFile("WIRBEL/menu.ega"), "NEW");
    EXPECT_EQ(c.readFile("M\xC3\x9CLLER.DPT"), "3");
    // The search answers in CP437, with the single byte 9Ah, although the host name holds two
    // UTF-8 bytes.
    EXPECT_EQ(search("*.DPT", 0), (std::vector<std::string>{"M\x9ALLER.DPT"}));
    EXPECT_EQ(readDos("M\x9ALLER.DPT"), "3");
}

TEST_F(DosfsTest, FindFirstNextPatternsAndAttributes) {
    TempDrive e{'E', false};
    e.writeFile("B.DPT", "b");
    e.writeFile("AKTIENXY.DPT", "a");
    e.writeFile("NOTE.TXT", "12345");
    e.writeFile("README", "r");
    e.writeFile("RO.DPT", "ro");
    e.writeFile("SUB/X.DPT", "x");
    // Taking away the write permission makes the file read-only for DOS. It is still found with
    // attribute 0.
    ASSERT_EQ(::chmod(e.host("RO.DPT").c_str(), 0444), 0);

    using V = std::vector<std::string>;
    struct Case {
        const char* pattern;
        uint8_t attr;
        int first;
        V names;
    };
    // Ordinary files are found whatever attributes are asked for, except with AttrVolume alone.
    // AttrDirectory adds folders to the files instead of replacing them. "*" without a dot matches
    // only names without an extension, and "." and ".." appear in a subfolder but not in the root.
    // A good path without a match gives ioNoMoreFiles, a bad path ioPathNotFound.
    const Case cases[] = {
        {"E:*.DPT", 0, 0, {"AKTIENXY.DPT", "B.DPT", "RO.DPT"}},
        {"E:\\*.dpt", dosfs::AttrArchive, 0, {"AKTIENXY.DPT", "B.DPT", "RO.DPT"}},
        {"E:*.*", 0, 0, {"AKTIENXY.DPT", "B.DPT", "NOTE.TXT", "README", "RO.DPT"}},
        {"E:*.*",
         dosfs::AttrDirectory,
         0,
         {"AKTIENXY.DPT", "B.DPT", "NOTE.TXT", "README", "RO.DPT", "SUB"}},
        {"E:*.*",
         dosfs::AttrHidden | dosfs::AttrSystem,
         0,
         {"AKTIENXY.DPT", "B.DPT", "NOTE.TXT", "README", "RO.DPT"}},
        {"E:*", 0, 0, {"README"}},
        {"E:?.DPT", 0, 0, {"B.DPT"}},
        {"E:B?.DPT", 0, 0, {"B.DPT"}},            // '?' also matches the padding
        {"E:AKT*XX.D*", 0, 0, {"AKTIENXY.DPT"}},  // what follows '*' in a field is ignored
        {"E:NOTE.TXT", 0, 0, {"NOTE.TXT"}},
        {"E:SUB\\*.*", dosfs::AttrDirectory, 0, {".", "..", "X.DPT"}},
        {"E:SUB\\*.*", 0, 0, {"X.DPT"}},
        {"E:\\SUB\\..\\*.TXT", 0, 0, {"NOTE.TXT"}},
        {"E:*.XYZ", 0, dosfs::ioNoMoreFiles, {}},
        {"E:*.*", dosfs::AttrVolume, dosfs::ioNoMoreFiles, {}},
        {"E:NOPE\\*.*", 0, dosfs::ioPathNotFound, {}},
        {"E:NOTE.TXT\\*.*", 0, dosfs::ioPathNotFound, {}},
        {"E:A<B.*", 0, dosfs::ioFileNotFound, {}},
        {"Q:*.*", 0, dosfs::ioPathNotFound, {}},
    };
    for (const Case& k : cases) {
        // Starts at a value that no case expects, so first has to be set by the search.
        int first = -1;
        EXPECT_EQ(search(k.pattern, k.attr, &first), k.names) << k.pattern;
        EXPECT_EQ(first, k.first) << k.pattern;
    }
}

TEST_F(DosfsTest, SearchRecordHoldsAttributesSizeAndPackedTime) {
    c.writeFile("NOTE.TXT", "12345");
    c.writeFile("RO.DAT", "");
    ASSERT_EQ(::chmod(c.host("RO.DAT").c_str(), 0444), 0);
    struct tm tm {};
    // The C library counts years from 1900 and months from 0, so 89 and 9 stand for October 1989.
    tm.tm_year = 89;
    tm.tm_mon = 9;
    tm.tm_mday = 1;
    tm.tm_hour = 13;
    tm.tm_min = 45;
    tm.tm_sec = 31;
    // Lets mktime find out whether summer time applies, so the local hour stays 13 in any time
    // zone.
    tm.tm_isdst = -1;
    struct utimbuf times {};
    times.actime = times.modtime = std::mktime(&tm);
    ASSERT_EQ(::utime(c.host("NOTE.TXT").c_str(), &times), 0);

    dosfs::SearchRec rec;
    ASSERT_EQ(dosfs::findFirst("NOTE.TXT", 0, rec), dosfs::ioOk);
    EXPECT_EQ(rec.name, "NOTE.TXT");
    EXPECT_EQ(rec.attr, dosfs::AttrArchive);
    EXPECT_EQ(rec.size, 5u);
    // DOS counts years from 1980 in the bits from 9 up, so 1989 is 9. The month starts at 1 and
    // sits at bit 5, so the 9 above becomes 10 here.
    uint32_t date = 9u << 9 | 10u << 5 | 1u;
    // Seconds are stored in steps of two, so 31 becomes 15 and the odd second is lost.
    uint32_t time = 13u << 11 | 45u << 5 | 15u;
    EXPECT_EQ(rec.time, date << 16 | time);
    EXPECT_EQ(dosfs::findNext(rec), dosfs::ioNoMoreFiles);
    // A finished search stays finished, however often it is asked.
    EXPECT_EQ(dosfs::findNext(rec), dosfs::ioNoMoreFiles);

    ASSERT_EQ(dosfs::findFirst("RO.DAT", 0, rec), dosfs::ioOk);
    EXPECT_EQ(rec.attr, dosfs::AttrArchive | dosfs::AttrReadOnly);
    ASSERT_EQ(dosfs::findFirst("WIRBEL", dosfs::AttrDirectory, rec), dosfs::ioOk);
    EXPECT_EQ(rec.attr, dosfs::AttrDirectory);
    // Without AttrDirectory a folder is not found even by its exact name.
    EXPECT_EQ(dosfs::findFirst("WIRBEL", 0, rec), dosfs::ioNoMoreFiles);
}

TEST_F(DosfsTest, DirectoriesFilesAndTheirErrors) {
    TempDrive d{'D', false};
    EXPECT_EQ(dosfs::makeDir("AKTIEN"), dosfs::ioOk);
    EXPECT_TRUE(dosfs::dirExists("C:\\AKTIEN"));
    // exists answers for files only; folders have dirExists.
    EXPECT_FALSE(dosfs::exists("C:\\AKTIEN"));
    EXPECT_EQ(dosfs::makeDir("C:\\AKTIEN"), dosfs::ioAccessDenied);  // exists already
    EXPECT_EQ(dosfs::makeDir("KW.BAT"), dosfs::ioAccessDenied);
    EXPECT_EQ(dosfs::makeDir("NOPE\\X"), dosfs::ioPathNotFound);
    // The bad name is the last part, for which resolve gives 2, yet makeDir answers 3.
    EXPECT_EQ(dosfs::makeDir("A<B"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::makeDir("C:\\"), dosfs::ioAccessDenied);
    EXPECT_EQ(dosfs::makeDir("C:\\NEU\\"), dosfs::ioPathNotFound);
    EXPECT_FALSE(c.hostExists("NEU"));

    ASSERT_EQ(writeDos("AKTIEN\\ALPHA-AG.DPT", "x"), dosfs::ioOk);
    EXPECT_EQ(dosfs::removeDir("AKTIEN"), dosfs::ioAccessDenied);  // not empty
    EXPECT_EQ(dosfs::removeDir("NOPE"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::removeDir("KW.BAT"), dosfs::ioPathNotFound);
    // The root can never be removed and gives the same answer as the current directory.
    EXPECT_EQ(dosfs::removeDir("\\"), dosfs::ioCurrentDir);
    ASSERT_EQ(dosfs::changeDir("DATEN\\SUB"), dosfs::ioOk);
    EXPECT_EQ(dosfs::removeDir("\\DATEN\\SUB"), dosfs::ioCurrentDir);
    // The directory has to be left first. The same removeDir then succeeds.
    ASSERT_EQ(dosfs::changeDir("\\"), dosfs::ioOk);
    EXPECT_EQ(dosfs::removeDir("\\DATEN\\SUB"), dosfs::ioOk);
    EXPECT_FALSE(c.hostExists("Daten/Sub"));

    uint32_t sz = 99;
    EXPECT_EQ(dosfs::fileSize("aktien\\alpha-ag.dpt", sz), dosfs::ioOk);
    EXPECT_EQ(sz, 1u);
    EXPECT_EQ(dosfs::fileSize("NOPE.DPT", sz), dosfs::ioFileNotFound);
    EXPECT_EQ(dosfs::fileSize("NOPE\\X.DPT", sz), dosfs::ioPathNotFound);
    // A folder has no file size and counts as a file that is not there.
    EXPECT_EQ(dosfs::fileSize("AKTIEN", sz), dosfs::ioFileNotFound);

    EXPECT_EQ(dosfs::rename("KW.BAT", "START.BAT"), dosfs::ioOk);
    EXPECT_EQ(c.list(""),
              (std::vector<std::string>{"AKTIEN", "Daten", "START.BAT", "VERYLONG", "WIRBEL"}));
    // A rename never replaces an existing file. The host's own rename would do so without a word,
    // so the target has to be checked first.
    EXPECT_EQ(dosfs::rename("START.BAT", "WIRBEL\\MENU.EGA"), dosfs::ioAccessDenied);
    EXPECT_EQ(dosfs::rename("KW.BAT", "X.BAT"), dosfs::ioFileNotFound);
    EXPECT_EQ(dosfs::rename("START.BAT", "NOPE\\X.BAT"), dosfs::ioPathNotFound);
    // A rename only moves a name within its drive; nothing is copied to another one.
    EXPECT_EQ(dosfs::rename("START.BAT", "D:X.BAT"), dosfs::ioNotSameDrive);

    EXPECT_EQ(dosfs::erase("START.BAT"), dosfs::ioOk);
    EXPECT_FALSE(c.hostExists("START.BAT"));
    EXPECT_EQ(dosfs::erase("START.BAT"), dosfs::ioFileNotFound);
    EXPECT_EQ(dosfs::erase("NOPE\\START.BAT"), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::erase("AKTIEN"), dosfs::ioAccessDenied);
    c.writeFile("RO.DAT", "r");
    ASSERT_EQ(::chmod(c.host("RO.DAT").c_str(), 0444), 0);
    // On the host the folder's permissions decide about deleting, so a read-only file could be
    // removed there. The refusal has to come from dosfs.
    EXPECT_EQ(dosfs::erase("RO.DAT"), dosfs::ioAccessDenied);  // DOS keeps read-only files
    EXPECT_TRUE(c.hostExists("RO.DAT"));

    EXPECT_GT(dosfs::diskFree('C'), 0);
    // An unmapped drive gives -1, which differs from the 0 of a full disk.
    EXPECT_EQ(dosfs::diskFree('Q'), -1);
}

TEST_F(DosfsTest, HandlesReadWriteSeekTruncate) {
    dosfs::File f;
    ASSERT_EQ(dosfs::create(f, "DATA.BIN"), dosfs::ioOk);
    std::vector<uint8_t> all(256);
    for (int i = 0; i < 256; ++i) {
        // Each byte holds its own offset, so a read from the wrong place shows at once.
        all[i] = static_cast<uint8_t>(i);
    }
    ASSERT_EQ(dosfs::write(f, all.data(), 256), dosfs::ioOk);
    uint32_t pos = 0;
    uint32_t sz = 0;
    EXPECT_EQ(dosfs::position(f, pos), dosfs::ioOk);
    EXPECT_EQ(pos, 256u);
    EXPECT_EQ(dosfs::seek(f, 10), dosfs::ioOk);
    uint8_t b[4] = {};
    EXPECT_EQ(dosfs::read(f, b, 4), dosfs::ioOk);
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[3], 13);
    // Cuts at the current position: the seek to 10 and the read of 4 bytes leave it at 14, so 14
    // bytes remain.
    EXPECT_EQ(dosfs::truncate(f), dosfs::ioOk);
    EXPECT_EQ(dosfs::size(f, sz), dosfs::ioOk);
    EXPECT_EQ(sz, 14u);
    EXPECT_EQ(dosfs::close(f), dosfs::ioOk);
    EXPECT_EQ(dosfs::close(f), dosfs::ioOk);  // a second close is harmless
    EXPECT_EQ(c.readBytes("DATA.BIN"), std::vector<uint8_t>(all.begin(), all.begin() + 14));

    EXPECT_EQ(dosfs::read(f, b, 1), dosfs::ioFileNotOpen);
    EXPECT_EQ(dosfs::write(f, b, 1), dosfs::ioFileNotOpen);

    // Short reads: an error unless the caller takes the count.
    ASSERT_EQ(dosfs::open(f, "DATA.BIN", dosfs::ReadOnly), dosfs::ioOk);
    std::vector<uint8_t> buf(20);
    // The file has only 14 bytes. Without a count argument a read must be filled completely.
    EXPECT_EQ(dosfs::read(f, buf.data(), 20), dosfs::ioReadError);
    ASSERT_EQ(dosfs::seek(f, 0), dosfs::ioOk);
    uint32_t done = 0;
    EXPECT_EQ(dosfs::read(f, buf.data(), 20, &done), dosfs::ioOk);
    EXPECT_EQ(done, 14u);
    // At the end of the file the read still succeeds with a count of 0, which is how a caller
    // finds the end.
    EXPECT_EQ(dosfs::read(f, buf.data(), 20, &done), dosfs::ioOk);
    EXPECT_EQ(done, 0u);
    EXPECT_EQ(dosfs::write(f, b, 1), dosfs::ioAccessDenied);
    // Opening an open record again closes the first handle and reopens: no handle leaks.
    size_t handles = openHandles();
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(dosfs::open(f, "DATA.BIN", dosfs::WriteOnly), dosfs::ioOk);
    }
    EXPECT_EQ(openHandles(), handles);
    // WriteOnly refuses reading, just as ReadOnly refused writing above.
    EXPECT_EQ(dosfs::read(f, b, 1), dosfs::ioAccessDenied);
    dosfs::close(f);

    EXPECT_EQ(dosfs::open(f, "NOPE.BIN", dosfs::ReadOnly), dosfs::ioFileNotFound);
    EXPECT_EQ(dosfs::open(f, "NOPE\\X.BIN", dosfs::ReadOnly), dosfs::ioPathNotFound);
    EXPECT_EQ(dosfs::open(f, "WIRBEL", dosfs::ReadOnly), dosfs::ioAccessDenied);
    EXPECT_EQ(dosfs::create(f, "WIRBEL"), dosfs::ioAccessDenied);
    // resolve gives 2 for a wildcard in the last part, but create answers 3.
    EXPECT_EQ(dosfs::create(f, "A*B"), dosfs::ioPathNotFound);
    // A host pipe is no DOS file: opening it must not hang the program.
    ASSERT_EQ(::mkfifo(c.host("PIPE.DAT").c_str(), 0666), 0);
    EXPECT_EQ(dosfs::open(f, "PIPE.DAT", dosfs::ReadOnly), dosfs::ioAccessDenied);
    EXPECT_EQ(dosfs::create(f, "PIPE.DAT"), dosfs::ioAccessDenied);
    // The pipe is hidden from exists and from searches as well, so no caller is led to open it.
    EXPECT_FALSE(dosfs::exists("PIPE.DAT"));
    EXPECT_EQ(search("PIPE.DAT", dosfs::AttrAnyFile), std::vector<std::string>{});
    EXPECT_EQ(f.handle, -1);
}

TEST_F(DosfsTest, WriteProtectedDriveRefusesEveryChange) {
    dosfs::File open;
    // Opened before the protection is set, so that write and truncate have to check the drive on
    // their own and cannot rely on open having refused.
    ASSERT_EQ(dosfs::open(open, "KW.BAT", dosfs::ReadWrite), dosfs::ioOk);
    dosfs::setWriteProtected('C', true);
    dosfs::File f;
    uint8_t byte = 'X';
    EXPECT_EQ(dosfs::create(f, "NEW.DAT"), dosfs::ioWriteProtected);
    // The refusal must come before the file is emptied. The contents are compared at the end.
    EXPECT_EQ(dosfs::create(f, "KW.BAT"), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::open(f, "KW.BAT", dosfs::WriteOnly), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::open(f, "KW.BAT", dosfs::ReadWrite), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::write(open, &byte, 1), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::truncate(open), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::erase("KW.BAT"), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::rename("KW.BAT", "X.BAT"), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::makeDir("NEU"), dosfs::ioWriteProtected);
    EXPECT_EQ(dosfs::removeDir("VERYLONG"), dosfs::ioWriteProtected);
    EXPECT_EQ(writeDos("NEW.DAT", "x"), dosfs::ioWriteProtected);
    // Reading goes on as usual.
    EXPECT_EQ(readDos("KW.BAT"), "RUN HD C EGA");
    EXPECT_EQ(search("*.BAT", 0), (std::vector<std::string>{"KW.BAT"}));
    dosfs::close(open);

    // The listing shows that nothing was added, removed or renamed by the refused calls.
    EXPECT_EQ(c.list(""), (std::vector<std::string>{"Daten", "VERYLONG", "WIRBEL", "kw.bat"}));
    EXPECT_EQ(c.readFile("kw.bat"), "RUN HD C EGA");
    dosfs::resetFaults();
    // The same write succeeds once the protection is gone, so the protection was what stopped it.
    EXPECT_EQ(writeDos("NEW.DAT", "x"), dosfs::ioOk);
}

TEST_F(DosfsTest, FullDiskWritesWhatFitsThenAnswers101) {
    dosfs::setFreeBytes('C', 10);
    EXPECT_EQ(dosfs::diskFree('C'), 10);
    dosfs::File f;
    ASSERT_EQ(dosfs::create(f, "FULL.DAT"), dosfs::ioOk);
    std::string text = "0123456789ABCDEFGHIJKLMNO";
    // The first 10 of the 25 bytes are written and use up the room, and the call still reports the
    // full disk.
    EXPECT_EQ(dosfs::write(f, text.data(), 25), dosfs::ioDiskFull);
    EXPECT_EQ(dosfs::write(f, text.data(), 1), dosfs::ioDiskFull);
    EXPECT_EQ(dosfs::diskFree('C'), 0);
    uint32_t done = 99;
    EXPECT_EQ(dosfs::write(f, text.data(), 5, &done), dosfs::ioOk);  // the count tells instead
    EXPECT_EQ(done, 0u);
    // Writing over bytes the file already has needs no room.
    ASSERT_EQ(dosfs::seek(f, 0), dosfs::ioOk);
    // Only growth takes room. These ten bytes replace the ten already there, so the write succeeds
    // with nothing free.
    EXPECT_EQ(dosfs::write(f, "abcdefghij", 10), dosfs::ioOk);
    dosfs::close(f);
    EXPECT_EQ(c.readFile("FULL.DAT"), "abcdefghij");

    // Erasing gives the room back.
    ASSERT_EQ(dosfs::erase("FULL.DAT"), dosfs::ioOk);
    EXPECT_EQ(dosfs::diskFree('C'), 10);
    EXPECT_EQ(writeDos("FIT.DAT", "0123456789"), dosfs::ioOk);
    // The disk is full here. This works only because emptying the old file gives its ten bytes
    // back before the new ones are written.
    EXPECT_EQ(writeDos("FIT.DAT", "0123456789"), dosfs::ioOk);  // the old contents are freed
    // Creating a file takes no room, so MORE.DAT remains as an empty file after the failed write.
    // replaceFile behaves differently, as its own test shows.
    EXPECT_EQ(writeDos("MORE.DAT", "x"), dosfs::ioDiskFull);
    // Sets the room left from now on to 3 bytes, whatever files are already there.
    dosfs::setFreeBytes('C', 3);
    ASSERT_EQ(dosfs::create(f, "PART.DAT"), dosfs::ioOk);
    EXPECT_EQ(dosfs::write(f, "12345", 5, &done), dosfs::ioOk);
    // With a count argument the partial write reports success, so the caller has to compare the
    // count with what it asked for.
    EXPECT_EQ(done, 3u);
    dosfs::close(f);
    EXPECT_EQ(c.readFile("PART.DAT"), "123");
    EXPECT_EQ(c.readFile("MORE.DAT"), "");
    EXPECT_TRUE(c.hostExists("MORE.DAT"));
}

TEST_F(DosfsTest, DisksOfADriveAreChanged) {
    // The drive has two disks, numbered 0 and 1. The last argument of writeFile chooses the disk,
    // and disk 0 is in the drive at the start.
    TempDrive a{'A', false, 2};
    a.writeFile("DISK1.TXT", "1", 0);
    a.writeFile("SUB/DISK2.TXT", "2", 1);
    EXPECT_TRUE(dosfs::exists("A:DISK1.TXT"));
    EXPECT_FALSE(dosfs::exists("A:\\SUB\\DISK2.TXT"));
    // Returns the number of the disk now in the drive.
    EXPECT_EQ(dosfs::nextDisk('A'), 1);
    // Sets a directory that only the second disk has, to show below that a disk change forgets it.
    ASSERT_EQ(dosfs::changeDir("A:\\SUB"), dosfs::ioOk);
    EXPECT_EQ(readDos("A:DISK2.TXT"), "2");
    EXPECT_FALSE(dosfs::exists("A:\\DISK1.TXT"));
    EXPECT_EQ(dosfs::nextDisk('A'), 0);  // wraps round; the current directory is the root again
    EXPECT_EQ(dosfs::currentDir('A'), "A:\\");
    EXPECT_EQ(readDos("A:DISK1.TXT"), "1");
    EXPECT_EQ(dosfs::insertDisk('A', 1), 1);
    // The highest number is 1 with two disks. A number beyond it is refused with -1.
    EXPECT_EQ(dosfs::insertDisk('A', 2), -1);
    EXPECT_EQ(dosfs::nextDisk('Q'), -1);
}

TEST(DosfsErrno, HostErrorsBecomeIoResults) {
    struct Case {
        int err;
        bool pathPart;
        int io;
    };
    // ENOENT is the one error tested both ways: 2 when the file is missing, 3 when a folder on the
    // way to it is. A full disk and a used-up quota both become 101, and 0 stays 0.
    const Case cases[] = {
        {ENOENT, false, 2},  {ENOENT, true, 3},  {ENOTDIR, false, 3},  {EACCES, false, 5},
        {EPERM, false, 5},   {EISDIR, false, 5}, {ENOSPC, false, 101}, {EDQUOT, false, 101},
        {EROFS, false, 150}, {EMFILE, false, 4}, {0, false, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(dosfs::ioResultFromErrno(k.err, k.pathPart), k.io) << k.err;
    }
}

namespace {

// A whole-file read takes at most one block, however large the file says it is: a huge file
// costs no memory, a large one gives its first block.
TEST(DosFiles, ReadAllTakesAtMostOneBlock) {
    TempDrive c;
    std::string big(100000, 'x');
    big[0] = 'A';
    // Marks the last byte of the first block, so the check of back() proves that the read stops
    // exactly there.
    big[dosfs::maxBlock - 1] = 'Z';
    c.writeFile("BIG.DAT", big);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(dosfs::readAll("C:BIG.DAT", bytes), dosfs::ioOk);
    ASSERT_EQ(bytes.size(), dosfs::maxBlock);
    EXPECT_EQ(bytes.front(), 'A');
    EXPECT_EQ(bytes.back(), 'Z');

    // A sparse file of 5 GiB: read in the same block, allocated by what is read.
    int fd = ::open(c.host("HUGE.DAT").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // Sets the length without writing data. 5 GiB does not fit in 32 bits, so the shift needs the
    // LL.
    ASSERT_EQ(::ftruncate(fd, 5LL << 30), 0);
    ::close(fd);
    ASSERT_EQ(dosfs::readAll("C:HUGE.DAT", bytes), dosfs::ioOk);
    EXPECT_EQ(bytes.size(), dosfs::maxBlock);
    // Memory must follow the bytes read and not the stated size. The factor 2 leaves room for the
    // way a vector grows.
    EXPECT_LE(bytes.capacity(), 2 * static_cast<size_t>(dosfs::maxBlock));

    // The third argument lowers the limit further, here to 10 bytes.
    ASSERT_EQ(dosfs::readAll("C:BIG.DAT", bytes, 10), dosfs::ioOk);
    EXPECT_EQ(bytes.size(), 10u);
}

}  // namespace

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A replaced file is the old one or the new one, never a mixture or a stump.
TEST(DosFiles, ReplaceFileIsAllOrNothing) {
    struct Case {
        const char* what;
        const char* old;  // nullptr: no file before
        const char* bytes;
        bool keepTail;
        int64_t freeBytes;  // -1: no limit
        bool writeProtect;
        int result;
        const char* after;  // nullptr: no file after
    };
    // keepTail writes the new bytes over the start and keeps what the old file has beyond them:
    // "abc" over "0123456789" gives "abc3456789". In the full-disk cases 13 bytes meet 5 free
    // ones, and even the part that would fit must not be left behind.
    const Case cases[] = {
        {"new content", "old-old", "new", false, -1, false, dosfs::ioOk, "new"},
        {"tail kept", "0123456789", "abc", true, -1, false, dosfs::ioOk, "abc3456789"},
        {"longer than old", "01", "abcdef", true, -1, false, dosfs::ioOk, "abcdef"},
        {"new file", nullptr, "new", false, -1, false, dosfs::ioOk, "new"},
        {"disk full keeps old", "old", "a longer text", false, 5, false, dosfs::ioDiskFull, "old"},
        {"disk full, no stump", nullptr, "a longer text", false, 5, false, dosfs::ioDiskFull,
         nullptr},
        {"write-protected", "old", "new", false, -1, true, dosfs::ioWriteProtected, "old"},
    };
    for (const Case& c : cases) {
        TempDrive drive;
        if (c.old != nullptr) {
            drive.writeFile("DEPOT/BENUTZER.DAT", c.old);
        } else {
            drive.makeHostDir("DEPOT");
        }
        // The limits are set after the old file is in place, so they apply to the replacement
        // alone.
        dosfs::setFreeBytes('C', c.freeBytes);
        dosfs::setWriteProtected('C', c.writeProtect);
        EXPECT_EQ(dosfs::replaceFile("C:\\DEPOT\\BENUTZER.DAT", bytesOf(c.bytes), c.keepTail),
                  c.result)
            << c.what;
        EXPECT_EQ(drive.hostExists("DEPOT/BENUTZER.DAT"), c.after != nullptr) << c.what;
        if (c.after != nullptr) {
            EXPECT_EQ(drive.readFile("DEPOT/BENUTZER.DAT"), c.after) << c.what;
        }
        // Looks at the whole folder, so a helper file left over from the replacement would be
        // found.
        EXPECT_EQ(drive.list("DEPOT").size(), c.after != nullptr ? 1u : 0u) << c.what;
        // The limits must be lifted for the next case. No fixture does it here.
        dosfs::resetFaults();
    }
}

}  // namespace

namespace {

// A scripted failure strikes from the change after the given count on, and only then.
TEST(DosFiles, WriteFaultStrikesAfterItsCount) {
    struct Case {
        int64_t after;
        int code;
        int firstWrite;   // result of the first write
        int secondWrite;  // result of the second
    };
    // A count of -1 means no fault and 0 strikes at the first write. For a full disk the create is
    // not counted, so 1 spares one write. For write protection it is, so 2 covers the create and
    // one write.
    const Case cases[] = {
        {-1, dosfs::ioDiskFull, dosfs::ioOk, dosfs::ioOk},
        {0, dosfs::ioDiskFull, dosfs::ioDiskFull, dosfs::ioDiskFull},
        {1, dosfs::ioDiskFull, dosfs::ioOk, dosfs::ioDiskFull},
        {2, dosfs::ioWriteProtected, dosfs::ioOk, dosfs::ioWriteProtected},
    };
    for (const Case& c : cases) {
        TempDrive drive;
        // Set before the create, because with ioWriteProtected the create already uses up one of
        // the changes.
        dosfs::setWriteFault(c.after, c.code);
        dosfs::File f;
        // The create counts as a change where write protection is concerned.
        ASSERT_EQ(dosfs::create(f, "C:A.DAT"), dosfs::ioOk) << c.after;
        EXPECT_EQ(dosfs::write(f, "abc", 3), c.firstWrite) << c.after;
        EXPECT_EQ(dosfs::write(f, "def", 3), c.secondWrite) << c.after;
        dosfs::close(f);
        dosfs::resetFaults();
    }
}

}  // namespace

namespace {

// What the change handler saw: how often it was called and the file's bytes at the last call.
int changeCalls = 0;
std::string bytesAtChange;
std::string watchedHostFile;

// Reads the host file directly and not through dosfs, so it sees only what has really reached the
// disk. If the file is gone the stream does not open and the bytes become empty, which is what the
// erase and rename cases expect.
void noteChange() {
    ++changeCalls;
    std::ifstream in(watchedHostFile, std::ios::binary);
    bytesAtChange.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A drive kept elsewhere (the browser's IndexedDB) is stored when the handler is called: after
// every completed change, with the change already on the disk, and never for a mere read or a
// refused change.
TEST(DosFiles, ChangeHandlerHearsEveryCompletedChangeAfterItIsDone) {
    struct Case {
        const char* what;
        // Returns 0 when the step went as planned. The read, search and refused erase turn their
        // own check into 0 or 1, so the expected error 2 of the erase counts as success.
        std::function<int()> change;
        bool heard;
        const char* bytesThen;  // KW.BAT's bytes when the handler was last called (nullptr: any)
    };
    const Case cases[] = {
        {"replace", [] { return dosfs::replaceFile("C:\\KW.BAT", bytesOf("NEW"), false); }, true,
         "NEW"},
        {"write and close",
         [] {
             dosfs::File f;
             int err = dosfs::create(f, "C:\\KW.BAT");
             dosfs::write(f, "ABC", 3);
             // A failed create is reported first. Otherwise the result of close counts, after
             // which ABC must be on the disk.
             return err != dosfs::ioOk ? err : dosfs::close(f);
         },
         true, "ABC"},
        {"erase", [] { return dosfs::erase("C:\\KW.BAT"); }, true, ""},
        {"rename", [] { return dosfs::rename("C:\\KW.BAT", "C:\\KW2.BAT"); }, true, ""},
        {"make directory", [] { return dosfs::makeDir("C:\\NEU"); }, true, nullptr},
        {"remove directory", [] { return dosfs::removeDir("C:\\DATEN\\SUB"); }, true, nullptr},
        {"read", [] { return readDos("C:\\KW.BAT") == "RUN HD C EGA" ? 0 : 1; }, false, nullptr},
        {"open for reading and close",
         [] {
             dosfs::File f;
             int err = dosfs::open(f, "C:\\KW.BAT", dosfs::ReadOnly);
             return err != dosfs::ioOk ? err : dosfs::close(f);
         },
         false, nullptr},
        {"search", [] { return search("C:\\*.*", 0).empty() ? 1 : 0; }, false, nullptr},
        {"refused erase", [] { return dosfs::erase("C:\\NOFILE.DAT") == 2 ? 0 : 1; }, false,
         nullptr},
    };
    for (const Case& k : cases) {
        // Each case needs its own drive, since some of them erase or rename the file the others
        // use.
        TempDrive drive{'C'};
        drive.writeFile("kw.bat", "RUN HD C EGA");
        drive.makeHostDir("Daten/Sub");
        // The host name is in lower case and stays so when the file is written again, so this path
        // remains right for the replace and write cases.
        watchedHostFile = drive.root + "/kw.bat";
        changeCalls = 0;
        // Differs from the empty string, so the erase and rename cases cannot pass unless the
        // handler was called.
        bytesAtChange = "<none>";
        // Set only after the files are laid down, so that preparing the drive is not counted.
        dosfs::setChangeHandler(noteChange);
        EXPECT_EQ(k.change(), dosfs::ioOk) << k.what;
        // Taken off before the drive goes out of scope, so clearing it away calls no handler.
        dosfs::setChangeHandler(nullptr);
        // Asks only whether the handler was called. One step may consist of several changes, so
        // the number of calls is left open.
        EXPECT_EQ(changeCalls > 0, k.heard) << k.what;
        if (k.bytesThen != nullptr) {
            EXPECT_EQ(bytesAtChange, k.bytesThen) << k.what;
        }
    }
}

}  // namespace
