// Tests of the field editor: field kinds, masks, checks, editing commands, F7, Esc, function keys.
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
#include "tests/support/keyrig.h"
#include "tui/tui.h"

namespace {

using namespace keyrig;

// Reads the colour from the text console itself, so the tests see what was really drawn and not
// what the descriptor says.
uint8_t attrAt(int x, int y) {
    return textcon::getCell(x, y).attr;
}

// Counts the tones with exactly the pitch and length that the last test in the file pins for
// tui::fieldBeep; other tones are passed over. The count runs on through a test, so a later step
// expects the sum so far unless rig.tones was cleared.
int fieldBeeps() {
    return static_cast<int>(std::count_if(rig.tones.begin(), rig.tones.end(), [](const auto& t) {
        return t.first == 1000 && t.second == 10;
    }));
}

// Extended keys carry character 0 and are told apart by scan code: F1 is 0x3A + 1 = 59 and F10 is
// 68. Valid for n from 1 to 10.
keyboard::Key fkey(int n) {
    return keyboard::Key{0, static_cast<uint8_t>(0x3A + n)};
}
// Shift+F1 is 0x53 + 1 = 84 and Shift+F10 is 93, again for n from 1 to 10.
keyboard::Key shiftF(int n) {
    return keyboard::Key{0, static_cast<uint8_t>(0x53 + n)};
}
// Only queues the keys. The editor reads them once it runs, or once the step that called this
// returns to it.
void type(const std::string& text) {
    for (char c : text) {
        keyboard::push(ch(c));
    }
}

// Colour of the field being edited; the tests tell the current field from the others by this
// attribute.
constexpr uint8_t kEditAttr = 0x70;
// Colour of the fields that are not being edited, and also the attribute the fixture passes when
// it opens the window.
constexpr uint8_t kShowAttr = 0x1F;

// A field at body position (column, row) of the dialog window (10, 8, 70, 23), whose body starts
// at cell (11, 9).
tui::FieldDescriptor field(int column, int row, int width, tui::FieldKind kind,
                           const std::string& text = "", int intDigits = 0, int decimals = 0) {
    tui::FieldDescriptor f;
    // The cursor position counts from the window's body, as textcon::whereX and whereY do while
    // the window is active.
    f.cursorColumn = static_cast<uint8_t>(column);
    f.cursorRow = static_cast<uint8_t>(row);
    // The screen position is absolute, so it is the body position plus the window's corner: column
    // 2, row 4 becomes cell (12, 12). Both pairs must name the same place, so a test that moves a
    // field has to change both.
    f.screenColumn = static_cast<uint8_t>(10 + column);
    f.screenRow = static_cast<uint8_t>(8 + row);
    f.width = static_cast<uint8_t>(width);
    f.kind = kind;
    f.intDigits = static_cast<uint8_t>(intDigits);
    f.decimals = static_cast<uint8_t>(decimals);
    f.text = text;
    return f;
}
// Four digits, a point and two decimals fill the width of 7 exactly, so 9999.99 is the largest
// value that both meets the bound and fits.
tui::FieldDescriptor realField(const std::string& text = "") {
    return field(2, 4, 7, tui::FieldReal, text, 4, 2);
}
// Reads n cells from the field's start. n need not be the field's width, so a test can look past
// its end.
std::string fieldCells(const tui::FieldDescriptor& f, int n) {
    return cells(f.screenColumn, f.screenColumn + n - 1, f.screenRow);
}

// What editFields hands back through its two reference parameters.
struct Outcome {
    bool accepted;
    uint8_t lastKey;
};
// Blocks until a key ends the editor, so a test queues its keys and its steps beforehand, and the
// last step must push a key that ends it.
Outcome edit(tui::FieldDescriptor* fields, int count, bool endOnFunctionKey = false,
             bool acceptedBefore = false) {
    // 99 is no value that the tests expect from the editor, so a lastKey that was never written
    // shows up. accepted goes in as well as out: some endings leave the caller's value alone.
    Outcome out{acceptedBefore, 99};
    tui::editFields(fields, count, kEditAttr, kShowAttr, out.accepted, endOnFunctionKey,
                    out.lastKey);
    return out;
}

// Gives each test a fresh rig and an open dialog window, which the editor's cursor positions refer
// to.
class FieldEditor : public ::testing::Test {
  protected:
    void SetUp() override {
        keyrig::start();
        textcon::reset();
        tui::openWindow(10, 8, 70, 23, kShowAttr, 0x07, "Dialog");
    }
    // The loop closes as many windows as are still open, so it does not depend on how many a test
    // opened. The rig's backend stays selected until the window calls are done.
    void TearDown() override {
        while (tui::activeWindow() > 0) {
            tui::closeWindow();
        }
        tui::doneWindows();
        backend::select(nullptr);
    }
};

TEST_F(FieldEditor, RealFieldShowsFixedFormAndIsTypedOverItsZero) {
    tui::FieldDescriptor f[2] = {field(2, 2, 10, tui::FieldText), realField()};
    // The first step looks at the opening state: the real field, not yet entered, already has its
    // fixed form, while the empty text field is current and shows underscores as filler.
    then([&] {
        EXPECT_EQ(fieldCells(f[1], 7), "   0.00");
        EXPECT_EQ(attrAt(f[1].screenColumn, f[1].screenRow), kShowAttr);
        EXPECT_EQ(fieldCells(f[0], 10), std::string(10, '_'));
        EXPECT_EQ(attrAt(f[0].screenColumn, f[0].screenRow), kEditAttr);
        EXPECT_EQ(textcon::whereX(), 2);
        EXPECT_EQ(textcon::whereY(), 2);
        push({kDown});
    });
    // On entry the fixed form gives way to a left-aligned edit form, and 0.00 shrinks to a single
    // 0 that the first typed character replaces. So 12.5 does not become 012.5.
    then([&] {
        EXPECT_EQ(fieldCells(f[1], 7), "0______");
        EXPECT_EQ(attrAt(f[1].screenColumn, f[1].screenRow), kEditAttr);
        EXPECT_EQ(attrAt(f[0].screenColumn, f[0].screenRow), kShowAttr);
        EXPECT_EQ(textcon::whereY(), 4);
        type("12.5");
    });
    // Four characters typed from column 2 put the cursor at column 6.
    then([&] {
        EXPECT_EQ(fieldCells(f[1], 7), "12.5___");
        EXPECT_EQ(textcon::whereX(), 6);
        push({kUp});
    });
    // Leaving the field formats it again: two decimals, right-aligned in 7 cells.
    then([&] {
        EXPECT_EQ(fieldCells(f[1], 7), "  12.50");
        EXPECT_EQ(attrAt(f[1].screenColumn, f[1].screenRow), kShowAttr);
        EXPECT_EQ(textcon::whereY(), 2);
        push({kF7});
    });
    Outcome out = edit(f, 2);
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(out.lastKey, 7);
    EXPECT_EQ(f[1].text, "  12.50");
    EXPECT_EQ(f[0].text, "");
    EXPECT_EQ(fieldBeeps(), 0);
}

TEST_F(FieldEditor, RealFieldAboveItsBoundKeepsTheUserThere) {
    tui::FieldDescriptor f[1] = {realField("10000")};
    // The preset is above the bound of 9999.99. Its edit form 10000.00 takes 8 characters in a
    // field of 7, hence the eight cells read here.
    then([&] {
        EXPECT_EQ(fieldCells(f[0], 8), "10000.00");
        type("");
        push({kRight, kF7});
    });
    // F7 runs the check, which fails: one beep, and the editor goes on. Right had moved the cursor
    // from column 2 to 3.
    then([&] {
        EXPECT_EQ(fieldBeeps(), 1);
        EXPECT_EQ(textcon::whereX(), 3);  // the cursor stays where it was
        push({kDown});
    });
    // Down runs the same check and fails again. Esc is the way out that needs no valid text.
    then([&] {
        EXPECT_EQ(fieldBeeps(), 2);
        push({kEsc});
    });
    Outcome out = edit(f, 1);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.lastKey, 17);
}

TEST_F(FieldEditor, CheckFieldRules) {
    struct Case {
        tui::FieldKind kind;
        const char* text;
        bool valid;
        const char* after;
    };
    // With 4 digits and 2 decimals the bound is 9999.99, so 9999.995 is already too large. The
    // bound is one-sided: -99999 passes, as -99999.00 takes 9 of the 10 cells. Empty numbers
    // become 0, eight date digits get their dots, and a refused text stays as it was. Dates run
    // from 1980 to 2099 with a four-digit year.
    const Case cases[] = {
        {tui::FieldText, "", true, ""},
        {tui::FieldText, "x y", true, "x y"},
        {tui::FieldReal, "10000", false, "10000"},
        {tui::FieldReal, "9999.99", true, "9999.99"},
        {tui::FieldReal, "9999.995", false, "9999.995"},
        {tui::FieldReal, "-5", true, "-5"},
        {tui::FieldReal, "-99999", true, "-99999"},
        {tui::FieldReal, "1E3", true, "1E3"},
        {tui::FieldReal, "1.2.3", false, "1.2.3"},
        {tui::FieldReal, "", true, "0"},
        {tui::FieldInteger, "1-2", false, "1-2"},
        {tui::FieldInteger, "", true, "0"},
        {tui::FieldInteger, "-12", true, "-12"},
        {tui::FieldInteger, "40000", false, "40000"},
        {tui::FieldUnsigned, "", true, "0"},
        {tui::FieldUnsigned, "77", true, "77"},
        {tui::FieldDate, "01031989", true, "01.03.1989"},
        {tui::FieldDate, "01.03.1989", true, "01.03.1989"},
        {tui::FieldDate, "01.03.89", false, "01.03.89"},
        {tui::FieldDate, "31.02.1990", false, "31.02.1990"},
        {tui::FieldDate, "29.02.1992", true, "29.02.1992"},
        {tui::FieldDate, "29.02.1991", false, "29.02.1991"},
        {tui::FieldDate, "29.02.2000", true, "29.02.2000"},
        {tui::FieldDate, "31.12.1979", false, "31.12.1979"},
        {tui::FieldDate, "01.01.1980", true, "01.01.1980"},
        {tui::FieldDate, "31.12.2099", true, "31.12.2099"},
        {tui::FieldDate, "01.01.2100", false, "01.01.2100"},
        {tui::FieldDate, "00.01.1990", false, "00.01.1990"},
        {tui::FieldDate, "15.13.1990", false, "15.13.1990"},
        {tui::FieldDate, "1.3.1989", false, "1.3.1989"},
        {tui::FieldDate, "0103", false, "0103"},
        {tui::FieldDate, "", true, "05.03.1990"},  // today on the test clock
    };
    for (const Case& c : cases) {
        tui::FieldDescriptor f = field(1, 1, 10, c.kind, c.text, 4, 2);
        EXPECT_EQ(tui::checkField(f), c.valid) << static_cast<int>(c.kind) << " " << c.text;
        EXPECT_EQ(f.text, c.after) << static_cast<int>(c.kind) << " " << c.text;
    }
}

// A real value must show in its own field: below the bound, but too wide to show, it would run
// out of the dialog's window.
TEST_F(FieldEditor, RealFieldRefusesValuesWiderThanItself) {
    // The width applies to the formatted value, not to the typed text: -1000 would show as
    // -1000.00, 8 characters in 7 cells, while -1E2 shows as -100.00 and just fits.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"-1E38", false},  {"-9999.99", false}, {"-1000", false},
        {"-999.99", true}, {"9999.99", true},   {"-1E2", true},
    };
    for (const auto& c : cases) {
        tui::FieldDescriptor f = field(1, 1, 7, tui::FieldReal, c.text, 4, 2);
        EXPECT_EQ(tui::checkField(f), c.valid) << c.text;
    }
}

TEST_F(FieldEditor, BoundsAndDates) {
    // The bound is the largest number with that many digits on each side of the point: for 2 and 3
    // it is 100 - 0.001 = 99.999.
    EXPECT_DOUBLE_EQ(tui::maxFieldValue(4, 2), 9999.99);
    EXPECT_DOUBLE_EQ(tui::maxFieldValue(3, 0), 999.0);
    EXPECT_DOUBLE_EQ(tui::maxFieldValue(2, 3), 99.999);
    EXPECT_EQ(tui::todayText(), "05.03.1990");
    EXPECT_FALSE(tui::isValidDate("31.04.1990"));
    EXPECT_TRUE(tui::isValidDate("30.04.1990"));
    EXPECT_FALSE(tui::isValidDate("3a.04.1990"));
}

TEST_F(FieldEditor, IntegerFieldIgnoresLettersAndRefusesBadText) {
    tui::FieldDescriptor f[2] = {field(2, 2, 4, tui::FieldInteger), field(2, 3, 4, tui::FieldText)};
    then([&] {
        EXPECT_EQ(fieldCells(f[0], 4), "0___");  // preset empty: 0 in edit form
        // The letters are dropped without a beep, but a minus is taken at any position. That
        // leaves 1-2, which only the check on leaving the field can refuse.
        type("a1x-2");
        push({kDown});
    });
    then([&] {
        EXPECT_EQ(fieldBeeps(), 1);
        EXPECT_EQ(textcon::whereY(), 2);
        EXPECT_EQ(f[0].text, "1-2");
        push({kF7});
    });
    then([&] {
        EXPECT_EQ(fieldBeeps(), 2);
        push({kEsc});
    });
    Outcome out = edit(f, 2);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.lastKey, 17);
    // Esc does not bring back the preset. The text is still rewritten on the way out, and 1-2,
    // which is no number, comes out as 0 in 4 cells.
    EXPECT_EQ(f[0].text, "   0");  // shown in its fixed form at the end
}

TEST_F(FieldEditor, DateTypedWithoutDotsIsNormalised) {
    tui::FieldDescriptor f[1] = {field(2, 2, 10, tui::FieldDate)};
    f[0].endsOnEnter = true;
    // The slash and the minus do not count; the digits left over are 01031989, which the check on
    // Enter splits into day, month and year.
    type("01/031-989");
    push({kEnter});
    Outcome out = edit(f, 1);
    EXPECT_TRUE(out.accepted);
    // Ending with Enter gives 0, which is different from the 99 that edit() put there.
    EXPECT_EQ(out.lastKey, 0);
    EXPECT_EQ(f[0].text, "01.03.1989");
    EXPECT_EQ(fieldCells(f[0], 10), "01.03.1989");
}

TEST_F(FieldEditor, EmptyDateAcceptedWithEnterBecomesToday) {
    tui::FieldDescriptor f[1] = {field(2, 2, 10, tui::FieldDate)};
    f[0].endsOnEnter = true;
    // Enter checks the field, and the check puts today's date into an empty one. F7 pressed in
    // another field does not do this; see the F7 test further down.
    push({kEnter});
    Outcome out = edit(f, 1);
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(f[0].text, "05.03.1990");
}

TEST_F(FieldEditor, FullFieldAndRightAtTheEndRing) {
    tui::FieldDescriptor f[2] = {field(2, 2, 3, tui::FieldText),
                                 field(2, 3, 3, tui::FieldText, "abc")};
    then([&] {
        // The fourth character finds no room in a width of 3: it rings and is lost, and abc stays.
        type("abcd");
        push({kDown});
    });
    then([&] {
        EXPECT_EQ(fieldBeeps(), 1);
        EXPECT_EQ(f[0].text, "abc");
        // From column 2, two steps reach column 4, the last cell of the field. A third has nowhere
        // to go and rings.
        push({kRight, kRight});
    });
    then([&] {
        EXPECT_EQ(fieldBeeps(), 1);
        EXPECT_EQ(textcon::whereX(), 4);
        push({kRight});
    });
    then([&] {
        EXPECT_EQ(fieldBeeps(), 2);
        EXPECT_EQ(textcon::whereX(), 4);
        // Typing overwrites, so Z replaces the c even though the field is full.
        type("Z");
        push({kF7});
    });
    Outcome out = edit(f, 2);
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(f[1].text, "abZ");
}

TEST_F(FieldEditor, InsertDeleteAndBackspace) {
    struct Case {
        const char* preset;
        std::vector<keyboard::Key> keys;
        const char* text;
        const char* screen;  // the field's cells, width 6
        int beeps;
    };
    // Ins opens a gap with a space, and rings if the text is empty or already fills the field.
    // Right may go one place past the text, where Del has nothing to delete and rings; a further
    // Right rings too. Left and Backspace at the start do nothing and stay silent.
    const Case cases[] = {
        {"", {kIns}, "", "______", 1},
        {"abc", {kRight, kIns}, "a bc", "a bc__", 0},
        {"abcdef", {kIns}, "abcdef", "abcdef", 1},
        {"abc", {kDel}, "bc", "bc____", 0},
        {"abc", {kRight, kRight, kRight, kDel}, "abc", "abc___", 1},
        {"abc", {kRight, kRight, kBackspace}, "ac", "ac____", 0},
        {"abc", {kBackspace}, "abc", "abc___", 0},
        {"abc", {kRight, kLeft, kLeft, ch('X')}, "Xbc", "Xbc___", 0},
        {"ab", {kRight, kRight, kRight}, "ab", "ab____", 1},
    };
    for (const Case& c : cases) {
        tui::FieldDescriptor f[1] = {field(2, 2, 6, tui::FieldText, c.preset)};
        // The beeps are counted per case, so those of the case before must go.
        rig.tones.clear();
        for (keyboard::Key k : c.keys) {
            keyboard::push(k);
        }
        // The queued keys are used up before this step runs, so it sees the finished edit. Esc
        // then ends the editor but keeps the edited text.
        then([&] {
            EXPECT_EQ(fieldCells(f[0], 6), c.screen) << c.preset;
            push({kEsc});
        });
        edit(f, 1);
        EXPECT_EQ(f[0].text, c.text) << c.preset;
        EXPECT_EQ(fieldBeeps(), c.beeps) << c.preset;
    }
}

TEST_F(FieldEditor, CursorFollowsEditing) {
    tui::FieldDescriptor f[1] = {field(5, 3, 6, tui::FieldText, "abc")};
    then([&] {
        EXPECT_EQ(textcon::whereX(), 5);
        // The cursor goes from column 5 to 7, onto the c, and Ins turns abc into "ab c".
        push({kRight, kRight, kIns});
    });
    then([&] {
        EXPECT_EQ(textcon::whereX(), 7);  // Ins leaves the cursor where it is
        // Removes the b to the left of the cursor, giving "a c" with the cursor on the space at
        // column 6.
        push({kBackspace});
    });
    then([&] {
        EXPECT_EQ(textcon::whereX(), 6);
        // Removes that space and leaves ac; the cursor does not move.
        push({kDel});
    });
    then([&] {
        EXPECT_EQ(textcon::whereX(), 6);
        push({kEsc});
    });
    edit(f, 1);
    EXPECT_EQ(f[0].text, "ac");
}

TEST_F(FieldEditor, UpInTheFirstAndDownInTheLastFieldCheckAndGoToTheStart) {
    tui::FieldDescriptor f[2] = {field(2, 2, 6, tui::FieldText, "abc"),
                                 field(2, 3, 6, tui::FieldInteger, "12")};
    // There is no field above the first, so Up checks it and puts the cursor back at its start.
    then([&] { push({kRight, kRight, kUp}); });
    then([&] {
        EXPECT_EQ(textcon::whereX(), 2);
        EXPECT_EQ(textcon::whereY(), 2);
        // The first Down enters the second field. The second Down finds no field below, so 12 is
        // checked and the cursor returns from column 3 to 2.
        push({kDown, kRight, kDown});
    });
    then([&] {
        EXPECT_EQ(textcon::whereX(), 2);
        EXPECT_EQ(textcon::whereY(), 3);
        EXPECT_EQ(fieldCells(f[1], 6), "12____");
        // These two characters go over the old 12, so the field holds 1- and the cursor stands at
        // column 4. The failed check leaves it there.
        type("1-");  // 1-2 now fails its check on Down
        push({kDown});
    });
    then([&] {
        EXPECT_EQ(fieldBeeps(), 1);
        EXPECT_EQ(textcon::whereX(), 4);
        push({kEsc});
    });
    edit(f, 2);
    EXPECT_EQ(fieldBeeps(), 1);
}

TEST_F(FieldEditor, FunctionKeysEndAtOnceWhenAsked) {
    struct Case {
        keyboard::Key key;
        uint8_t lastKey;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= 10; ++n) {
        // F7 is left out because it accepts the dialog and checks the text first. Shift+F7 is an
        // ordinary ending key with the code 17.
        if (n != 7) {
            cases.push_back({fkey(n), static_cast<uint8_t>(n)});
        }
        cases.push_back({shiftF(n), static_cast<uint8_t>(10 + n)});
    }
    for (const Case& c : cases) {
        // accepted must come back as it went in. That also tells Shift+F7 from Esc when it went in
        // as true: both give 17, but Esc sets accepted to false.
        for (bool acceptedBefore : {false, true}) {
            // The current field holds text that would fail its check.
            tui::FieldDescriptor f[1] = {field(2, 2, 4, tui::FieldInteger, "")};
            type("1-2");
            keyboard::push(c.key);
            Outcome out = edit(f, 1, true, acceptedBefore);
            EXPECT_EQ(out.lastKey, c.lastKey) << static_cast<int>(c.key.scan);
            EXPECT_EQ(out.accepted, acceptedBefore) << static_cast<int>(c.key.scan);
        }
    }
    // No check ran on 1-2, or it would have rung.
    EXPECT_EQ(fieldBeeps(), 0);
}

TEST_F(FieldEditor, F7WithBadTextRingsAndGoesOnThenEscGivesSeventeen) {
    tui::FieldDescriptor f[1] = {field(2, 2, 4, tui::FieldInteger, "")};
    type("1-2");
    push({kF7});
    then([&] {
        EXPECT_EQ(fieldBeeps(), 1);
        push({kEsc});
    });
    // The caller asks for function keys to end the editor and passes accepted as true. F7 still
    // has to pass the check, and Esc still clears accepted.
    Outcome out = edit(f, 1, true, true);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(out.lastKey, 17);
}

TEST_F(FieldEditor, FunctionKeysWithoutEndingDoNotEnd) {
    tui::FieldDescriptor f[1] = {field(2, 2, 6, tui::FieldText, "")};
    f[0].endsOnEnter = true;
    // None of the keys before q may end the editor, ring or change the text. Enter ends it only
    // because endsOnEnter is set above.
    push({fkey(1), shiftF(3), fkey(10), keyboard::Key{0, 71}, keyboard::Key{0, 79},
          keyboard::Key{0, 73}, keyboard::Key{0, 81}, keyboard::Key{14, 49}, keyboard::Key{25, 21},
          keyboard::Key{0, 45}, ch('q'), kEnter});
    Outcome out = edit(f, 1);
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(out.lastKey, 0);
    EXPECT_EQ(f[0].text, "q");
    EXPECT_EQ(fieldBeeps(), 0);
}

TEST_F(FieldEditor, F7FillsEmptyNumberFieldsAndLeavesTextAndDateEmpty) {
    tui::FieldDescriptor f[4] = {field(2, 2, 6, tui::FieldText), field(2, 3, 4, tui::FieldUnsigned),
                                 field(2, 4, 10, tui::FieldDate), realField()};
    // realField() sits in row 4, where the date field already is. Both rows are moved to 5, which
    // is 8 + 5 = 13 on the screen.
    f[3].cursorRow = 5;
    f[3].screenRow = 13;
    // F7 is pressed in the first field, so the other three are never entered. The two number
    // fields still get a value, while the date stays empty instead of becoming today.
    push({kF7});
    Outcome out = edit(f, 4);
    EXPECT_TRUE(out.accepted);
    EXPECT_EQ(out.lastKey, 7);
    EXPECT_EQ(f[0].text, "");
    EXPECT_EQ(f[1].text, "0");
    EXPECT_EQ(fieldCells(f[1], 4), "0___");
    EXPECT_EQ(attrAt(f[1].screenColumn, f[1].screenRow), kShowAttr);  // console output colour
    EXPECT_EQ(f[2].text, "");
    EXPECT_EQ(f[3].text, "   0.00");
    EXPECT_EQ(fieldCells(f[3], 7), "   0.00");
}

TEST_F(FieldEditor, MaskedFieldShowsStars) {
    tui::FieldDescriptor f[1] = {field(2, 2, 8, tui::FieldText, "ab")};
    f[0].masked = true;
    then([&] {
        EXPECT_EQ(fieldCells(f[0], 8), "**______");
        // Typed over ab from the start. The cursor then stands behind the z, so Del removes
        // nothing and three stars remain.
        type("xyz");
        push({kDel});
    });
    then([&] {
        EXPECT_EQ(fieldCells(f[0], 8), "***_____");
        push({kF7});
    });
    edit(f, 1);
    // The mask is only on the screen; the text keeps the real characters.
    EXPECT_EQ(f[0].text, "xyz");
    EXPECT_EQ(fieldCells(f[0], 8), "***_____");
}

TEST_F(FieldEditor, NegativeRealKeepsItsDecimalsWhenEntered) {
    struct Case {
        const char* preset;
        const char* editForm;
        const char* after;
    };
    // The edit form starts at the left edge of the field, and F7 turns it into the fixed form,
    // right-aligned in 7 cells. 0.004 rounds to 0.00 at two decimals.
    const Case cases[] = {
        {"-5.5", "-5.50", "  -5.50"},
        {"-5", "-5", "  -5.00"},
        {"0.004", "0", "   0.00"},
        {"3", "3.00", "   3.00"},
    };
    for (const Case& c : cases) {
        tui::FieldDescriptor f[1] = {realField(c.preset)};
        then([&] {
            // Compares just as many cells as the expected form is long, because what follows
            // differs in length from case to case.
            EXPECT_EQ(fieldCells(f[0], 7).substr(0, std::string(c.editForm).size()), c.editForm)
                << c.preset;
            push({kF7});
        });
        edit(f, 1);
        EXPECT_EQ(f[0].text, c.after) << c.preset;
    }
}

TEST_F(FieldEditor, TranslateKeyTable) {
    using C = tui::EditCommand;
    struct Case {
        keyboard::Key key;
        C command;
    };
    // With character 0 the scan code decides. F7 (65) is Accept and so not among the function keys
    // 59 to 68, and 94 lies just past Shift+F10. Character 0x84, above the ASCII range, still
    // counts as text.
    const Case cases[] = {
        {{0, 71}, C::Home},
        {{0, 72}, C::Up},
        {{0, 73}, C::PgUp},
        {{0, 75}, C::Left},
        {{0, 77}, C::Right},
        {{0, 79}, C::End},
        {{0, 80}, C::Down},
        {{0, 81}, C::PgDn},
        {{0, 82}, C::Insert},
        {{0, 83}, C::Delete},
        {{13, 28}, C::Enter},
        {{8, 14}, C::Backspace},
        {{14, 49}, C::CtrlN},
        {{25, 21}, C::CtrlY},
        {{0, 59}, C::FunctionKey},
        {{0, 64}, C::FunctionKey},
        {{0, 66}, C::FunctionKey},
        {{0, 68}, C::FunctionKey},
        {{0, 84}, C::ShiftFunctionKey},
        {{0, 93}, C::ShiftFunctionKey},
        {{'a', 30}, C::Character},
        {{0x84, 40}, C::Character},
        {{0, 65}, C::Accept},
        {{27, 1}, C::Cancel},
        {{0, 45}, C::Ignored},
        {{0, 94}, C::Ignored},
    };
    for (const Case& c : cases) {
        keyboard::push(c.key);
        tui::EditKey k = tui::translateKey();
        EXPECT_EQ(k.command, c.command)
            << static_cast<int>(c.key.ch) << "/" << static_cast<int>(c.key.scan);
        // The cast matters for 0x84: where char is signed, it would be negative and not equal the
        // key's unsigned value.
        EXPECT_EQ(static_cast<uint8_t>(k.ch), c.key.ch);
    }
}

TEST_F(FieldEditor, HomeEndPagesCtrlNAndCtrlYDoNothing) {
    tui::FieldDescriptor f[1] = {field(2, 4, 10, tui::FieldText, "abc")};
    // Moves the cursor off the start, so that a Home that did something would show as well as an
    // End.
    then([&] { push({kRight}); });
    then([&] {
        EXPECT_EQ(textcon::whereX(), 3);
        push({{0, 71}, {0, 79}, {0, 73}, {0, 81}, {14, 49}, {25, 21}});
    });
    // The six keys are all read before the editor waits again.
    then([&] {
        EXPECT_EQ(textcon::whereX(), 3);
        EXPECT_EQ(fieldCells(f[0], 3), "abc");
        EXPECT_EQ(fieldBeeps(), 0);
        push({kEsc});
    });
    Outcome out = edit(f, 1);
    EXPECT_FALSE(out.accepted);
    EXPECT_EQ(f[0].text, "abc");
}

TEST_F(FieldEditor, FieldBeepIsShort) {
    tui::fieldBeep();
    // Exactly one tone. fieldBeeps() looks for this same pitch and length, so a change of either
    // has to be made there too.
    ASSERT_EQ(rig.tones.size(), 1u);
    EXPECT_EQ(rig.tones[0].first, 1000u);
    EXPECT_EQ(rig.tones[0].second, 10u);
}

}  // namespace
