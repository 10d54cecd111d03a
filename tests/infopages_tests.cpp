// Tests of the information pages: menu, topic entry, line-wise paging, printing, missing pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamedata/gamestate.h"
#include "news/news.h"
#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/textcon.h"
#include "support/tempdrive.h"
#include "tests/support/keyrig.h"

namespace {

using namespace keyrig;

std::string rowText(int row) {
    return keyrig::cells(1, 80, row);
}

// Builds a key of the main digit row. Scan codes run from 2 for '1' to 10 for '9', and '0' follows
// with 11. The formula alone would give '0' the code 1, which is Esc.
keyboard::Key digit(char c) {
    return keyboard::Key{static_cast<uint8_t>(c),
                         static_cast<uint8_t>(c == '0' ? 11 : c - '1' + 2)};
}
const keyboard::Key kP{'p', 25};

// Columns count from 1 and both ends are included, so cells(40, 41, 19) gives two characters.
// Unqualified calls below find this function and not keyrig::cells, which rowText names in full.
std::string cells(int x1, int x2, int row) {
    return rowText(row).substr(x1 - 1, x2 - x1 + 1);
}

// Lines count from 0 and each text carries its number, so a window that is off by one line shows
// up in the comparison.
std::string lineText(int i) {
    char text[40];
    std::snprintf(text, sizeof text, "Zeile %02d der Seite", i);
    return text;
}

// A page file as the distribution has it: 81-byte records, a length byte and 80 characters.
std::string pageBytes(int lines) {
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
        std::string text = lineText(i);
        // The bytes behind the text stay zero. "Zeile 05 der Seite" has 18 characters, so byte 0
        // holds 18, the text fills bytes 1 to 18, and 19 to 80 are padding.
        std::string record(81, '\0');
        record[0] = static_cast<char>(text.size());
        record.replace(1, text.size(), text);
        bytes += record;
    }
    return bytes;
}

// Binary mode keeps the "\r\n" pairs and the form feed of a print job as they were written.
std::string readHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// 79 characters, compared with columns 2 to 80 of row 24. The literals break after \x81 so that
// the "c" does not become part of the hex escape.
const std::string kPageFooter =
    "<PgUp> vorw\x84rts bl\x84ttern  <PgDn> zur\x81"
    "ck bl\x84ttern    <P> drucken     <ESC> Ende ";
const std::string kRule(80, '\xC4');

// Runs the reader against a temporary drive C, a spool folder and scripted keys. The reader keeps
// control until it gets Esc, so a test queues its checks with then() before the call. Each step
// looks at the screen the earlier keys left and pushes the next ones. The last step must push
// enough Esc keys to leave the page and, if it was opened from there, the menu.
class InfoPages : public ::testing::Test {
  protected:
    void SetUp() override {
        keyrig::start();
        textcon::reset();
        gameState.programDrive = "C:";
        printer::setDestination(spool.path);
        printer::setStatus(printer::StatusReady);
    }
    void TearDown() override {
        // The printer's state lies outside the fixture, so an open job is ended and the status set
        // back here. The spool folder still exists at this point, because members are destroyed
        // after TearDown.
        printer::endJob();
        printer::setStatus(printer::StatusReady);
        backend::select(nullptr);
    }
    void writePage(const std::string& nn, int lines) {
        drive.writeFile("SEITE" + nn + ".DAT", pageBytes(lines));
    }
    // The rows of the 22-line window must show lines first.. (row 1 = line first).
    void expectWindowFrom(int first, int lineCount) {
        for (int row = 1; row <= 22; ++row) {
            int line = first + row - 1;
            std::string want = line < lineCount ? lineText(line) : "";
            EXPECT_EQ(cells(7, 6 + static_cast<int>(want.size()), row), want) << "row " << row;
        }
        EXPECT_EQ(rowText(23), kRule);
        EXPECT_EQ(cells(2, 80, 24), kPageFooter);
    }
    // The print jobs: one .PRN each (the readable .txt copy beside it is not counted).
    std::vector<std::string> spoolFiles() {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(spool.path)) {
            if (e.path().extension() == ".PRN") {
                files.push_back(e.path().string());
            }
        }
        // A directory iterator promises no order, so the names are sorted to give a stable list.
        std::sort(files.begin(), files.end());
        return files;
    }
    // The letter must match gameState.programDrive, since the reader looks there for the SEITE
    // files that writePage creates.
    tempdrive::TempDrive drive{'C'};
    tempdrive::TempDir spool;
};

TEST_F(InfoPages, MenuLayout) {
    then([&] {
        EXPECT_EQ(rowText(1), "\xD5" + std::string(77, '\xCD') + "\xB8" + " ");
        EXPECT_EQ(cells(1, 79, 2),
                  "\xB3                            Infoseiten im \x9A"
                  "berblick                          \xB3");
        EXPECT_EQ(rowText(3), "\xD4" + std::string(77, '\xCD') + "\xBE" + " ");
        // Topics stand in two columns: topic n is in row n + 4 from column 2, with topic n + 10
        // beside it from column 42. Topics 01 and 11 therefore share row 5, and 10 and 20 share
        // row 14.
        EXPECT_EQ(rowText(5),
                  " 01 = Geldanlage im \x9A"
                  "berblick            11 = Der "
                  "Kapitalschnitt" +
                      std::string(16, ' '));
        EXPECT_EQ(cells(2, 79, 14),
                  "10 = Die Besteuerung von Kursgewinnen   20 = Nennwert und "
                  "Kurswert einer Aktie");
        EXPECT_EQ(cells(2, 80, 9),
                  "05 = Investmentfonds                    15 = Wenn Aktien "
                  "Junge bekommen" +
                      std::string(8, ' '));
        EXPECT_EQ(cells(2, 60, 10), "06 = Festverzinsliche Wertpapiere       16 = Kursmakler und");
        EXPECT_EQ(cells(2, 60, 13),
                  "09 = B\x94rsenstrategien" + std::string(19, ' ') + "19 = Geld und Brief");
        EXPECT_EQ(rowText(15), std::string(80, ' '));
        EXPECT_EQ(cells(1, 79, 16), "\xD5" + std::string(77, '\xCD') + "\xB8");
        EXPECT_EQ(cells(1, 79, 17),
                  "\xB3 W\x84hlen Sie durch Eingabe der Nummer - f\x81hrende "
                  "Nullen sind mit einzugeben   \xB3");
        EXPECT_EQ(cells(1, 79, 18),
                  "\xB3          Korrektur mit <DEL>                    Ende "
                  "mit <ESC>              \xB3");
        EXPECT_EQ(cells(1, 79, 19),
                  "\xB3" + std::string(37, ' ') + "[..]" + std::string(36, ' ') + "\xB3");
        EXPECT_EQ(cells(1, 79, 20), "\xD4" + std::string(77, '\xCD') + "\xBE");
        EXPECT_EQ(textcon::getCell(40, 19).attr, 7);
        int x = 0;
        int y = 0;
        // The border, 37 spaces and the bracket fill columns 1 to 39, so the cursor waits on the
        // first of the two dots in column 40.
        textcon::cursorPosition(x, y);
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 19);
        push({kEsc});
    });
    news::showInfoPages();
    // Leaving the menu with Esc passes no virtual time; the one-second pause belongs to opening a
    // page.
    EXPECT_EQ(rig.now, 0u);
}

TEST_F(InfoPages, EntryNeedsTwoDigitsFromOneToTwenty) {
    writePage("05", 3);
    // 00 and then 21 lie just outside the range 01 to 20. Both are refused once the second digit
    // is in, and the field goes back to two dots.
    then([&] { push({digit('0'), digit('0')}); });
    then([&] {
        EXPECT_EQ(cells(40, 41, 19), "..");
        push({digit('2'), digit('1')});
    });
    then([&] {
        EXPECT_EQ(cells(40, 41, 19), "..");
        push({digit('1')});
    });
    then([&] {
        EXPECT_EQ(cells(40, 41, 19), "1.");
        int x = 0;
        int y = 0;
        textcon::cursorPosition(x, y);
        EXPECT_EQ(x, 41);
        push({kDel});
    });
    then([&] {
        EXPECT_EQ(cells(40, 41, 19), "..");
        // Del first, keys that are no digit of the main row, then 0 and 5.
        push({kDel, keyboard::Key{'5', 76}, keyboard::Key{'x', 45}, digit('0'), digit('5')});
    });
    then([&] {
        EXPECT_EQ(rig.now, 1000u);  // a second's pause before the page
        expectWindowFrom(0, 3);
        push({kEsc});
    });
    then([&] {
        // The second page line stood in this row from column 7 on, so blanks here prove that the
        // menu cleared the page before drawing itself.
        EXPECT_EQ(cells(2, 20, 2), std::string(19, ' '));
        EXPECT_EQ(cells(30, 52, 2),
                  "Infoseiten im \x9A"
                  "berblick");
        push({digit('0'), kEsc});  // Esc as the second key ends the reader too
    });
    news::showInfoPages();
}

TEST_F(InfoPages, DigitsComeFromTheKeysPlace) {
    writePage("12", 2);
    // The characters are no digits, but scan codes 2 and 3 are the places of 1 and 2, so page 12
    // opens. The reader goes by the scan code and not by the character.
    then([&] { push({keyboard::Key{'!', 2}, keyboard::Key{'"', 3}}); });
    then([&] {
        expectWindowFrom(0, 2);
        push({kEsc, kEsc});
    });
    news::showInfoPages();
}

// With 30 lines and 22 rows the top line can run from 0 to 30 - 22 = 8. Each key moves the window
// by one line, and a key that would leave this range only rings the bell.
TEST_F(InfoPages, LongPageScrollsLineByLine) {
    writePage("05", 30);
    then([&] {
        expectWindowFrom(0, 30);
        EXPECT_EQ(rowText(25), std::string(80, ' '));
        push({kPgDn});
    });
    then([&] {
        expectWindowFrom(1, 30);  // line 22 came into row 22
        push({kPgUp});
    });
    then([&] {
        expectWindowFrom(0, 30);  // the line above the former top line is back
        EXPECT_EQ(bells(), 0);
        push({kPgUp});
    });
    then([&] {
        EXPECT_EQ(bells(), 1);
        expectWindowFrom(0, 30);
        for (int i = 0; i < 8; ++i) {
            keyboard::push(kPgDn);
        }
    });
    then([&] {
        expectWindowFrom(8, 30);  // line 29, the last, in row 22
        EXPECT_EQ(bells(), 1);
        push({kPgDn});
    });
    then([&] {
        EXPECT_EQ(bells(), 2);
        expectWindowFrom(8, 30);
        push({kPgUp, kPgUp});
    });
    then([&] {
        expectWindowFrom(6, 30);
        push({kEsc});
    });
    news::showInfoPage("05");
}

TEST_F(InfoPages, ShortPagesDoNotScroll) {
    // 22 lines fill the window exactly, the largest page that has nothing to scroll. PgDn and PgUp
    // ring once each, and the letter is ignored without a bell.
    for (int lines : {10, 22}) {
        writePage("03", lines);
        // The rig keeps its tones across both rounds; without this the bells of the 10-line page
        // would be counted again for the 22-line page.
        rig.tones.clear();
        then([&] { push({kPgDn, kPgUp, keyboard::Key{'a', 30}}); });
        then([&] {
            EXPECT_EQ(bells(), 2);
            expectWindowFrom(0, lines);
            push({kEsc});
        });
        news::showInfoPage("03");
    }
}

TEST_F(InfoPages, PrintingSendsEveryLineAndAFormFeed) {
    writePage("05", 25);
    then([&] { push({kP}); });
    then([&] {
        std::string expected;
        for (int i = 0; i < 25; ++i) {
            // Each line gets a margin of five spaces. All 25 lines are expected, including the
            // three below the window, so the print comes from the page and not from the screen.
            expected += "     " + lineText(i) + "\r\n";
        }
        expected += "\x0C\r\n";
        EXPECT_EQ(readHostFile(printer::lastJobFile()), expected);
        EXPECT_EQ(spoolFiles().size(), 1u);
        // The page footer is back and the page itself untouched.
        expectWindowFrom(0, 25);
        EXPECT_EQ(rowText(25), std::string(80, ' '));
        push({kEsc});
    });
    news::showInfoPage("05");
}

TEST_F(InfoPages, AKeyStopsThePrintingAndIsTakenNext) {
    writePage("05", 25);
    // Esc already waits behind P when printing begins, so no line is sent, yet the job still
    // closes with its form feed. Esc stays in the buffer and then ends the page, which is why no
    // further step is needed.
    push({kP, kEsc});
    news::showInfoPage("05");
    EXPECT_EQ(readHostFile(printer::lastJobFile()), "\x0C\r\n");
}

TEST_F(InfoPages, PrinterThatIsNotReady) {
    struct Case {
        uint8_t status;
        std::string message;
    };
    // The messages depend on combined bits, and some rows differ in just one. From 0xB0 to 0xB8
    // only 0x08 is added, and the switched-off message replaces the one about paper. 0x30 lacks
    // the 0x80 of 0xB0 and reports an unconnected printer. 0x08 alone also refuses to print, but
    // its message row stays blank.
    const Case cases[] = {
        {0x00, "Druckerfehler: Drucker off line !"},
        {0x80, "Druckerfehler: Drucker off line !"},
        {0x30, "Druckerfehler: Drucker nicht angeschlossen !"},
        {0xA0, "Druckerfehler: Drucker ohne Papier !"},
        {0xB0, "Druckerfehler: Drucker ohne Papier !"},
        {0xB8, "Druckerfehler: Drucker nicht eingeschaltet !"},
        {0xC8, "Druckerfehler: Drucker nicht eingeschaltet !"},
        {0x08, ""},
    };
    writePage("05", 5);
    for (const Case& c : cases) {
        rig.delays.clear();
        printer::setStatus(c.status);
        push({kP});
        then([&] {
            // ASSERT leaves the step at once when the count is wrong, so delays[0] is not read
            // from an empty list. The list is cleared for each case, so the single entry is the
            // pause of this message.
            ASSERT_EQ(rig.delays.size(), 1u) << static_cast<int>(c.status);
            EXPECT_EQ(rig.delays[0].first, 1500u);
            std::string row = c.message + std::string(80 - c.message.size(), ' ');
            // The rig stores a row of screen text with each delay, so a message can be checked as
            // it stood during its pause. The expected text is padded to the full 80 columns.
            EXPECT_EQ(rig.delays[0].second, row) << static_cast<int>(c.status);
            EXPECT_EQ(cells(2, 80, 24), kPageFooter);
            push({kEsc});
        });
        news::showInfoPage("05");
        EXPECT_TRUE(spoolFiles().empty()) << static_cast<int>(c.status);
    }
}

TEST_F(InfoPages, BusyButSelectedPrinterPrints) {
    writePage("05", 1);
    // 0x10 without the other bits is enough to print, whereas 0x00 and 0x30 in the cases above are
    // refused.
    printer::setStatus(0x10);
    push({kP});
    then([&] {
        printer::setStatus(printer::StatusReady);
        push({kEsc});
    });
    news::showInfoPage("05");
    ASSERT_EQ(spoolFiles().size(), 1u);
}

TEST_F(InfoPages, MissingPageIsReportedAndTheMenuComesBack) {
    then([&] { push({digit('0'), digit('7')}); });
    then([&] {
        EXPECT_EQ(bells(), 1);
        ASSERT_FALSE(rig.delays.empty());
        // The latest delay is taken because it belongs to the message; earlier pauses may stand
        // before it in the list.
        const std::string& bottom = rig.delays.back().second;
        EXPECT_NE(bottom.find("SEITE07.DAT"), std::string::npos) << bottom;
        EXPECT_NE(bottom.find("fehlt"), std::string::npos) << bottom;
        EXPECT_EQ(cells(30, 52, 2),
                  "Infoseiten im \x9A"
                  "berblick");
        push({kEsc});
    });
    news::showInfoPages();
}

TEST_F(InfoPages, OverlongLengthByteShowsAtMostEightyCharacters) {
    std::string record(81, 'x');
    // The length byte claims 200 characters where the record holds only 80, so the reader has to
    // cap it.
    record[0] = static_cast<char>(200);
    drive.writeFile("SEITE01.DAT", record + std::string(40, 'y'));  // and a torn last record
    push({kEsc});
    news::showInfoPage("01");
    // Starting in column 7, 74 characters fit into row 1 and the other 6 run on into row 2.
    // Together these are the 80 allowed. The blanks after them show that the torn record of 40
    // bytes is not drawn as a second line.
    EXPECT_EQ(cells(7, 80, 1), std::string(74, 'x'));
    EXPECT_EQ(cells(1, 6, 2), std::string(6, 'x'));
    EXPECT_EQ(cells(7, 10, 2), "    ");
}

TEST_F(InfoPages, TopicThatIsNoNumberIsRefused) {
    writePage("05", 1);
    // No key is queued, so the call has to return by itself after the bell, without opening a page
    // that waits for input.
    news::showInfoPage("..\\X");
    EXPECT_EQ(bells(), 1);
}

}  // namespace
