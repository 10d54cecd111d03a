// Number text rules: rounding to whole numbers, fixed-point and integer texts, reading numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gamedata/gamedata.h"

namespace {

// An exact half goes away from zero, so 2.5 gives 3 and -2.5 gives -3. 0.49999999999999994 is in
// the table because floor(x + 0.5) gets it wrong: the sum rounds up to 1.0 in a double, while the
// right answer is 0. Values beyond 32 bits end at the nearer limit.
TEST(Numbers, RoundToLongHalvesAwayFromZero) {
    struct Case {
        double x;
        int32_t expected;
    };
    const Case cases[] = {
        {0.5, 1},
        {-0.5, -1},
        {2.5, 3},
        {-2.5, -3},
        {1.4999999, 1},
        {-1.4999999, -1},
        {0.49999999999999994, 0},
        {0.0, 0},
        {-0.0, 0},
        {123456.5, 123457},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gamedata::roundToLong(c.x), c.expected) << c.x;
    }
    // NaN compares false with both limits, so range checks alone would let it through to a
    // conversion that C++ leaves undefined; the rule here is 0.
    EXPECT_EQ(gamedata::roundToLong(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Numbers, TruncToLongTowardsZero) {
    EXPECT_EQ(gamedata::truncToLong(2.99), 2);
    // Cutting towards zero differs from floor only for negative values: floor would give -3 here.
    EXPECT_EQ(gamedata::truncToLong(-2.99), -2);
    EXPECT_EQ(gamedata::truncToLong(0.999), 0);
    // 5e9 does not fit 32 bits and a bare cast would be undefined, so the result stops at the
    // limit.
    EXPECT_EQ(gamedata::truncToLong(5e9), 2147483647);
    EXPECT_EQ(gamedata::truncToLong(-5e9), -2147483647 - 1);
}

// The value is first brought to 12 significant digits, then rounded half away from zero to the
// wanted decimals. 2.675 lies just below the half in binary, but reads 2.67500000000 on 12 digits
// and so becomes 2.68, where printf would give 2.67.
TEST(Numbers, FormatRealTable) {
    struct Case {
        double x;
        // A minimum, filled up with blanks on the left; longer text is kept whole.
        int width;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1.005, 0, 2, "1.01"},  // 1.00499999... in binary, 1.00500000000 on 12 digits
        {2.675, 0, 2, "2.68"},
        {1.115, 0, 2, "1.12"},
        {0.125, 0, 2, "0.13"},
        {-2.675, 0, 2, "-2.68"},
        {0.5, 0, 0, "1"},
        {1.5, 0, 0, "2"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {0.49, 0, 0, "0"},
        {1234.5, 9, 2, "  1234.50"},
        {5000.0, 9, 2, "  5000.00"},
        {-5000.0, 9, 2, " -5000.00"},
        {0.0, 9, 2, "     0.00"},
        {-0.0, 9, 2, "     0.00"},  // minus zero has no sign
        {-0.004, 0, 2, "-0.00"},    // a negative value keeps its sign when it rounds to 0
        {9.995, 0, 2, "10.00"},     // carry into a new digit
        {999.9999, 7, 2, "1000.00"},
        {12345678.9, 9, 2, "12345678.90"},  // wider than the width: not cut
        {1.7, 7, 2, "   1.70"},
        {400.0, 7, 2, " 400.00"},
        {123.0, 2, 0, "123"},
        {123.456, 0, 3, "123.456"},
        {0.001, 6, 3, " 0.001"},
        {0.0004, 6, 3, " 0.000"},
        {0.0005, 6, 3, " 0.001"},
        {1e10, 0, 2, "10000000000.00"},
        {1234567890123.0, 0, 0, "1234567890120"},  // beyond 12 digits the rest reads as 0
        {0.1 + 0.2, 0, 2, "0.30"},
        {12.5, 6, -1, "    13"},  // negative decimals count as 0
        {3.14159, 1, 4, "3.1416"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gamedata::formatReal(c.x, c.width, c.decimals), c.expected)
            << c.x << " " << c.width << ":" << c.decimals;
    }
}

TEST(Numbers, FormatRealMoneyFieldCut) {
    // 9:2 into a 10-character field: from 10,000,000 on the last digit is lost.
    EXPECT_EQ(gamedata::cutToField(gamedata::formatReal(12345678.90, 9, 2), 10), "12345678.9");
    // Ten characters: one over the width of 9, but the field still takes them all.
    EXPECT_EQ(gamedata::cutToField(gamedata::formatReal(9999999.99, 9, 2), 10), "9999999.99");
    // Cutting does not pad: the 9 characters from formatReal stay 9.
    EXPECT_EQ(gamedata::cutToField(gamedata::formatReal(123.0, 9, 2), 10), "   123.00");
    EXPECT_EQ(gamedata::cutToField("abc", 0), "");
    // A negative length has to count as 0; turned into an unsigned size it would keep the whole
    // text.
    EXPECT_EQ(gamedata::cutToField("abc", -3), "");
}

TEST(Numbers, FormatIntTable) {
    EXPECT_EQ(gamedata::formatInt(42, 5), "   42");
    EXPECT_EQ(gamedata::formatInt(-42, 5), "  -42");
    EXPECT_EQ(gamedata::formatInt(123456, 3), "123456");
    EXPECT_EQ(gamedata::formatInt(0, 0), "0");
    // The lowest 32-bit value has no positive counterpart in 32 bits, so negating it as an int
    // before writing the digits would overflow.
    EXPECT_EQ(gamedata::formatInt(-2147483648LL, 2), "-2147483648");
    EXPECT_EQ(gamedata::formatInt(7, -4), "7");
}

struct ParseCase {
    const char* text;
    double value;
    // 0 when the text is accepted, else the 1-based place where reading failed: 3 for the a in
    // "12a", and one past the end when the text stops too early, as 4 for "1e+".
    int errorPos;
};

TEST(Numbers, ParseNumberTable) {
    const ParseCase cases[] = {
        {"  12", 12.0, 0},
        {"12a", 0.0, 3},
        {"", 0.0, 1},
        {"   ", 0.0, 4},
        {"12 ", 0.0, 3},  // trailing blanks are not accepted
        {"-12.5", -12.5, 0},
        {"+7", 7.0, 0},
        {"-", 0.0, 2},
        {"+-1", 0.0, 2},
        {"1.5e3", 1500.0, 0},
        {"1.5E+3", 1500.0, 0},
        {"25e-2", 0.25, 0},
        {"1e", 0.0, 3},
        {"1e+", 0.0, 4},
        {"1ex", 0.0, 3},
        {"1,5", 0.0, 2},
        {"1.", 1.0, 0},
        {".5", 0.5, 0},
        {".", 0.0, 1},
        {"a", 0.0, 1},
        {" x1", 0.0, 2},
        {"1.2.3", 0.0, 4},
        {"0000012.50", 12.5, 0},
        {"1e39", 0.0, 5},  // above the largest 6-byte real
        {"1e-400", 0.0, 0},
        {"\t5", 0.0, 1},  // only blanks are skipped
        {"12345678.90", 12345678.9, 0},
    };
    for (const ParseCase& c : cases) {
        // No case expects -1, so a call that leaves the position unset fails the test.
        int pos = -1;
        double v = gamedata::parseNumber(c.text, pos);
        EXPECT_EQ(pos, c.errorPos) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(Numbers, ParseNumberMinusZeroIsZero) {
    int pos = -1;
    double v = gamedata::parseNumber("-0", pos);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(v, 0.0);
    // -0.0 == 0.0 holds, so the comparison above cannot see the sign; only signbit can.
    EXPECT_FALSE(std::signbit(v));
}

// The range is that of 16 bits, and an overflow is reported at the digit that causes it: in
// "32768" 3276 still fits and the 8 at place 5 does not. Points and exponents are errors here,
// unlike in parseNumber.
TEST(Numbers, ParseIntTable) {
    struct Case {
        const char* text;
        int value;
        int errorPos;
    };
    const Case cases[] = {
        {"  12", 12, 0},       {"12a", 0, 3},    {"", 0, 1},          {"-5", -5, 0},
        {"+3", 3, 0},          {"-", 0, 2},      {"32767", 32767, 0}, {"32768", 0, 5},
        {"-32768", -32768, 0}, {"-32769", 0, 6}, {" 99999", 0, 6},    {"1.5", 0, 2},
        {"1e2", 0, 2},         {"4 ", 0, 2},     {"007", 7, 0},       {"  ", 0, 3},
        {"0", 0, 0},           {"00", 0, 0},     {"1", 1, 0},
    };
    for (const Case& c : cases) {
        int pos = -1;
        int16_t v = gamedata::parseInt(c.text, pos);
        EXPECT_EQ(pos, c.errorPos) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST(Numbers, ParseOfFormattedTextGivesTheValueBack) {
    const double values[] = {0.0, 1.7, 400.0, -123.45, 14280.0, 9999999.99};
    for (double v : values) {
        int pos = -1;
        // Two decimals and at most 12 significant digits lose nothing for these values. The width
        // of 12 puts blanks in front, which parseNumber has to skip.
        std::string text = gamedata::formatReal(v, 12, 2);
        EXPECT_DOUBLE_EQ(gamedata::parseNumber(text, pos), v) << text;
        EXPECT_EQ(pos, 0) << text;
    }
}

}  // namespace
