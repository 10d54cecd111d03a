// Tests of the text-mode toolkit: windows, direct writes, name lists, pick list, password entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/textcon.h"
#include "support/tempdrive.h"
#include "tests/support/keyrig.h"
#include "tui/tui.h"

namespace {

using namespace keyrig;

void pushRepeated(keyboard::Key key, int n) {
    for (int i = 0; i < n; ++i) {
        keyboard::push(key);
    }
}
uint8_t attrAt(int x, int y) {
    return textcon::getCell(x, y).attr;
}
uint8_t chAt(int x, int y) {
    return textcon::getCell(x, y).ch;
}

// The copy holds 80 x 25 = 2000 cells row by row, so cell (x, y) is at index (y - 1) * 80 + (x -
// 1); (2, 22) is 21 * 80 + 1.
std::vector<textcon::Cell> snapshot() {
    return std::vector<textcon::Cell>(textcon::cells(), textcon::cells() + 2000);
}
// Characters and attributes are both compared, but not the cursor or the console window, so tests
// check those separately. The argument must hold at least 2000 cells, as one from snapshot() does.
bool sameScreen(const std::vector<textcon::Cell>& a) {
    const textcon::Cell* now = textcon::cells();
    for (int i = 0; i < 2000; ++i) {
        if (a[i].ch != now[i].ch || a[i].attr != now[i].attr) {
            return false;
        }
    }
    return true;
}

// A screen full of a pattern so that untouched cells can be told from drawn ones.
void fillPattern() {
    for (int y = 1; y <= 25; ++y) {
        for (int x = 1; x <= 80; ++x) {
            // The letter advances by one per column and per row, so neighbouring cells differ and
            // shifted contents show up. Cell (1, 1) gets 'a' + 2 = 'c'.
            textcon::putCell(x, y, textcon::Cell{static_cast<uint8_t>('a' + (x + y) % 26), 0x1E});
        }
    }
}

// Corners are 1-based and both ends belong to the rectangle: a full screen is 1, 1, 80, 25.
struct Rect {
    int x1, y1, x2, y2;
};
Rect consoleWindow() {
    Rect r{};
    textcon::windowRect(r.x1, r.y1, r.x2, r.y2);
    return r;
}

class Tui : public ::testing::Test {
  protected:
    // Windows, console state and the detected screen kind outlive a single test, so they are put
    // back here. The monochrome flag must be cleared before detectScreen(), or the kind found by
    // an earlier monochrome test would carry over.
    void SetUp() override {
        keyrig::start();
        while (tui::activeWindow() > 0) {
            tui::closeWindow();
        }
        tui::doneWindows();
        textcon::setMonochrome(false);
        textcon::reset();
        tui::detectScreen();
    }
    void TearDown() override {
        // A test may end with windows open, as several here do. The loop relies on closeWindow()
        // lowering activeWindow() by one until it is 0; the backend is deselected after that.
        while (tui::activeWindow() > 0) {
            tui::closeWindow();
        }
        tui::doneWindows();
        backend::select(nullptr);
    }
};

// ---- windows ----

TEST_F(Tui, WindowFrameShadowSeparatorAndBody) {
    fillPattern();
    auto before = snapshot();
    // The rectangle includes the shadow: the frame covers columns 2-29 and rows 2-21, leaving
    // column 30 and row 22 for the shadow. Counted from y2 = 22, the separator is three rows up
    // (19) and the status row two rows up (20).
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "");
    const uint8_t shadow = 0x10;
    EXPECT_EQ(chAt(2, 2), 218);
    EXPECT_EQ(chAt(29, 2), 191);
    EXPECT_EQ(chAt(2, 21), 192);
    EXPECT_EQ(chAt(29, 21), 217);
    EXPECT_EQ(chAt(3, 21), 196);
    EXPECT_EQ(chAt(28, 21), 196);
    for (int y = 3; y <= 20; ++y) {
        // The separator meets the frame on this row with the tee characters 195 and 180, which are
        // checked further down.
        if (y == 19) {
            continue;
        }
        EXPECT_EQ(chAt(2, y), 179) << y;
        EXPECT_EQ(chAt(29, y), 179) << y;
    }
    // The shadow sits half a row lower than the frame: a lower half block starts the column, full
    // blocks follow, and upper half blocks fill the row beneath.
    EXPECT_EQ(chAt(30, 2), 220);
    EXPECT_EQ(attrAt(30, 2), shadow);
    for (int y = 3; y <= 21; ++y) {
        EXPECT_EQ(chAt(30, y), 219) << y;
        EXPECT_EQ(attrAt(30, y), shadow) << y;
    }
    for (int x = 3; x <= 30; ++x) {
        EXPECT_EQ(chAt(x, 22), 223) << x;
        EXPECT_EQ(attrAt(x, 22), shadow) << x;
    }
    // The corner under the window's left edge keeps what was there.
    EXPECT_EQ(chAt(2, 22), before[21 * 80 + 1].ch);
    EXPECT_EQ(attrAt(2, 22), before[21 * 80 + 1].attr);
    EXPECT_EQ(chAt(31, 10), before[9 * 80 + 30].ch);
    // Separator on row 19; body and status row cleared in the window colour.
    EXPECT_EQ(chAt(2, 19), 195);
    EXPECT_EQ(chAt(29, 19), 180);
    EXPECT_EQ(cells(3, 28, 19), std::string(26, '\xC4'));
    EXPECT_EQ(cells(3, 28, 20), std::string(26, ' '));
    EXPECT_EQ(attrAt(3, 20), 0x4F);
    EXPECT_EQ(cells(3, 28, 3), std::string(26, ' '));
    Rect body = consoleWindow();
    EXPECT_EQ(body.x1, 3);
    EXPECT_EQ(body.y1, 3);
    EXPECT_EQ(body.x2, 28);
    // The body ends above the separator, so text scrolling inside the console window cannot reach
    // rows 19 and 20.
    EXPECT_EQ(body.y2, 18);
    EXPECT_EQ(tui::activeWindow(), 1);
}

TEST_F(Tui, TitleIsCentredOverTheTopLine) {
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aktiendatei");
    EXPECT_EQ(chAt(9, 2), 196);
    // With a blank on both sides the 11 letters take 13 of the 26 columns between the corners.
    // That leaves 13 for the line, 7 on the left (3-9) and 6 on the right (23-28).
    EXPECT_EQ(cells(10, 22, 2), " Aktiendatei ");
    EXPECT_EQ(chAt(23, 2), 196);
}

TEST_F(Tui, RejectedRectanglesChangeNothing) {
    // Each rectangle breaks one rule: too narrow, right edge past 80, left edge 0, top edge 0,
    // bottom edge past 25, too low, and right edge before the left.
    const Rect bad[] = {{1, 1, 3, 10},  {1, 1, 81, 10}, {0, 1, 10, 10}, {1, 0, 10, 10},
                        {1, 1, 10, 26}, {1, 1, 10, 3},  {5, 5, 4, 10}};
    fillPattern();
    auto before = snapshot();
    for (const Rect& r : bad) {
        tui::openWindow(r.x1, r.y1, r.x2, r.y2, 0x4F, 0x1E, "X");
        EXPECT_TRUE(sameScreen(before)) << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2;
        EXPECT_EQ(tui::activeWindow(), 0);
        Rect w = consoleWindow();
        // A difference of 79 means that the console window still spans all 80 columns.
        EXPECT_EQ(w.x2 - w.x1, 79);
    }
    // The smallest legal window (4 x 4 including the shadow) opens.
    tui::openWindow(1, 1, 4, 4, 0x4F, 0x1E, "");
    EXPECT_EQ(tui::activeWindow(), 1);
}

TEST_F(Tui, ClosingStackedWindowsGivesTheScreenBack) {
    fillPattern();
    textcon::gotoXY(17, 9);
    auto before = snapshot();
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aussen");
    // This position belongs to the outer window's body. It has to come back when the inner window
    // closes, just as (17, 9) has to come back for the bare screen.
    textcon::gotoXY(4, 5);
    tui::openWindow(20, 5, 60, 15, 0x1F, 0x4F, "Innen");
    EXPECT_EQ(tui::activeWindow(), 2);
    tui::closeWindow();
    Rect w = consoleWindow();
    EXPECT_EQ(w.x1, 3);
    EXPECT_EQ(w.y1, 3);
    EXPECT_EQ(w.x2, 28);
    EXPECT_EQ(w.y2, 18);
    EXPECT_EQ(textcon::whereX(), 4);
    EXPECT_EQ(textcon::whereY(), 5);
    // The colour after closing is the startup attribute, so code that goes on writing in the outer
    // window must set its own colour first.
    EXPECT_EQ(textcon::getTextAttr(), textcon::startupAttr());
    tui::closeWindow();
    EXPECT_TRUE(sameScreen(before));
    w = consoleWindow();
    EXPECT_EQ(w.x1, 1);
    EXPECT_EQ(w.y1, 1);
    EXPECT_EQ(w.x2, 80);
    EXPECT_EQ(w.y2, 25);
    EXPECT_EQ(textcon::whereX(), 17);
    EXPECT_EQ(textcon::whereY(), 9);
    // Closing with nothing open changes nothing.
    tui::closeWindow();
    EXPECT_TRUE(sameScreen(before));
    EXPECT_EQ(tui::activeWindow(), 0);
}

TEST_F(Tui, WriteAtRunsOnIntoTheNextRowAndKeepsTheCursor) {
    textcon::gotoXY(5, 5);
    // Columns 78-80 take "ABC" and the remaining "DE" continues at column 1 of row 4. The
    // coordinates are those of the screen.
    tui::writeAt(78, 3, "ABCDE", 0x4E);
    EXPECT_EQ(cells(78, 80, 3), "ABC");
    EXPECT_EQ(cells(1, 2, 4), "DE");
    EXPECT_EQ(attrAt(1, 4), 0x4E);
    EXPECT_EQ(textcon::whereX(), 5);
    EXPECT_EQ(textcon::whereY(), 5);
    // At most 80 characters are taken.
    tui::writeAt(1, 10, std::string(80, 'x') + "yz", 0x07);
    EXPECT_EQ(cells(1, 80, 10), std::string(80, 'x'));
    // An 81st character would have run on to this cell, so the blank shows that "yz" was cut off.
    EXPECT_EQ(chAt(1, 11), ' ');
}

TEST_F(Tui, SetTextColorsDropsBlinkAndClears) {
    tui::openWindow(10, 5, 40, 15, 0x1F, 0x07, "");
    // Bit 7 is the blink bit: 0xCE & 0x7F = 0x4E. The body covers rows 6-11 here, so row 12 just
    // below it keeps the window colour.
    tui::setTextColors(0xCE);
    EXPECT_EQ(textcon::getTextAttr(), 0x4E);
    EXPECT_EQ(attrAt(11, 6), 0x4E);
    EXPECT_EQ(attrAt(11, 12), 0x1F);  // the status row lies outside the body
}

TEST_F(Tui, ScreenKindFromEquipmentWord) {
    tui::detectScreen();
    EXPECT_EQ(tui::screenKind(), tui::ScreenKind::Colour);
    textcon::setMonochrome(true);
    tui::detectScreen();
    EXPECT_EQ(tui::screenKind(), tui::ScreenKind::Monochrome);
}

TEST_F(Tui, CursorShapes) {
    tui::hideCursor();
    uint8_t start = 0;
    uint8_t end = 0;
    textcon::getCursorShape(start, end);
    EXPECT_EQ(start, 8);
    EXPECT_EQ(end, 0);
    tui::showCursor();
    textcon::getCursorShape(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 7);
}

TEST_F(Tui, ReadKeyCodeGivesCharacterAndScanCode) {
    push({ch('a'), kF1});
    tui::KeyCode a = tui::readKeyCode();
    EXPECT_EQ(a.ch, 'a');
    EXPECT_EQ(a.ascii, 'a');
    EXPECT_EQ(a.scan, 0x1E);
    // Function keys carry character code 0, so callers have to tell them apart by the scan code.
    tui::KeyCode f1 = tui::readKeyCode();
    EXPECT_EQ(f1.ascii, 0);
    EXPECT_EQ(f1.scan, 59);
}

// ---- text helpers and date ----

TEST_F(Tui, TextHelpers) {
    EXPECT_EQ(tui::padRight("AB", 5), "AB   ");
    // Text longer than the width is returned whole, not cut, so the width is a minimum.
    EXPECT_EQ(tui::padRight("ABCDEF", 5), "ABCDEF");
    EXPECT_EQ(tui::trimRight("A B  "), "A B");
    EXPECT_EQ(tui::trimRight("   "), "");
    EXPECT_EQ(tui::trimRight(""), "");
    // Just the ASCII letters change. Byte 0x84, a lower-case umlaut in code page 437, stays as it
    // is, and the z after it is still converted.
    EXPECT_EQ(tui::upperCase("c:\\aktien\x84z"), "C:\\AKTIEN\x84Z");
}

TEST_F(Tui, TodayWithWeekday) {
    struct Case {
        int64_t start;
        const char* text;
    };
    // All start values are 10:00 UTC: 623239200 is 7213 days of 86400 seconds plus 36000. A time
    // zone a few hours away therefore gives the same date.
    const Case cases[] = {
        {623239200, "Son, 01.10.1989"},  // Sunday 1 October 1989
        {605181600, "Mon, 06.03.1989"},  // Monday 6 March 1989
        {636631200, "Mon, 05.03.1990"},
    };
    for (const Case& c : cases) {
        rig.start = c.start;
        EXPECT_EQ(tui::todayWithWeekday(), c.text);
    }
}

// ---- name lists ----

TEST_F(Tui, FillNameListGivesTheTwelveCharacterForm) {
    tempdrive::TempDrive drive('D');
    drive.writeFile("DEPOT/B.DPT", "x");
    drive.writeFile("DEPOT/AKTIENXY.DPT", "y");
    drive.writeFile("DEPOT/NOTE.TXT", "z");
    // This folder matches the pattern by name but must not be counted, which is why two names are
    // expected and not three.
    drive.makeHostDir("DEPOT/SUB.DPT");
    tui::NameList list;
    int count = 99;
    ASSERT_TRUE(tui::fillNameList("D:\\DEPOT\\*.DPT", list, count));
    EXPECT_EQ(count, 2);
    std::vector<std::string> names = {list[1], list[2]};
    // The order in which the directory search delivers names is not part of the check, so they are
    // sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names[0], "AKTIENXY.DPT");
    // The name part is padded to eight characters before the dot: 8 + 1 + 3 = 12. Such a name
    // needs its blanks removed before it can serve as a file name.
    EXPECT_EQ(names[1], "B       .DPT");

    std::string name;
    tui::NameSearch search;
    ASSERT_TRUE(tui::findFirstName("D:\\DEPOT\\NOTE.*", name, search));
    EXPECT_EQ(name, "NOTE    .TXT");
    EXPECT_FALSE(tui::findNextName(search, name));
}

TEST_F(Tui, FillNameListWithoutMatchBlanksTheList) {
    tempdrive::TempDrive drive('D');
    tui::NameList list;
    list[1] = "OLD";
    list[64] = "OLD";
    int count = 7;
    EXPECT_FALSE(tui::fillNameList("D:\\*.DPT", list, count));
    // A failed search blanks the list but leaves the count alone, so callers must go by the return
    // value and not by the count.
    EXPECT_EQ(count, 7);
    EXPECT_EQ(list[1], std::string(12, ' '));
    EXPECT_EQ(list[64], std::string(12, ' '));
}

// ---- pick list ----

tui::NameList numberedList(int n) {
    tui::NameList list;
    for (int i = 1; i <= n; ++i) {
        // Entries count from 1, and slot 0 stays as constructed. "NAME1.DPT" has 9 characters and
        // gets three blanks, to match the fixed width of real list entries.
        list[static_cast<size_t>(i)] = tui::padRight("NAME" + std::to_string(i) + ".DPT", 12);
    }
    return list;
}
// The pick list draws a blank on both sides of a name, giving 14 columns: 3 to 16 in these tests.
std::string shown(const tui::NameList& list, int i) {
    return " " + list[static_cast<size_t>(i)] + " ";
}

TEST_F(Tui, ShortPickListNeverScrolls) {
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aktiendatei");
    tui::NameList list = numberedList(3);
    // The steps are queued before pickList() is called, because the call returns only after a
    // choice. They run in order while it waits for keys, each checking what the previous keys left
    // on the screen and then pushing the next ones.
    then([&] {
        EXPECT_EQ(cells(3, 16, 3), shown(list, 1));
        EXPECT_EQ(attrAt(3, 3), 0x50);  // black on magenta over white on red
        EXPECT_EQ(cells(3, 16, 5), shown(list, 3));
        EXPECT_EQ(attrAt(3, 5), 0x4F);
        EXPECT_EQ(cells(3, 16, 6), std::string(14, ' '));
        // Up on entry 1 does nothing, and of the four Downs two reach entry 3 while the others
        // have no effect. The highlight does not wrap round at either end.
        push({kUp, kDown, kDown, kDown, kDown});
    });
    then([&] {
        EXPECT_EQ(cells(3, 16, 3), shown(list, 1));
        EXPECT_EQ(cells(3, 16, 5), shown(list, 3));
        EXPECT_EQ(attrAt(3, 5), 0x50);
        push({kUp, kUp, kUp, kUp, kEnter});
    });
    EXPECT_EQ(tui::pickList(list, 3, 3, 3, 16, 0x4F, false), 1);
    EXPECT_EQ(cells(3, 16, 3), shown(list, 1));
    EXPECT_EQ(cells(3, 16, 6), std::string(14, ' '));
}

TEST_F(Tui, PickListScrollsLineByLine) {
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aktiendatei");
    tui::writeAt(5, 20, "<ENTER>", 0x4F);
    tui::NameList list = numberedList(20);
    then([] { pushRepeated(kDown, 10); });
    then([&] {
        // Ten steps down from entry 1 lead to entry 11 on row 3 + 10 = 13, with no scrolling yet.
        EXPECT_EQ(cells(3, 16, 13), shown(list, 11));
        pushRepeated(kDown, 6);
    });
    then([&] {
        // Entry 17 on the last row, entry 2 on the first; frame, separator, status row stay.
        EXPECT_EQ(cells(3, 16, 18), shown(list, 17));
        EXPECT_EQ(attrAt(3, 18), 0x50);
        EXPECT_EQ(cells(3, 16, 3), shown(list, 2));
        EXPECT_EQ(chAt(2, 19), 195);
        EXPECT_EQ(cells(5, 11, 20), "<ENTER>");
        EXPECT_EQ(chAt(2, 18), 179);
        // From 17 back to 2 is 15 steps, exactly from the last row to the first, so the page must
        // not move yet.
        pushRepeated(kUp, 15);  // entry 2 on the first row
    });
    then([&] {
        EXPECT_EQ(cells(3, 16, 3), shown(list, 2));
        EXPECT_EQ(attrAt(3, 3), 0x50);
        push({kUp, kUp, kEnter});  // one more scrolls back, then entry 1 stays
    });
    EXPECT_EQ(tui::pickList(list, 20, 3, 3, 16, 0x4F, false), 1);
    EXPECT_EQ(cells(3, 16, 3), shown(list, 1));
    EXPECT_EQ(cells(3, 16, 18), shown(list, 16));
}

TEST_F(Tui, PickListPagesAndRingsWhereNoPageIs) {
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aktiendatei");
    tui::NameList list = numberedList(40);
    // Entry 3 plus a page of 16 gives entry 19, and the next page down gives 35.
    then([&] { push({kDown, kDown, kPgDn}); });
    then([&] {
        // Page 17..32, the highlight kept on its row: entry 19 on row 3.
        EXPECT_EQ(cells(3, 16, 3), shown(list, 17));
        EXPECT_EQ(cells(3, 16, 5), shown(list, 19));
        EXPECT_EQ(attrAt(3, 5), 0x50);
        EXPECT_EQ(cells(3, 16, 18), shown(list, 32));
        push({kPgDn});
    });
    then([&] {
        // Last page 33..40, rows below drawn blank.
        EXPECT_EQ(cells(3, 16, 3), shown(list, 33));
        EXPECT_EQ(cells(3, 16, 5), shown(list, 35));
        EXPECT_EQ(cells(3, 16, 10), shown(list, 40));
        EXPECT_EQ(cells(3, 16, 11), std::string(14, ' '));
        EXPECT_EQ(bells(), 0);
        push({kPgDn});
    });
    then([&] {
        EXPECT_EQ(bells(), 1);
        EXPECT_EQ(cells(3, 16, 3), shown(list, 33));
        // The first two lead from 35 over 19 to 3. The third finds no page above, rings and leaves
        // the highlight on entry 3, which Enter then returns.
        push({kPgUp, kPgUp, kPgUp});
    });
    then([&] {
        EXPECT_EQ(bells(), 2);
        EXPECT_EQ(cells(3, 16, 3), shown(list, 1));
        EXPECT_EQ(attrAt(3, 5), 0x50);
        push({kEnter});
    });
    EXPECT_EQ(tui::pickList(list, 40, 3, 3, 16, 0x4F, false), 3);
}

TEST_F(Tui, PickListPageDownStopsAtTheLastEntry) {
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aktiendatei");
    tui::NameList list = numberedList(20);
    push({kDown, kDown, kDown, kDown, kDown, kDown, kPgDn, kEnter});  // entry 7 + 16 > 20
    EXPECT_EQ(tui::pickList(list, 20, 3, 3, 16, 0x4F, false), 20);
    // Pages start at 1, 17, 33 and so on. Entry 23 does not exist, so the highlight leaves its row
    // and goes to the last entry, 20, on row 6. No bell is expected where a further page exists,
    // even a short one.
    EXPECT_EQ(cells(3, 16, 3), shown(list, 17));
    EXPECT_EQ(cells(3, 16, 6), shown(list, 20));
}

TEST_F(Tui, PickListHelpWindowAndScrollingAfterIt) {
    tui::openWindow(2, 2, 30, 22, 0x4F, 0x1E, "Aktiendatei");
    tui::writeAt(5, 20, "<ENTER>  <F1> Hilfe", 0x4F);
    tui::NameList list = numberedList(20);
    auto before = snapshot();
    then([&] { push({kF1}); });
    then([&] {
        EXPECT_EQ(cells(49, 57, 5), " Hilfe \xC4\xC4");
        EXPECT_EQ(cells(32, 55, 7), "Neue Aktien aufnehmen..:");
        EXPECT_EQ(cells(32, 62, 8), "w\x84hle AKTIEN.DPT - dann <ENTER>");
        EXPECT_EQ(cells(32, 55, 9), "Aktienbestand erweitern:");
        EXPECT_EQ(cells(32, 64, 10), "Aktiennamen w\x84hlen - dann <ENTER>");
        EXPECT_EQ(cells(32, 54, 11), "Funktion beenden......:");
        EXPECT_EQ(cells(32, 56, 12), "w\x84hle ENDE - dann <ENTER>");
        EXPECT_EQ(cells(50, 56, 16), "<ENTER>");
        EXPECT_EQ(attrAt(32, 7), 0x4F);
        // The Down pressed in the help window must not reach the list: the highlight stays on
        // entry 1, and 14 + 2 steps later the result is 17, not 18.
        push({kDown, ch('x'), kEsc, kEnter});  // only character 13 closes the help
    });
    then([&] {
        // The help window has gone; the list body scrolls as before.
        EXPECT_EQ(chAt(31, 7), before[6 * 80 + 30].ch);
        EXPECT_EQ(chAt(30, 5), before[4 * 80 + 29].ch);
        pushRepeated(kDown, 14);
    });
    // Entry 17 lies beyond the first 16 rows, so the list has to scroll once after the help window
    // has closed. The frame and status row checked below survive only if the list's own body is
    // the console window again.
    then([&] { push({kDown, kDown, kEnter}); });
    EXPECT_EQ(tui::pickList(list, 20, 3, 3, 16, 0x4F, true), 17);
    EXPECT_EQ(chAt(2, 19), 195);
    EXPECT_EQ(cells(5, 23, 20), "<ENTER>  <F1> Hilfe");
    EXPECT_EQ(chAt(2, 21), 192);
}

TEST_F(Tui, PickListWithoutHelpIgnoresF1AndUsesMonochromeHighlight) {
    textcon::setMonochrome(true);
    // The screen kind is detected again before the list is drawn, since the highlight depends on
    // it: 0x70, black on light grey, instead of the magenta bar.
    tui::detectScreen();
    tui::openWindow(2, 2, 30, 22, 0x07, 0x07, "Aktiendatei");
    tui::NameList list = numberedList(2);
    auto before = snapshot();
    then([&] {
        EXPECT_EQ(attrAt(3, 3), 0x70);
        push({kF1});
    });
    then([&] {
        // This cell belongs to the list window's shadow; it would be a different character if a
        // help window had been drawn over it.
        EXPECT_EQ(chAt(30, 5), before[4 * 80 + 29].ch);
        push({kEnter});
    });
    EXPECT_EQ(tui::pickList(list, 2, 3, 3, 16, 0x07, false), 1);
}

// ---- password entry ----

TEST_F(Tui, PasswordKeepsEightCharactersAndShowsStars) {
    tui::openWindow(26, 10, 58, 15, 0x4F, 0x1E, "Passwort");
    // The first pair is the cursor position inside the body, the second the place of the stars on
    // the screen. The body starts at (27, 11), so column 11, row 1 of it is 27 + 10 = 37, row 11.
    // Both pairs must be kept in step.
    tui::PasswordField field{11, 1, 37, 11, "alt"};
    then([&] {
        // Eight places are shown empty although the field still holds "alt": the old text is not
        // offered for editing.
        EXPECT_EQ(cells(37, 44, 11), "________");
        EXPECT_EQ(textcon::whereX(), 11);
        push({ch('g'), ch('e'), ch('h'), ch('e'), ch('i'), ch('m'), ch('1'), ch('2'), ch('3'),
              ch('4'), kEnter});
    });
    bool confirmed = false;
    tui::readPassword(field, 0x4F, confirmed);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(field.text, "geheim12");
    EXPECT_EQ(cells(37, 45, 11), "******** ");  // the ninth and tenth are dropped
    EXPECT_EQ(bells(), 0);
}

TEST_F(Tui, PasswordEnterAtOnceAndEsc) {
    tui::PasswordField field{1, 1, 10, 10, "x"};
    bool confirmed = false;
    push({kEnter});
    tui::readPassword(field, 0x07, confirmed);
    EXPECT_TRUE(confirmed);
    // Enter without typing confirms an empty password; the former "x" is gone.
    EXPECT_EQ(field.text, "");

    push({ch('a'), ch('b'), kEsc});
    tui::readPassword(field, 0x07, confirmed);
    EXPECT_FALSE(confirmed);
    // Esc clears the flag but the typed characters still replace the field's text, so callers must
    // test the flag before using it.
    EXPECT_EQ(field.text, "ab");
}

TEST_F(Tui, PasswordIgnoresEditingAndFunctionKeys) {
    tui::PasswordField field{1, 1, 10, 10, ""};
    bool confirmed = false;
    // Only the characters 32 to 126 count, and blank and tilde are the two ends of that range.
    // Backspace is ignored as well, so a typing mistake cannot be taken back within the entry.
    push({ch('a'), kBackspace, kLeft, kF1, keyboard::Key{0, 84}, keyboard::Key{9, 15},
          keyboard::Key{127, 14}, ch(' '), ch('~'), kEnter});
    tui::readPassword(field, 0x07, confirmed);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(field.text, "a ~");
    EXPECT_EQ(cells(10, 17, 10), "***_____");
}

}  // namespace
