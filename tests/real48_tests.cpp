// The 6-byte real against hand-made byte patterns: reading, writing, rounding, range limits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gamedata/gamedata.h"

namespace {

using gamedata::Real48Bytes;

struct Stored {
    double value;
    Real48Bytes bytes;
};

// Values with their bytes as the game files hold them (byte 0 first).
const Stored kStored[] = {
    {100.0, {0x87, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {1.7, {0x81, 0x9A, 0x99, 0x99, 0x99, 0x59}},
    {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {400.0, {0x89, 0x00, 0x00, 0x00, 0x00, 0x48}},
    {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {1000000.0, {0x94, 0x00, 0x00, 0x00, 0x24, 0x74}},
    {-1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x80}},
    {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {-2.5, {0x82, 0x00, 0x00, 0x00, 0x00, 0xA0}},
    {5230.0, {0x8D, 0x00, 0x00, 0x00, 0x70, 0x23}},
    {14280.0, {0x8E, 0x00, 0x00, 0x00, 0x20, 0x5F}},
    {50.0, {0x86, 0x00, 0x00, 0x00, 0x00, 0x48}},
};

TEST(Real48, StoredValuesWriteByteForByte) {
    for (const Stored& s : kStored) {
        EXPECT_EQ(gamedata::toReal48(s.value), s.bytes) << s.value;
    }
}

TEST(Real48, StoredValuesReadBack) {
    // 1.7 and 0.1 are not exact: the stored value is the nearest 40-bit significand.
    for (const Stored& s : kStored) {
        EXPECT_NEAR(gamedata::real48ToDouble(s.bytes.data()), s.value, std::fabs(s.value) * 1e-12)
            << s.value;
    }
    EXPECT_EQ(gamedata::real48ToDouble(kStored[0].bytes.data()), 100.0);
    EXPECT_EQ(gamedata::real48ToDouble(kStored[5].bytes.data()), 1000000.0);
}

TEST(Real48, ReadsExactValuesOfTheFormula) {
    // 0x81 with fraction 0x40_0000_0000 (the top fraction bit) is 1.5.
    const uint8_t onePointFive[6] = {0x81, 0x00, 0x00, 0x00, 0x00, 0x40};
    EXPECT_EQ(gamedata::real48ToDouble(onePointFive), 1.5);
    // Lowest fraction bit: 1 + 2^-39.
    const uint8_t lowBit[6] = {0x81, 0x01, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(gamedata::real48ToDouble(lowBit), 1.0 + std::ldexp(1.0, -39));
    // Smallest and largest exponents.
    const uint8_t smallest[6] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(gamedata::real48ToDouble(smallest), std::ldexp(1.0, -128));
    const uint8_t largest[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(gamedata::real48ToDouble(largest), -std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
}

TEST(Real48, ExponentZeroIsZeroWhateverTheOtherBytes) {
    const uint8_t patterns[][6] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x00, 0x12, 0x34, 0x56, 0x78, 0x80},
    };
    for (const auto& p : patterns) {
        double v = gamedata::real48ToDouble(p);
        EXPECT_EQ(v, 0.0);
        EXPECT_FALSE(std::signbit(v));
    }
}

TEST(Real48, ZeroAndMinusZeroAreSixZeroBytes) {
    const Real48Bytes zero{};
    EXPECT_EQ(gamedata::toReal48(0.0), zero);
    EXPECT_EQ(gamedata::toReal48(-0.0), zero);
}

TEST(Real48, RoundsToNearestOn39FractionBits) {
    const double ulp = std::ldexp(1.0, -39);  // one fraction step at 1.0
    struct Case {
        double value;
        Real48Bytes bytes;
    };
    const Case cases[] = {
        // Just below half a step: stays at 1.0.
        {1.0 + ulp * 0.49, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // Above half a step: up to 1 + ulp.
        {1.0 + ulp * 0.51, {0x81, 0x01, 0x00, 0x00, 0x00, 0x00}},
        // Exactly half: to the even neighbour (1.0), and from 1 + ulp up to 1 + 2 ulp.
        {1.0 + ulp * 0.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {1.0 + ulp * 1.5, {0x81, 0x02, 0x00, 0x00, 0x00, 0x00}},
        // Carry out of the fraction into the exponent: just below 2.0 becomes 2.0.
        {2.0 - ulp * 0.25, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // The same for a negative value keeps the sign bit.
        {-(2.0 - ulp * 0.25), {0x82, 0x00, 0x00, 0x00, 0x00, 0x80}},
        // The largest value below 2 that has a 39-bit fraction stays.
        {2.0 - ulp, {0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gamedata::toReal48(c.value), c.bytes) << std::hexfloat << c.value;
    }
}

TEST(Real48, OutOfRangeValuesAreSound) {
    const Real48Bytes zero{};
    const Real48Bytes largest = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Real48Bytes mostNegative = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(gamedata::toReal48(1e300), largest);
    EXPECT_EQ(gamedata::toReal48(-1e300), mostNegative);
    EXPECT_EQ(gamedata::toReal48(std::numeric_limits<double>::infinity()), largest);
    EXPECT_EQ(gamedata::toReal48(-std::numeric_limits<double>::infinity()), mostNegative);
    EXPECT_EQ(gamedata::toReal48(std::numeric_limits<double>::quiet_NaN()), zero);
    EXPECT_EQ(gamedata::toReal48(1e-300), zero);
    EXPECT_EQ(gamedata::toReal48(std::numeric_limits<double>::denorm_min()), zero);
    // The largest value rounds up past the top exponent: saturated, not wrapped.
    EXPECT_EQ(gamedata::toReal48(std::ldexp(2.0, 126) * (1 - 1e-16)), largest);
    // Exactly the smallest real survives; half of it is below the range.
    const Real48Bytes smallest = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(gamedata::toReal48(std::ldexp(1.0, -128)), smallest);
    EXPECT_EQ(gamedata::toReal48(std::ldexp(1.0, -129)), zero);
}

TEST(Real48, GameRangeRoundTripsWithinOneStep) {
    // Money values from a cent to 10^10 survive a write and read to 12 digits.
    const double values[] = {0.01, 0.5, 12.34, 999.99, 5000.0, 12345678.9, 1e10, -4711.08};
    for (double v : values) {
        Real48Bytes b = gamedata::toReal48(v);
        double back = gamedata::real48ToDouble(b.data());
        EXPECT_NEAR(back, v, std::fabs(v) * std::ldexp(1.0, -40)) << v;
        EXPECT_EQ(gamedata::toReal48(back), b) << v;
    }
}

}  // namespace
