// The information pages: topic menu, pages scrolled line by line in text mode, page printing.
#include <cstdint>
#include <cstdio>
#include <string>

#include "gamedata/gamestate.h"
#include "news/news.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/dosfs.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/textcon.h"
#include "tui/tui.h"

namespace news {

// A topic's number is its index plus one, and that number also names its page file, so changing
// the order here would put titles against the wrong pages.
const char* const infoPageTopics[20] = {
    "Geldanlage im Überblick",
    "Internationale Aktienindizes",
    "Das Sparbuch",
    "Bundesschatzbriefe",
    "Investmentfonds",
    "Festverzinsliche Wertpapiere",
    "Die Aktien",
    "Der Kredit",
    "Börsenstrategien",
    "Die Besteuerung von Kursgewinnen",
    "Der Kapitalschnitt",
    "Kapitalerhöhung",
    "Leerspekulation",
    "Restquoten",
    "Wenn Aktien Junge bekommen",
    "Kursmakler und Freimakler",
    "Das Tafelgeschäft",
    "Die Dividende",
    "Geld und Brief",
    "Nennwert und Kurswert einer Aktie",
};

namespace {

constexpr uint8_t kAttr = 7;
constexpr int kRecordSize = 81;  // text[80]: length byte and 80 characters
// Rows 23 to 25 below the window belong to the footer and the status messages.
constexpr int kWindowRows = 22;

using keyboard::Scan0;
using keyboard::Scan1;
using keyboard::ScanDel;
using keyboard::ScanEsc;
using keyboard::ScanP;
using keyboard::ScanPgDn;
using keyboard::ScanPgUp;

const char* const kMenuTitle =
    "│                            Infoseiten im Überblick                          │";
const char* const kMenuHint1 =
    "│ Wählen Sie durch Eingabe der Nummer - führende Nullen sind mit einzugeben   │";
const char* const kMenuHint2 =
    "│          Korrektur mit <DEL>                    Ende mit <ESC>              │";
const char* const kMenuEntry =
    "│                                     [..]                                    │";
const char* const kPageFooter =
    "<PgUp> vorwärts blättern  <PgDn> zurück blättern    <P> drucken     <ESC> Ende  ";
const char* const kPrintFooter =
    "                         Taste drücken um Druck zu Unterbrechen                 ";
const char* const kPrinting = "Druck läuft...";
const char* const kOffLine = "Druckerfehler: Drucker off line !";
const char* const kNotConnected = "Druckerfehler: Drucker nicht angeschlossen !";
const char* const kNoPaper = "Druckerfehler: Drucker ohne Papier !";
const char* const kSwitchedOff = "Druckerfehler: Drucker nicht eingeschaltet !";
// Shown on the bottom row when a page file cannot be read.
const char* const kPageMissing = "Die Seite kann nicht gezeigt werden: Datei %s fehlt !";

// The texts above are kept in UTF-8 for reading; the screen and printer take code page 437.
std::string cp(const std::string& utf8) {
    std::string out;
    cp437::fromUtf8(utf8, out);
    return out;
}

// The pattern is converted first and then repeated, so 77 box characters become 77 bytes, one for
// each screen column.
std::string repeat(const char* utf8, int n) {
    std::string one = cp(utf8);
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += one;
    }
    return out;
}

void bell() {
    textcon::write("\x07");
}

void writeMenu() {
    std::string top = cp("╒") + repeat("═", 77) + cp("╕");
    std::string bottom = cp("╘") + repeat("═", 77) + cp("╛");
    tui::writeAt(1, 1, top, kAttr);
    tui::writeAt(1, 2, cp(kMenuTitle), kAttr);
    tui::writeAt(1, 3, bottom, kAttr);
    for (int n = 1; n <= 10; ++n) {
        char left[8];
        char right[8];
        std::snprintf(left, sizeof left, "%02d = ", n);
        std::snprintf(right, sizeof right, "%02d = ", n + 10);
        // Padding works on the converted text, where an umlaut is one byte. Padding the UTF-8 text
        // would move the right column on rows with umlauts. For n = 3 the row pairs "03 = Das
        // Sparbuch" with "13 = Leerspekulation".
        std::string line = tui::padRight(cp(left) + cp(infoPageTopics[n - 1]), 40) + cp(right) +
                           cp(infoPageTopics[n + 9]);
        tui::writeAt(2, 4 + n, line, kAttr);
    }
    tui::writeAt(1, 16, top, kAttr);
    tui::writeAt(1, 17, cp(kMenuHint1), kAttr);
    tui::writeAt(1, 18, cp(kMenuHint2), kAttr);
    tui::writeAt(1, 19, cp(kMenuEntry), kAttr);
    tui::writeAt(1, 20, bottom, kAttr);
}

bool isEntryKey(uint8_t scan) {
    // The range test relies on the scan codes of the digit row running from 1 to 9 with 0 directly
    // after them.
    return scan == ScanEsc || (scan >= Scan1 && scan <= Scan0) || scan == ScanDel;
}

tui::KeyCode readEntryKey() {
    tui::KeyCode key;
    do {
        key = tui::readKeyCode();
    } while (!isEntryKey(key.scan));
    return key;
}

// The digit of a main-row digit key, taken from its place so that the entry (which names the
// page file) can only ever hold digits whatever the keyboard layout or Shift gives.
char digitOf(uint8_t scan) {
    return scan == Scan0 ? '0' : static_cast<char>('1' + (scan - Scan1));
}

// Reads the two-digit topic number. False when the user pressed Esc.
bool readTopic(std::string& topic) {
    // Each pass starts with an empty entry and fresh dots. Del at either position and a number
    // outside 01 to 20 therefore have the same result: both digits are typed again.
    for (;;) {
        std::string entry;
        tui::writeAt(40, 19, "..", kAttr);
        textcon::gotoXY(40, 19);
        tui::KeyCode key = readEntryKey();
        if (key.scan == ScanEsc) {
            return false;
        }
        if (key.scan != ScanDel) {
            char digit = digitOf(key.scan);
            tui::writeAt(40, 19, std::string(1, digit), kAttr);
            entry += digit;
            textcon::gotoXY(41, 19);
            key = readEntryKey();
            if (key.scan == ScanEsc) {
                return false;
            }
            if (key.scan == ScanDel) {
                // Emptying the entry makes the size test below fail, which restarts the input.
                entry.clear();
            } else {
                digit = digitOf(key.scan);
                tui::writeAt(41, 19, std::string(1, digit), kAttr);
                entry += digit;
            }
        }
        // Comparing as text is correct here because both sides have two digits; "00" and "25" are
        // turned away.
        if (entry.size() == 2 && entry >= "01" && entry <= "20") {
            topic = entry;
            return true;
        }
    }
}

struct OpenPage {
    dosfs::File file;
    int lineCount = 0;
};

// The text of one line; a line that cannot be read shows empty.
std::string readLine(OpenPage& page, int line) {
    uint8_t record[kRecordSize] = {};
    if (dosfs::seek(page.file, static_cast<uint32_t>(line) * kRecordSize) != dosfs::ioOk ||
        dosfs::read(page.file, record, kRecordSize) != dosfs::ioOk) {
        return "";
    }
    // The length byte can hold up to 255, but only 80 characters follow it in the buffer; without
    // the limit the string would run past the record.
    int length = record[0] > 80 ? 80 : record[0];
    return std::string(reinterpret_cast<const char*>(record + 1), static_cast<size_t>(length));
}

void writeLine(OpenPage& page, int line, int row) {
    tui::writeAt(7, row, readLine(page, line), kAttr);
}

void writeFooter(const char* text) {
    tui::writeAt(1, 23, repeat("─", 80), kAttr);
    tui::writeAt(2, 24, cp(text), kAttr);
    // Blanking the bottom row also removes any printer message still standing there.
    tui::writeAt(1, 25, std::string(80, ' '), kAttr);
}

// Prints one line when LPT1 is ready; otherwise shows why on the bottom row for 1500 ms.
bool printLineIfReady(const std::string& text) {
    uint8_t status = tui::printerStatus();
    if (printer::isReady(status)) {
        tui::printLine(text);
        tui::writeAt(1, 25, cp(kPrinting), kAttr);
        return true;
    }
    const char* message = nullptr;
    // These are whole status bytes, not single bits. A status not listed gives no message, but the
    // wait and the false result still follow.
    switch (status) {
        case 0x00:
        case 0x80:
            message = kOffLine;
            break;
        case 0x30:
            message = kNotConnected;
            break;
        case 0xA0:
        case 0xB0:
            message = kNoPaper;
            break;
        case 0xB8:
        case 0xC8:
            message = kSwitchedOff;
            break;
        default:
            break;
    }
    if (message != nullptr) {
        // The padding overwrites what is left of "Druck läuft..." from a line printed before.
        tui::writeAt(1, 25, tui::padRight(cp(message), 54), kAttr);
    }
    pcclock::delay(1500);
    return false;
}

// Prints the page from its first line until the end or a key; the key is left for the page's
// own key loop.
void printInfoPage(OpenPage& page) {
    writeFooter(kPrintFooter);
    bool ok = true;
    int line = 0;
    // The key is checked before each line, so a key already waiting stops the printout before its
    // first line.
    while (!keyboard::keyPressed() && line < page.lineCount) {
        // The five spaces form the left margin on paper.
        ok = printLineIfReady("     " + readLine(page, line));
        ++line;
        if (!ok) {
            break;
        }
    }
    // The form feed ejects the sheet after a full printout and after a stop by key. It is left out
    // when the printer was not ready, which would only repeat the error message and its delay.
    if (ok) {
        printLineIfReady("\x0C");
    }
    tui::endPrintout();
    writeFooter(kPageFooter);
}

bool isTopicNumber(const std::string& topic) {
    return topic.size() == 2 && topic[0] >= '0' && topic[0] <= '9' && topic[1] >= '0' &&
           topic[1] <= '9';
}

void reportMissingPage(const std::string& fileName) {
    char text[96];
    std::snprintf(text, sizeof text, kPageMissing, fileName.c_str());
    tui::writeAt(1, 25, tui::padRight(cp(text), 80), kAttr);
    bell();
    pcclock::delay(1500);
}

}  // namespace

void showInfoPage(const std::string& topic) {
    // The topic names the file; anything but two digits could lead elsewhere on the drive.
    std::string fileName = "SEITE" + (isTopicNumber(topic) ? topic : std::string("??")) + ".DAT";
    OpenPage page;
    uint32_t size = 0;
    if (!isTopicNumber(topic) ||
        dosfs::open(page.file, gameState.programDrive + fileName, dosfs::ReadOnly) != dosfs::ioOk) {
        reportMissingPage(fileName);
        return;
    }
    // If the size cannot be read the page counts as empty: nothing is drawn, both paging keys beep
    // and Esc still closes it.
    if (dosfs::size(page.file, size) != dosfs::ioOk) {
        size = 0;
    }
    // The division drops an incomplete last record: 1700 bytes make 20 lines, not 21.
    page.lineCount = static_cast<int>(size / kRecordSize);

    tui::detectScreen();
    textcon::clrScr();
    writeFooter(kPageFooter);
    // The window keeps insLine and delLine to the page text, so the footer stays in place while
    // scrolling.
    textcon::window(1, 1, textcon::Columns, kWindowRows);

    int lastLine = 0;
    int lastRow = 1;
    while (lastLine < page.lineCount && lastLine < kWindowRows) {
        writeLine(page, lastLine, lastRow);
        ++lastLine;
        ++lastRow;
    }
    lastLine = 0;
    lastRow = 1;

    for (;;) {
        tui::KeyCode key;
        do {
            key = tui::readKeyCode();
        } while (key.scan != ScanEsc && key.scan != ScanP && key.scan != ScanPgUp &&
                 key.scan != ScanPgDn);
        switch (key.scan) {
            case ScanPgUp:
                if (lastLine <= 0) {
                    bell();
                    break;
                }
                lastLine = lastRow == kWindowRows ? lastLine - kWindowRows : lastLine - 1;
                lastRow = 1;
                textcon::gotoXY(1, 1);
                textcon::insLine();
                writeLine(page, lastLine, 1);
                break;
            case ScanPgDn:
                // A page that fits the window never scrolls down. On a longer one the new line
                // stays inside the file even when jumping 22 from the top edge, because a top line
                // reached by scrolling up lies 22 before a line already shown.
                if (page.lineCount > kWindowRows && lastLine < page.lineCount - 1) {
                    lastLine = lastRow == 1 ? lastLine + kWindowRows : lastLine + 1;
                    lastRow = kWindowRows;
                    textcon::gotoXY(1, 1);
                    // Deleting the top row moves the text up and frees row 22 for the new line.
                    textcon::delLine();
                    writeLine(page, lastLine, kWindowRows);
                } else {
                    bell();
                }
                break;
            case ScanP:
                // Printing leaves lastLine and lastRow alone, so scrolling resumes where it was. A
                // key that stopped the printout is read next by this loop, so Esc then closes the
                // page too.
                printInfoPage(page);
                break;
            // The loop above lets only four keys through, so this case is Esc. It is the only way
            // out once the file is open, and the file is closed here.
            default:
                dosfs::close(page.file);
                return;
        }
    }
}

void showInfoPages() {
    for (;;) {
        // showInfoPage returns with its 22-row window still set, so the full screen must be
        // restored before clearing and drawing the menu.
        textcon::window(1, 1, textcon::Columns, textcon::Rows);
        textcon::clrScr();
        tui::detectScreen();
        writeMenu();
        std::string topic;
        if (!readTopic(topic)) {
            return;
        }
        // The pause leaves the second digit visible for a moment before the page replaces the
        // menu.
        pcclock::delay(1000);
        showInfoPage(topic);
    }
}

}  // namespace news
