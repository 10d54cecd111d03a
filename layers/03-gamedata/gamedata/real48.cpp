// The 6-byte real of the game files: reading and writing it from and to doubles.
#include <cmath>
#include <cstring>

#include "gamedata/gamedata.h"

namespace gamedata {

namespace {

constexpr int fractionBits = 39;
constexpr int exponentBias = 129;

void writeZero(uint8_t* bytes) {
    std::memset(bytes, 0, real48Size);
}

// The largest magnitude: exponent 255, all fraction bits set.
void writeLargest(bool negative, uint8_t* bytes) {
    bytes[0] = 0xFF;
    bytes[1] = bytes[2] = bytes[3] = bytes[4] = 0xFF;
    bytes[5] = static_cast<uint8_t>(0x7F | (negative ? 0x80 : 0x00));
}

}  // namespace

double real48ToDouble(const uint8_t* bytes) {
    int exponent = bytes[0];
    if (exponent == 0) {
        return 0.0;
    }
    uint64_t fraction =
        static_cast<uint64_t>(bytes[5] & 0x7F) << 32 | static_cast<uint64_t>(bytes[4]) << 24 |
        static_cast<uint64_t>(bytes[3]) << 16 | static_cast<uint64_t>(bytes[2]) << 8 | bytes[1];
    // 1.fraction as a 40-bit whole number: exact in a double.
    uint64_t significand = (uint64_t{1} << fractionBits) | fraction;
    double magnitude =
        std::ldexp(static_cast<double>(significand), exponent - exponentBias - fractionBits);
    return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

void doubleToReal48(double value, uint8_t* bytes) {
    if (std::isnan(value) || value == 0.0) {
        writeZero(bytes);
        return;
    }
    bool negative = std::signbit(value);
    if (std::isinf(value)) {
        writeLargest(negative, bytes);
        return;
    }
    int binaryExponent = 0;
    // magnitude = m * 2^binaryExponent with m in [0.5, 1); m * 2^53 is a whole number.
    double m = std::frexp(std::fabs(value), &binaryExponent);
    uint64_t full = static_cast<uint64_t>(std::ldexp(m, 53));  // bit 52 set
    // Keep 40 bits (the hidden one and 39 fraction bits): drop 13, rounding to nearest, ties even.
    constexpr int dropped = 53 - (fractionBits + 1);
    uint64_t kept = full >> dropped;
    uint64_t rest = full & ((uint64_t{1} << dropped) - 1);
    constexpr uint64_t half = uint64_t{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1))) {
        ++kept;
    }
    // 0.m * 2^e = 1.f * 2^(e-1); the stored exponent is (e - 1) + 129.
    int exponent = binaryExponent - 1 + exponentBias;
    if (kept >> (fractionBits + 1)) {  // carry out of the fraction
        kept >>= 1;
        ++exponent;
    }
    if (exponent < 1) {
        writeZero(bytes);
        return;
    }
    if (exponent > 255) {
        writeLargest(negative, bytes);
        return;
    }
    uint64_t fraction = kept & ((uint64_t{1} << fractionBits) - 1);
    bytes[0] = static_cast<uint8_t>(exponent);
    bytes[1] = static_cast<uint8_t>(fraction);
    bytes[2] = static_cast<uint8_t>(fraction >> 8);
    bytes[3] = static_cast<uint8_t>(fraction >> 16);
    bytes[4] = static_cast<uint8_t>(fraction >> 24);
    bytes[5] = static_cast<uint8_t>(((fraction >> 32) & 0x7F) | (negative ? 0x80 : 0x00));
}

Real48Bytes toReal48(double value) {
    Real48Bytes bytes{};
    doubleToReal48(value, bytes.data());
    return bytes;
}

}  // namespace gamedata
