// LPT1: spool files per job, one collecting file, a pipe, and the BIOS status byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/printer.h"
#include "tests/support/tempdrive.h"

using tempdrive::TempDir;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool hostExists(const std::string& path) {
    return std::ifstream(path).good();
}

std::string allBytes() {
    std::string s;
    for (int i = 0; i < 256; ++i) {
        s += static_cast<char>(i);
    }
    return s;
}

struct PrinterTest : ::testing::Test {
    void SetUp() override {
        printer::setStatus(printer::StatusReady);
        printer::setDestination(dir.path);
    }
    void TearDown() override {
        printer::endJob();
        printer::setStatus(printer::StatusReady);
        printer::setDestination(dir.path);
    }
    TempDir dir;
};

}  // namespace

TEST_F(PrinterTest, EachJobGetsTheNextSpoolFileWithTheBytesAsPrinted) {
    EXPECT_EQ(printer::status(), 0x90);
    printer::printText("Aktienliste  Seite   1\r\n");
    printer::printByte(0x81);  // ü in CP437 stays one byte
    printer::printByte(12);
    EXPECT_EQ(printer::lastJobFile(), dir.path + "/LPT1-0001.PRN");
    printer::endJob();
    EXPECT_EQ(slurp(dir.path + "/LPT1-0001.PRN"), "Aktienliste  Seite   1\r\n\x81\x0C");

    // Nothing is added or translated: every byte value arrives as it is.
    EXPECT_EQ(printer::printText(allBytes()), 0x90);
    printer::endJob();
    EXPECT_EQ(printer::lastJobFile(), dir.path + "/LPT1-0002.PRN");
    EXPECT_EQ(slurp(dir.path + "/LPT1-0002.PRN"), allBytes());

    // A job without bytes leaves no file; ending twice is harmless.
    printer::endJob();
    printer::endJob();
    EXPECT_FALSE(hostExists(dir.path + "/LPT1-0003.PRN"));
}

TEST_F(PrinterTest, NumberingContinuesAfterTheHighestSpoolFile) {
    std::ofstream(dir.path + "/LPT1-0007.PRN") << "old";
    std::ofstream(dir.path + "/LPT1-00x9.PRN") << "not ours";
    printer::printText("neu");
    printer::endJob();
    EXPECT_EQ(printer::lastJobFile(), dir.path + "/LPT1-0008.PRN");
    EXPECT_EQ(slurp(dir.path + "/LPT1-0008.PRN"), "neu");
    EXPECT_EQ(slurp(dir.path + "/LPT1-0007.PRN"), "old");
}

TEST_F(PrinterTest, MissingSpoolFolderIsCreated) {
    std::string folder = dir.path + "/data/printer";
    printer::setDestination(folder);
    EXPECT_EQ(printer::status(), 0x90);
    printer::printText("x");
    printer::endJob();
    EXPECT_EQ(slurp(folder + "/LPT1-0001.PRN"), "x");
}

TEST_F(PrinterTest, AFileDestinationCollectsAllJobs) {
    std::string file = dir.path + "/alles.prn";
    printer::setDestination(file);
    printer::printText("eins\r\n");
    printer::endJob();
    printer::printText("zwei\r\n");
    printer::endJob();
    EXPECT_EQ(slurp(file), "eins\r\nzwei\r\n");
    EXPECT_EQ(printer::lastJobFile(), file);

    // An existing file is appended to whatever its name.
    std::string other = dir.path + "/drucker.txt";
    std::ofstream(other) << "vorher|";
    printer::setDestination(other);
    printer::printText("danach");
    printer::endJob();
    EXPECT_EQ(slurp(other), "vorher|danach");
}

TEST_F(PrinterTest, APipeGetsEachJobOnItsStandardInput) {
    std::string out = dir.path + "/piped.bin";
    printer::setDestination("|cat >> '" + out + "'");
    printer::printText(allBytes());
    printer::endJob();  // waits for the command
    printer::printText("2");
    printer::endJob();
    EXPECT_EQ(slurp(out), allBytes() + "2");
}

TEST_F(PrinterTest, BytesAreDroppedWhileNotReady) {
    const uint8_t notReady[] = {0x00, 0x80, 0x30, 0xA0, 0xB0, 0xB8, 0xC8};
    for (uint8_t s : notReady) {
        printer::setStatus(s);
        EXPECT_EQ(printer::status(), s);
        EXPECT_EQ(printer::printByte('X'), s);
        EXPECT_EQ(printer::printText("XY"), s);
    }
    printer::endJob();
    EXPECT_FALSE(hostExists(dir.path + "/LPT1-0001.PRN"));

    // Busy but selected still counts as ready.
    printer::setStatus(0x10);
    EXPECT_EQ(printer::printText("ok"), 0x10);
    printer::endJob();
    EXPECT_EQ(slurp(dir.path + "/LPT1-0001.PRN"), "ok");
}

TEST_F(PrinterTest, UnusableDestinationReportsAPrinterNotConnected) {
    std::ofstream(dir.path + "/plain") << "file";
    printer::setDestination(dir.path + "/plain/sub");
    EXPECT_EQ(printer::status(), 0x30);
    EXPECT_EQ(printer::printByte('X'), 0x30);
    printer::endJob();
    printer::setDestination(dir.path);
    EXPECT_EQ(printer::status(), 0x90);
}

TEST_F(PrinterTest, AnOpenJobIsCompletedAtProgramExit) {
    // Through a slow command: the exit must wait until the command has taken the whole job.
    std::string out = dir.path + "/LPT1-0001.PRN";
    printer::setDestination("|sleep 0.3; cat > '" + out + "'");
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        printer::printText("bis zum Ende");
        std::exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(slurp(out), "bis zum Ende");
}

TEST_F(PrinterTest, ASpoolJobGetsAReadableCopyBesideIt) {
    // Two pages of a list as the portfolio manager prints them: CP437 umlauts, CR LF line ends,
    // a form feed followed by CR LF at the end of each page.
    const std::string job =
        "  KURSLISTE   Seite:   1\r\n\r\n  M\x81ller & S\x94hne        gr\x94\xe1"
        "er\r\n\x0c\r\n  Seite 2\r\n\x0c\r\n";
    printer::printText(job);
    printer::endJob();
    EXPECT_EQ(slurp(dir.path + "/LPT1-0001.PRN"), job) << "the bytes as sent stay untouched";
    EXPECT_EQ(slurp(dir.path + "/LPT1-0001.txt"),
              "  KURSLISTE   Seite:   1\n\n  Müller & Söhne        größer\n\f\n  Seite 2\n\f\n");

    // Odd endings still give whole lines: a form feed inside a line, a lone CR, no final line
    // end, control bytes other than tab left out.
    printer::printText(
        "a\x0c"
        "b\rc\td\x1b\x07");
    printer::endJob();
    EXPECT_EQ(slurp(dir.path + "/LPT1-0002.txt"), "a\n\f\nb\nc\td\n");
}

TEST_F(PrinterTest, OnlyASpoolFolderGetsTheReadableCopy) {
    std::string file = dir.path + "/alles.prn";
    printer::setDestination(file);
    printer::printText("\x81\r\n");
    printer::endJob();
    EXPECT_EQ(slurp(file), "\x81\r\n");
    EXPECT_FALSE(hostExists(dir.path + "/alles.txt"));
}
