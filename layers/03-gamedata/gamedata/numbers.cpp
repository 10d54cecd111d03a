// Number text rules of all screens: rounding, fixed-point and integer texts, reading numbers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "gamedata/gamedata.h"

namespace gamedata {

namespace {

// A 6-byte real carries about 12 significant decimal digits; texts are rounded on those, so that
// values such as 1.005 (held in binary as 1.00499999...) round the way they read.
constexpr int significantDigits = 12;
// No text field is longer; larger requests are taken as this.
constexpr int maxDecimals = 255;
// The largest magnitude a 6-byte real holds: (2 - 2^-39) * 2^126.
const double real48Max = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);

int32_t saturate(double r) {
    if (std::isnan(r)) {
        return 0;
    }
    if (r >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (r <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(r);
}

std::string padLeft(const std::string& text, int width) {
    if (width > static_cast<int>(text.size())) {
        return std::string(width - text.size(), ' ') + text;
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value x * 10^decimals as a decimal digit string, rounded half up on the 12 significant
// digits of x (x > 0 and finite).
std::string scaledDigits(double x, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, x);
    // buf: d.ddddddddddde[+-]XX
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            digits += *p;
        }
    }
    int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    // digits * 10^(exponent - 11) is x; shift it by the decimals.
    int shift = exponent - (significantDigits - 1) + decimals;
    if (shift >= 0) {
        return digits + std::string(shift, '0');
    }
    int drop = -shift;
    if (drop > significantDigits) {
        return "0";
    }
    bool roundUp = digits[significantDigits - drop] >= '5';
    std::string kept = digits.substr(0, significantDigits - drop);
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++kept[i];
        } else {
            kept.insert(kept.begin(), '1');
        }
    }
    return kept.empty() ? "0" : kept;
}

}  // namespace

int32_t roundToLong(double x) {
    return saturate(std::round(x));
}

int32_t truncToLong(double x) {
    return saturate(std::trunc(x));
}

std::string formatReal(double x, int width, int decimals) {
    if (std::isnan(x)) {
        return padLeft("Nan", width);
    }
    if (std::isinf(x)) {
        return padLeft(x < 0 ? "-Inf" : "+Inf", width);
    }
    decimals = decimals < 0 ? 0 : (decimals > maxDecimals ? maxDecimals : decimals);
    bool negative = x < 0.0;  // minus zero is not negative
    std::string digits = (x == 0.0) ? "0" : scaledDigits(std::fabs(x), decimals);
    size_t first = digits.find_first_not_of('0');
    digits = (first == std::string::npos) ? "0" : digits.substr(first);
    if (static_cast<int>(digits.size()) < decimals + 1) {
        digits.insert(0, decimals + 1 - digits.size(), '0');
    }
    std::string text = negative ? "-" : "";
    text += digits.substr(0, digits.size() - decimals);
    if (decimals > 0) {
        text += '.';
        text += digits.substr(digits.size() - decimals);
    }
    return padLeft(text, width);
}

std::string formatInt(int64_t n, int width) {
    return padLeft(std::to_string(n), width);
}

// Both parsers begin alike: leading blanks are skipped, then an optional sign. Returns the
// position after them.
static int skipBlanksAndSign(const std::string& text, bool& negative) {
    const int length = static_cast<int>(text.size());
    int i = 0;
    while (i < length && text[i] == ' ') {
        ++i;
    }
    negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

double parseNumber(const std::string& text, int& errorPos) {
    const int length = static_cast<int>(text.size());
    bool negative = false;
    int i = skipBlanksAndSign(text, negative);
    const int mantissaStart = i;
    std::string whole, fraction;
    while (i < length && isDigit(text[i])) {
        whole += text[i++];
    }
    if (i < length && text[i] == '.') {
        ++i;
        while (i < length && isDigit(text[i])) {
            fraction += text[i++];
        }
    }
    if (whole.empty() && fraction.empty()) {
        errorPos = mantissaStart + 1;
        return 0.0;
    }
    long exponent = 0;
    if (i < length && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool expNegative = false;
        if (i < length && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        if (i >= length || !isDigit(text[i])) {
            errorPos = i + 1;
            return 0.0;
        }
        while (i < length && isDigit(text[i])) {
            if (exponent < 100000) {
                exponent = exponent * 10 + (text[i] - '0');
            }
            ++i;
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i < length) {
        errorPos = i + 1;
        return 0.0;
    }
    // The decimal order of the leading digit tells overflow from underflow before converting.
    std::string all = whole + fraction;
    size_t lead = all.find_first_not_of('0');
    if (lead == std::string::npos) {
        errorPos = 0;
        return 0.0;
    }
    long order = static_cast<long>(whole.size()) - static_cast<long>(lead) - 1 + exponent;
    if (order > 39) {
        errorPos = length + 1;
        return 0.0;
    }
    if (order < -60) {
        errorPos = 0;
        return 0.0;
    }
    std::string normal = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) +
                         "e" + std::to_string(exponent);
    // Only digits, one point and an exponent: the same in every locale.
    double value = std::strtod(normal.c_str(), nullptr);
    if (!(value <= real48Max)) {
        errorPos = length + 1;
        return 0.0;
    }
    errorPos = 0;
    return (negative && value != 0.0) ? -value : value;
}

int16_t parseInt(const std::string& text, int& errorPos) {
    const int length = static_cast<int>(text.size());
    bool negative = false;
    int i = skipBlanksAndSign(text, negative);
    if (i >= length || !isDigit(text[i])) {
        errorPos = i + 1;
        return 0;
    }
    const int32_t limit = negative ? 32768 : 32767;
    int32_t value = 0;
    while (i < length && isDigit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > limit) {
            errorPos = i + 1;
            return 0;
        }
        ++i;
    }
    if (i < length) {
        errorPos = i + 1;
        return 0;
    }
    errorPos = 0;
    return static_cast<int16_t>(negative ? -value : value);
}

std::string cutToField(const std::string& text, int fieldLength) {
    if (fieldLength <= 0) {
        return std::string();
    }
    return text.size() > static_cast<size_t>(fieldLength) ? text.substr(0, fieldLength) : text;
}

}  // namespace gamedata
