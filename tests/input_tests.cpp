// Graphic input fields: the six-item menu, the trade grid and its selection clock, digit entry.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "tests/support/glyphs.h"
#include "tests/support/keyrig.h"
#include "trading/internal.h"
#include "trading/trading.h"

namespace {

// A backend on a virtual clock where each poll lets a millisecond pass (as headless runs do)
// and keys arrive at given times, so that the grid's clock can be watched run.
struct ClockRig {
    uint32_t now = 0;
    // Must stay in order of time: runDue looks only at the front, so an early event behind a late
    // one would wait for it. The helpers below append, hence tests have to call them in order of
    // time.
    std::deque<std::pair<uint32_t, std::function<void()>>> events;  // (time, action)
    int bells = 0;
    uint32_t hz = 0;
};
// Global because the backend is a table of plain function pointers, which cannot carry an object
// along. Assigning a new ClockRig sets time, events and counters back while the backend stays
// selected.
ClockRig clk;

void runDue() {
    while (!clk.events.empty() && clk.events.front().first <= clk.now) {
        // The action is moved out and its entry removed before it runs, so an action may itself
        // add events without touching the one being run.
        std::function<void()> f = std::move(clk.events.front().second);
        clk.events.pop_front();
        f();
    }
}

// Jumps to the next event instead of counting milliseconds. An event may be a check that pushes no
// key, so the loop goes on until the buffer holds one.
void rigWaitForKey() {
    while (keyboard::bufferEmpty()) {
        if (clk.events.empty()) {
            // Without events no key can ever come; the exception ends the test where it would
            // otherwise hang.
            throw std::runtime_error("the code waits for a key the test did not give");
        }
        // Takes the later of the two times, since an overdue event must not turn the clock back.
        clk.now = clk.now > clk.events.front().first ? clk.now : clk.events.front().first;
        runDue();
    }
}
// The only place where time passes by itself: code that polls in a loop sees one millisecond go by
// each round.
void rigPoll() {
    clk.now += 1;
    runDue();
}
// Events that fall due during a delay are not run here but at the next poll or wait, so a check
// can run later than its time.
void rigDelay(uint32_t ms) {
    clk.now += ms;
}
uint32_t rigMillis() {
    return clk.now;
}
int64_t rigStart() {
    return 636631200;
}
void rigSound(uint32_t hz) {
    // A bell is counted by its 800 Hz tone; other frequencies, 0 included, do not count.
    if (hz == 800) {
        ++clk.bells;
    }
    clk.hz = hz;
}
void rigShutdown() {}

// Filled by position: the functions must stand in the order of the fields of Backend.
const backend::Backend kClockRig = {"clock",   rigWaitForKey, rigPoll,  rigDelay,
                                    rigMillis, rigStart,      rigSound, rigShutdown};

using keyrig::kBackspace;
using keyrig::kDown;
using keyrig::kEnter;
using keyrig::kEsc;
using keyrig::kF1;
using keyrig::kLeft;
using keyrig::kRight;
using keyrig::kUp;

// Every character gets the same scan code 2, so tests that use it go by the character alone.
keyboard::Key digit(char c) {
    return keyboard::Key{static_cast<uint8_t>(c), 2};
}

// Keys that arrive at `at`, one every `gap` milliseconds.
void keysAt(uint32_t at, const std::vector<keyboard::Key>& keys, uint32_t gap = 10) {
    // With the usual gap, three keys from time 1 arrive at 1, 11 and 21. Each key is captured by
    // value, as the action runs long after the loop variable is gone.
    for (keyboard::Key k : keys) {
        clk.events.emplace_back(at, [k] { keyboard::push(k); });
        at += gap;
    }
}
void checkAt(uint32_t at, std::function<void()> check) {
    clk.events.emplace_back(at, std::move(check));
}

// One opening of the trade grid with the countdown box of the buy side.
struct Grid {
    bool timeOver = false;
    bool escaped = false;
    uint8_t item = 0;
    // Goes in and out: open() reads the seconds used so far and adds its own, so using one Grid
    // again continues the same selection time.
    uint8_t seconds = 0;
    void open(GraphicsVariant variant) {
        // The order of the arguments is not that of the fields: escaped comes last here but second
        // in the struct, which matters for tests that fill a Grid by position.
        trading::chooseTradeItem(variant, 120, 154, timeOver, item, seconds, escaped);
    }
};

class Input : public ::testing::TestWithParam<GraphicsVariant> {
  protected:
    void SetUp() override {
        clk = ClockRig{};
        backend::select(&kClockRig);
        keyboard::reset();
        gameState.soundOn = true;
        gameState.currentPlayer = 1;
        bool ega = GetParam() == GraphicsVariant::EgaVga;
        graph::initGraph(ega ? graph::EgaVgaCard : graph::CgaCard, ega ? 0 : 4);
        ASSERT_EQ(graph::graphResult(), graph::grOk);
        // The picture's fields in their erase colours: menu markers, grid, box, message bar.
        graph::setFillStyle(graph::SolidFill, ega ? 15 : 1);
        graph::bar(150, 150, 500, 185);
        graph::setFillStyle(graph::SolidFill, ega ? 3 : 1);
        graph::bar(0, 186, 639, 199);
        graph::bar(110, 150, 145, 165);
    }
    void TearDown() override {
        graph::closeGraph();
        backend::select(nullptr);
    }
    bool ega() const { return GetParam() == GraphicsVariant::EgaVga; }
};

INSTANTIATE_TEST_SUITE_P(BothLayouts, Input,
                         ::testing::Values(GraphicsVariant::CgaHercules, GraphicsVariant::EgaVga),
                         [](const auto& info) {
                             return info.param == GraphicsVariant::EgaVga ? "Ega" : "Cga";
                         });

// The selection is both start and result. With Esc the item under the cursor is returned as well,
// together with escaped.
struct MenuCase {
    uint8_t start;
    std::vector<keyboard::Key> keys;
    uint8_t result;
    bool escaped;
};

TEST_P(Input, MenuCursorStopsAtTheEdgesAndReturnsTheItemUnderIt) {
    // Items run down the columns: 1 to 3 on the left, 4 to 6 on the right, so Right adds 3. From
    // 5, Left gives 2, the first Up 1, and the second Up stays on 1.
    const MenuCase cases[] = {
        {6, {kRight, kEsc}, 6, true},  // column 1 stays column 1
        {1, {kDown, kDown, kDown, kEnter}, 3, false},
        {1, {kUp, kLeft, kEnter}, 1, false},
        {1, {kRight, kRight, kEnter}, 4, false},
        {5, {kLeft, kUp, kUp, kEnter}, 1, false},
        {3, {kRight, kF1, kEnter}, 6, false},  // other keys are ignored
        {2, {kEsc}, 2, true},
    };
    for (const MenuCase& c : cases) {
        keyboard::reset();
        clk.events.clear();
        // The clock runs on from case to case, so the keys are set relative to now; the buffer and
        // events are cleared so that nothing of the last case is read.
        keysAt(clk.now + 1, c.keys);
        uint8_t selection = c.start;
        bool escaped = false;
        trading::chooseMenuItem(GetParam(), selection, escaped);
        EXPECT_EQ(selection, c.result) << "from " << int(c.start);
        EXPECT_EQ(escaped, c.escaped) << "from " << int(c.start);
        EXPECT_EQ(graph::getColor(), ega() ? 8 : 0);
    }
}

TEST_P(Input, MenuMarkerStandsBesideTheItemAndIsErasedOnLeaving) {
    int left = ega() ? 166 : 170;
    int right = ega() ? 300 : 297;
    int drawn = ega() ? 13 : 0;
    int erased = ega() ? 15 : 1;
    // Item 6: column 1, row 2.
    checkAt(5, [&] {
        int colour = -1;
        EXPECT_EQ(glyphs::readText(0, left + 160, 172, 2), "-\x1A");
        glyphs::readCell(0, right + 160, 172, &colour);
        EXPECT_EQ(glyphs::readText(0, right + 160, 172, 2), "\x1B-");
        EXPECT_EQ(colour, drawn);
        keyboard::push(kEnter);
    });
    uint8_t selection = 6;
    bool escaped = false;
    trading::chooseMenuItem(GetParam(), selection, escaped);
    EXPECT_EQ(glyphs::readText(0, left + 160, 172, 2), "  ");
    // Blanks read as text do not tell the ground colour, so one pixel inside the erased marker is
    // checked too.
    EXPECT_EQ(graph::getPixel(left + 160 + 3, 175), erased);
}

TEST_P(Input, GridCellsGiveTheirTradeItems) {
    struct Case {
        int cell;
        int item;
    };
    const Case cases[] = {{2, 1},   {8, 7},   {10, 8},  {58, 50}, {59, 51},
                          {60, 52}, {61, 53}, {63, 54}, {64, 55}};
    for (const Case& c : cases) {
        // Cells run down columns of 16. Cell 58 has 57 / 16 = 3 and 57 % 16 = 9: three times
        // Right, nine times Down from cell 1.
        int column = (c.cell - 1) / 16;
        int row = (c.cell - 1) % 16;
        std::vector<keyboard::Key> keys(static_cast<size_t>(column), kRight);
        keys.insert(keys.end(), static_cast<size_t>(row), kDown);
        keys.push_back(kEnter);
        clk = ClockRig{};
        keyboard::reset();
        keysAt(1, keys);
        // Both flags start as true, so the checks for false hold only if the call sets them.
        Grid g{true, true};
        g.open(GetParam());
        EXPECT_FALSE(g.timeOver);
        EXPECT_FALSE(g.escaped);
        EXPECT_EQ(g.item, c.item) << "cell " << c.cell;
        EXPECT_EQ(trading::tradeItemOfCell(c.cell), c.item);
    }
    // These nine cells are headings. An item's number is its cell less the headings before it:
    // cell 58 has eight, giving 50, and 64 has nine, giving 55.
    for (int cell : {1, 9, 15, 21, 26, 31, 36, 41, 62}) {
        EXPECT_FALSE(trading::tradeCellSelectable(cell)) << cell;
    }
}

TEST_P(Input, EnterOnAHeadingRingsAndTheCursorStays) {
    // The cursor opens on cell 1, a heading: the first Enter rings. Down leads to cell 2, whose
    // item is 1, and shows that the cursor had not moved.
    keysAt(1, {kEnter, kDown, kEnter});
    Grid g;
    g.open(GetParam());
    EXPECT_EQ(clk.bells, 1);
    EXPECT_EQ(g.item, 1);
}

TEST_P(Input, CursorDrawsTheCellLatticeAndLeavesNoTrace) {
    int erase = ega() ? 11 : 1;
    graph::setFillStyle(graph::SolidFill, erase);
    graph::bar(0, 0, 639, 145);
    // Cell 18 (column 1, row 1): rectangles x 160-319 and 161-320, y 9-18.
    keysAt(1, {kRight, kDown});
    // The keys arrive at 1 and 11, so at 40 the cursor has reached its cell. The two rectangles
    // are one pixel apart, which makes the upright sides two pixels wide (160 and 161, 319 and
    // 320) and leaves the inside alone.
    checkAt(40, [] {
        EXPECT_EQ(graph::getPixel(160, 9), 0);
        EXPECT_EQ(graph::getPixel(320, 18), 0);
        EXPECT_EQ(graph::getPixel(161, 12), 0);
        EXPECT_EQ(graph::getPixel(319, 12), 0);
        EXPECT_NE(graph::getPixel(200, 12), 0);
        EXPECT_NE(graph::getPixel(1, 0), 0);  // the cursor left cell 1
        keyboard::push(kEsc);
    });
    Grid g;
    g.open(GetParam());
    EXPECT_TRUE(g.escaped);
    EXPECT_EQ(g.item, 15);  // the cell under the cursor (18 less three headings), not to be used
    EXPECT_EQ(graph::getPixel(160, 9), erase);
    EXPECT_EQ(graph::getPixel(320, 18), erase);
    EXPECT_EQ(graph::getColor(), ega() ? 8 : 1);
}

TEST_P(Input, NineUsedSecondsShowOneAndRunOutAfterASecond) {
    int digits = ega() ? 14 : 0;
    int fill = ega() ? 3 : 1;
    // Ten seconds are allowed in all; with nine used the box shows 1 during the whole first
    // second.
    checkAt(500, [&] {
        int colour = -1;
        EXPECT_EQ(glyphs::readText(0, 120, 154, 2), " 1");
        glyphs::readCell(0, 128, 154, &colour);
        EXPECT_EQ(colour, digits);
        EXPECT_EQ(glyphs::readText(0, 253, 191, 47),
                  " mit \x18 \x19 \x1A \x1B w\x84hlen, dann <Enter>  - <ESC> Ende");
    });
    // By position: timeOver, escaped, item, seconds. The 77 is no item of the grid, so finding it
    // again shows that the call left it alone.
    Grid g{false, false, 77, 9};
    g.open(GetParam());
    EXPECT_TRUE(g.timeOver);
    EXPECT_FALSE(g.escaped);
    EXPECT_EQ(g.item, 77);    // no item
    EXPECT_EQ(g.seconds, 9);  // kept: the caller ends the trading with timeOver
    EXPECT_GE(clk.now, 1000u);
    // The limit is the one second, 10 ms of slack and 200 ms for each of the three bells.
    EXPECT_LT(clk.now, 1010u + 3 * 200u);
    EXPECT_EQ(clk.bells, 3);
    // The box is blanked; the cursor is gone from cell 1.
    EXPECT_EQ(glyphs::readText(0, 120, 154, 2), "  ");
    EXPECT_EQ(graph::getPixel(130, 157), fill);
}

TEST_P(Input, SelectionTimeAddsUpOverOpeningsWithoutTheirFractions) {
    Grid g;
    // 3.5 s, then a choice: 3 whole seconds are used.
    keysAt(3500, {kDown, kEnter});
    g.open(GetParam());
    EXPECT_EQ(g.seconds, 3);
    EXPECT_EQ(g.item, 1);
    // 2.9 s more: 5, the half second of the first opening is gone.
    keysAt(clk.now + 2900, {kEsc});
    g.open(GetParam());
    EXPECT_TRUE(g.escaped);
    EXPECT_EQ(g.seconds, 5);
    // The next opening shows 5 and runs out after five more seconds.
    uint32_t opened = clk.now;
    checkAt(opened + 100, [] { EXPECT_EQ(glyphs::readText(0, 120, 154, 2), " 5"); });
    checkAt(opened + 2100, [] { EXPECT_EQ(glyphs::readText(0, 120, 154, 2), " 3"); });
    // No key is given this time: the polls alone carry the clock over the five seconds that are
    // left.
    g.open(GetParam());
    EXPECT_TRUE(g.timeOver);
    EXPECT_GE(clk.now - opened, 5000u);
    EXPECT_LT(clk.now - opened, 5010u + 600u);
}

// One entry with its expected outcome; bells counts the refusals of an empty Enter.
struct NumberCase {
    const char* name;
    int16_t maxLength;
    std::vector<keyboard::Key> keys;
    bool confirmed;
    int16_t intValue;
    double realValue;
    int bells;
};

std::vector<keyboard::Key> typed(const std::string& text) {
    std::vector<keyboard::Key> keys;
    for (char c : text) {
        keys.push_back(digit(c));
    }
    return keys;
}
// The first list is taken by value, extended and returned, so the parts of a case can be chained
// without changing them.
std::vector<keyboard::Key> operator+(std::vector<keyboard::Key> a,
                                     const std::vector<keyboard::Key>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_P(Input, ReadNumberTakesDigitsUpToItsLength) {
    // The integer result keeps only the low 16 bits: 40000 - 65536 = -25536, while the real value
    // stays 40000. Keys that are not digits are passed over, so "-1.5a" leaves 15. Digits beyond
    // the length are dropped without a bell.
    const NumberCase cases[] = {
        {"five digits into four", 4, typed("12345") + std::vector{kEnter}, true, 1234, 1234, 0},
        {"zero", 4, typed("0") + std::vector{kEnter}, true, 0, 0, 0},
        {"wraps at 16 bits", 7, typed("40000") + std::vector{kEnter}, true, -25536, 40000, 0},
        {"seven digits", 7, typed("1234567") + std::vector{kEnter}, true,
         static_cast<int16_t>(1234567 & 0xFFFF), 1234567, 0},
        {"backspace on empty", 4, std::vector{kBackspace} + typed("7") + std::vector{kEnter}, true,
         7, 7, 0},
        {"backspace deletes", 4,
         typed("12") + std::vector{kBackspace} + typed("5") + std::vector{kEnter}, true, 15, 15, 0},
        {"no sign, point or letter", 7,
         typed("-1.5a") + std::vector{keyboard::Key{0x84, 40}, kEnter}, true, 15, 15, 0},
        {"empty Enter rings and asks again", 4,
         std::vector{kEnter} + typed("9") + std::vector{kEnter}, true, 9, 9, 1},
        {"Esc", 4, typed("12") + std::vector{kEsc}, false, 0, 0, 0},
    };
    for (const NumberCase& c : cases) {
        clk = ClockRig{};
        keyboard::reset();
        keysAt(1, c.keys);
        int16_t intValue = 0;
        double realValue = 0;
        // Starts as the opposite of what is expected, so a call that leaves it unset fails the
        // case.
        bool confirmed = !c.confirmed;
        trading::readNumber(GetParam(), 585, 191, c.maxLength, intValue, realValue, confirmed,
                            ega() ? 4 : 0, ega() ? 3 : 1);
        EXPECT_EQ(confirmed, c.confirmed) << c.name;
        // After Esc the two values are not compared; only the flag and the bells count.
        if (c.confirmed) {
            EXPECT_EQ(intValue, c.intValue) << c.name;
            EXPECT_DOUBLE_EQ(realValue, c.realValue) << c.name;
        }
        EXPECT_EQ(clk.bells, c.bells) << c.name;
    }
}

TEST_P(Input, DigitFieldShowsTheDigitsWithTheBlockCursorBehind) {
    int text = ega() ? 4 : 0;
    int back = ega() ? 3 : 1;
    // The four keys arrive at 1, 11, 21 and 31, well before the check at 100.
    keysAt(1, typed("382") + std::vector{kBackspace});
    checkAt(100, [&] {
        // " █" at 586, digits from 593: "38", the cursor on the deleted digit.
        EXPECT_EQ(glyphs::readText(0, 593, 191, 2), "38");
        int colour = -1;
        glyphs::readCell(0, 593, 191, &colour);
        EXPECT_EQ(colour, text);
        // Each digit takes 8 pixels: "38" fills 593 to 608 and the block stands at 609 to 616.
        for (int x = 609; x < 617; ++x) {
            EXPECT_EQ(graph::getPixel(x, 191), text) << x;
            EXPECT_EQ(graph::getPixel(x, 198), text) << x;
        }
        // With three digits the block stood here, at 593 + 3 * 8 = 617; after Backspace these
        // pixels must be back in the ground colour.
        EXPECT_EQ(graph::getPixel(617, 191), back);
        EXPECT_EQ(graph::getPixel(624, 198), back);
        keyboard::push(kEnter);
    });
    int16_t intValue = 0;
    double realValue = 0;
    bool confirmed = false;
    trading::readNumber(GetParam(), 585, 191, 4, intValue, realValue, confirmed, text,
                        ega() ? 3 : 1);
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(intValue, 38);
}

// Needs the keyboard but no screen, so it selects the backend itself instead of using the fixture.
// Printable reaches from the blank to '~' (126); 127 and the codes above it are None.
TEST(ClassifyKey, ClassesOfCharacters) {
    clk = ClockRig{};
    backend::select(&kClockRig);
    keyboard::reset();
    const std::pair<keyboard::Key, trading::KeyClass> cases[] = {
        {{'5', 6}, trading::KeyClass::Printable},  {{' ', 57}, trading::KeyClass::Printable},
        {{'~', 41}, trading::KeyClass::Printable}, {{13, 28}, trading::KeyClass::Enter},
        {{8, 14}, trading::KeyClass::Backspace},   {{27, 1}, trading::KeyClass::Escape},
        {{0, 72}, trading::KeyClass::None},        {{0x81, 26}, trading::KeyClass::None},
        {{9, 15}, trading::KeyClass::None},        {{127, 14}, trading::KeyClass::None},
    };
    for (const auto& [key, cls] : cases) {
        keyboard::push(key);
        uint8_t ch = 0;
        EXPECT_EQ(trading::classifyKey(ch), cls) << int(key.ch);
        // The character is handed over for every class, None included: a cursor key gives 0.
        EXPECT_EQ(ch, key.ch);
    }
    backend::select(nullptr);
}

}  // namespace
