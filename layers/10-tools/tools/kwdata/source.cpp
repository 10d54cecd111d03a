// Reading the content sources: lines, UTF-8 to CP437, small text helpers, record fields.
#include <cstdio>

#include "platform/cp437.h"
#include "tools/kwdata/internal.h"

namespace kwdata {

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    size_t pos = 0;
    // The byte order mark is skipped, or it would stick to the first line and isComment would miss
    // a '#' there. On a text shorter than three bytes compare just reports a difference.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        pos = 3;
    }
    int number = 1;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back({number, line});
        ++number;
        // For a last line without '\n' this lands one past the size, which ends the loop.
        pos = end + 1;
    }
    return lines;
}

void addError(Report& report, const std::string& file, int line, const std::string& message) {
    // A line of 0 or less stands for the file as a whole, so no number is printed.
    if (line > 0) {
        report.errors.push_back(file + ":" + std::to_string(line) + ": " + message);
    } else {
        report.errors.push_back(file + ": " + message);
    }
}

static std::string codePointName(uint32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// Decodes one UTF-8 sequence at pos; returns its length, 0 if the bytes are not UTF-8.
static size_t decodeUtf8(const std::string& s, size_t pos, uint32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[pos]);
    size_t len = 0;
    uint32_t min = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1F;
        len = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0F;
        len = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07;
        len = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // Tested before the loop below reads the following bytes, so a sequence cut off at the end of
    // the text is refused.
    if (pos + len > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[pos + k]);
        if ((cc & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    // `min` refuses overlong forms: C0 AF would decode to 0x2F, which is below 0x80 and belongs in
    // one byte. The well-formed C3 A9 gives 3 << 6 | 0x29 = 0xE9.
    if (cp < min || cp > 0x10FFFF) {
        return 0;
    }
    return len;
}

// Stops at the first bad character, so a call reports at most one error; `out` then holds the part
// converted so far. Columns count characters, not bytes.
bool toCp437(const std::string& file, int line, const std::string& utf8, std::string& out,
             Report& report) {
    out.clear();
    size_t pos = 0;
    int column = 1;
    while (pos < utf8.size()) {
        uint32_t cp = 0;
        size_t len = decodeUtf8(utf8, pos, cp);
        if (len == 0) {
            addError(report, file, line,
                     "column " + std::to_string(column) + ": bytes that are not UTF-8");
            return false;
        }
        std::string shown = utf8.substr(pos, len);
        // Control characters (tabs included) would be drawn as glyphs or act on the printer;
        // glyphs that map into 0..31 would become line ends and other controls in the files.
        int ch = cp < 0x20 || cp == 0x7F ? -1 : cp437::fromUnicode(cp);
        // The first test also catches -1, the mark for no usable form; the message below tells the
        // cases apart.
        if (ch < 0x20 || ch == 0x7F) {
            std::string what =
                cp < 0x20 || cp == 0x7F ? "control character " + codePointName(cp)
                : ch < 0 ? "character " + codePointName(cp) + " \"" + shown + "\" has no CP437 form"
                         : "character " + codePointName(cp) + " \"" + shown +
                               "\" would be a control code in CP437";
            addError(report, file, line, "column " + std::to_string(column) + ": " + what);
            return false;
        }
        out += static_cast<char>(ch);
        pos += len;
        ++column;
    }
    return true;
}

bool isComment(const std::string& text) {
    return !text.empty() && text[0] == '#';
}

// Only the space counts as blank, so a line holding a tab is not blank. An empty line is.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

std::string trim(const std::string& text) {
    size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos) {
        return "";
    }
    size_t b = text.find_last_not_of(' ');
    return text.substr(a, b - a + 1);
}

// The key must start the text with the colon right behind it. `value` stays untouched on false and
// may be empty on true.
bool keyValue(const std::string& text, const char* key, std::string& value) {
    std::string k = std::string(key) + ":";
    if (text.compare(0, k.size(), k) != 0) {
        return false;
    }
    value = trim(text.substr(k.size()));
    return true;
}

// Runs of blanks separate like a single one, so no empty word is ever returned.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t a = text.find_first_not_of(' ', pos);
        if (a == std::string::npos) {
            break;
        }
        size_t b = text.find(' ', a);
        if (b == std::string::npos) {
            b = text.size();
        }
        out.push_back(text.substr(a, b - a));
        pos = b;
    }
    return out;
}

// No sign is accepted, so -1 can only mean a refusal. Leading zeros count towards `maxDigits`,
// which must stay at 9 or below to keep the sum within a 32-bit int.
int parseWhole(const std::string& text, size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return -1;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Writes n + 1 bytes whatever the text: "abc" with n = 5 gives 3, 'a', 'b', 'c', 0, 0. Longer text
// is cut without an error. The length has one byte, so n must not exceed 255.
void putText(std::string& out, const std::string& text, size_t n) {
    size_t len = text.size() < n ? text.size() : n;
    out += static_cast<char>(len);
    out += text.substr(0, len);
    out.append(n - len, '\0');
}

// Low byte first: 0x1234 is written as 34 12. Bits above the sixteenth are dropped.
void putU16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace kwdata
