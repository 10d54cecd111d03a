// Text console: cell writes, the output window, wrapping, scrolling, lines, BIOS scroll.
#include <gtest/gtest.h>

#include "platform/textcon.h"

namespace {

// Rows and columns count from 1 and both ends are included, so 78 to 80 gives three characters.
std::string rowText(int row, int from = 1, int to = 80) {
    std::string s;
    for (int c = from; c <= to; ++c) {
        s += static_cast<char>(textcon::getCell(c, row).ch);
    }
    return s;
}

class TextconTest : public ::testing::Test {
  protected:
    // The console is state shared by the whole process, so each test begins with a reset.
    void SetUp() override { textcon::reset(); }
};

TEST_F(TextconTest, WriteCellsRunsOnIntoTheNextRowAndDropsPastTheEnd) {
    // Columns 78 to 80 take "ABC", and "DE" goes on in columns 1 and 2 of row 2.
    textcon::writeCells(78, 1, "ABCDE", 0x1F);
    EXPECT_EQ(rowText(1, 78, 80), "ABC");
    EXPECT_EQ(rowText(2, 1, 2), "DE");
    EXPECT_EQ(textcon::getCell(1, 2).attr, 0x1F);
    textcon::writeCells(79, 25, "XYZ", 0x07);  // the Z has no cell
    EXPECT_EQ(rowText(25, 79, 80), "XY");
}

TEST_F(TextconTest, OutputWindowWrapsAndScrollsOnlyInside) {
    textcon::writeCells(1, 10, "outside", 0x07);
    textcon::window(10, 5, 14, 6);  // 5 columns, 2 rows
    textcon::textAttr(0x4E);
    textcon::clrScr();
    textcon::write("abcdefghijklm");
    // "abcde" scrolled away, "fghij" on the first row, "klm" on the second.
    EXPECT_EQ(rowText(5, 10, 14), "fghij");
    EXPECT_EQ(rowText(6, 10, 14), "klm  ");
    // The cursor is counted from the window's corner: after "klm" it stands in column 4 of row 2,
    // which is screen column 13, row 6.
    EXPECT_EQ(textcon::whereX(), 4);
    EXPECT_EQ(textcon::whereY(), 2);
    EXPECT_EQ(rowText(10, 1, 7), "outside");
    EXPECT_EQ(textcon::getCell(11, 5).attr, 0x4E);
    // Column 9 lies just left of the window, so neither clrScr nor the scrolling may have coloured
    // it.
    EXPECT_EQ(textcon::getCell(9, 5).attr, 0x07);
}

TEST_F(TextconTest, GotoOutsideTheWindowIsIgnored) {
    textcon::window(5, 5, 20, 10);
    textcon::gotoXY(3, 2);
    // Window column 17 is screen column 5 + 17 - 1 = 21, past the right edge at 20. The cursor
    // must keep its old place, not move to the nearest edge.
    textcon::gotoXY(17, 1);  // column 21 is outside
    EXPECT_EQ(textcon::whereX(), 3);
    EXPECT_EQ(textcon::whereY(), 2);
}

TEST_F(TextconTest, InsertAndDeleteLineMoveTheRestOfTheWindow) {
    textcon::window(1, 1, 80, 3);
    textcon::write("one\r\ntwo\r\nthree");
    // Both line calls work on the cursor's row, so the cursor goes to the top first.
    textcon::gotoXY(1, 1);
    textcon::insLine();
    EXPECT_EQ(rowText(1, 1, 5), "     ");
    EXPECT_EQ(rowText(2, 1, 3), "one");
    EXPECT_EQ(rowText(3, 1, 3), "two");
    EXPECT_EQ(rowText(4, 1, 5), "     ");  // "three" left the window, row 4 untouched
    // Deleting the inserted line moves "one" and "two" back up, but "three" is lost and the last
    // row comes in blank.
    textcon::delLine();
    EXPECT_EQ(rowText(1, 1, 3), "one");
    EXPECT_EQ(rowText(2, 1, 3), "two");
    EXPECT_EQ(rowText(3, 1, 3), "   ");
}

TEST_F(TextconTest, BiosScrollMovesARectangleAndFills) {
    textcon::writeCells(1, 1, "AAAA", 0x07);
    textcon::writeCells(1, 2, "BBBB", 0x07);
    textcon::writeCells(1, 3, "CCCC", 0x07);
    // These coordinates count from 0, row before column, unlike the 1-based ones of writeCells.
    textcon::biosScroll(true, 1, 0, 1, 2, 2, 0x70);  // rows 1-3, columns 2-3
    // Columns 2 and 3 take the text of the row below, while columns 1 and 4 stay as they were.
    EXPECT_EQ(rowText(1, 1, 4), "ABBA");
    EXPECT_EQ(rowText(2, 1, 4), "BCCB");
    EXPECT_EQ(rowText(3, 1, 4), "C  C");
    EXPECT_EQ(textcon::getCell(2, 3).attr, 0x70);
    textcon::biosScroll(false, 0, 0, 0, 24, 79, 0x07);  // 0 lines clears
    EXPECT_EQ(rowText(1, 1, 4), "    ");
}

TEST_F(TextconTest, EquipmentWordTellsMonochrome) {
    // Bits 4 and 5 of the BIOS equipment word give the video mode at start; both set means
    // monochrome.
    EXPECT_NE(textcon::equipmentWord() & 0x30, 0x30);
    textcon::setMonochrome(true);
    EXPECT_EQ(textcon::equipmentWord() & 0x30, 0x30);
    // Set back here, so later tests do not depend on reset() doing it.
    textcon::setMonochrome(false);
}

TEST_F(TextconTest, BackspaceAndCarriageReturnStayInTheWindow) {
    textcon::window(3, 1, 10, 2);
    // Two backspaces return to column 1, where X replaces a. After the carriage return the next
    // backspace has nowhere to go, so Y replaces X and b stays. Window column 1 is screen column
    // 3.
    textcon::write("ab\b\bX\r\bY");
    EXPECT_EQ(rowText(1, 3, 4), "Yb");
}

}  // namespace
