// The date with its weekday and the small text helpers of the text screens.
#include <cstdio>

#include "platform/clock.h"
#include "tui/tui.h"

namespace tui {

namespace {

// Indexed by the system weekday, 0 = Sunday.
const char* const kDayNames[7] = {"Son", "Mon", "Die", "Mit", "Don", "Fre", "Sam"};

}  // namespace

std::string todayWithWeekday() {
    pcclock::DateTime d = pcclock::now();
    // A weekday outside 0..6 falls back to 0 (Sunday), which keeps the index inside kDayNames.
    int weekday = d.weekday >= 0 && d.weekday < 7 ? d.weekday : 0;
    return std::string(kDayNames[weekday]) + ", " + todayText();
}

std::string todayText() {
    pcclock::DateTime d = pcclock::now();
    char text[16];
    // For non-negative values the remainders cap the fields at 2, 2 and 4 digits: ten characters
    // with the dots, plus the terminator, fit the 16 bytes.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", d.day % 100, d.month % 100, d.year % 10000);
    return text;
}

std::string padRight(const std::string& text, int n) {
    // This test has to come first: the subtraction below is unsigned and would wrap for a longer
    // text.
    if (static_cast<int>(text.size()) >= n) {
        return text;
    }
    return text + std::string(static_cast<size_t>(n) - text.size(), ' ');
}

// Only blanks are cut, not tabs; a text of nothing but blanks ends with end 0 and gives an empty
// string.
std::string trimRight(const std::string& text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') {
        --end;
    }
    return text.substr(0, end);
}

std::string upperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

}  // namespace tui
