// Helpers shared by the kwdata parsers and writers.
#pragma once

#include <string>
#include <vector>

#include "tools/kwdata/kwdata.h"

namespace kwdata {

// One source line without its line end, numbered from 1.
struct Line {
    int number = 0;
    std::string text;
};

// Splits a UTF-8 source into lines (a byte-order mark and CR before LF are dropped; a final line
// end adds no line).
std::vector<Line> splitLines(const std::string& text);

// Adds "file:line: message" (or "file: message" for line 0) to the report's errors.
void addError(Report& report, const std::string& file, int line, const std::string& message);

// Converts a UTF-8 line to CP437; a byte that is not UTF-8, a character CP437 lacks and a
// control character are errors. Returns false after adding the error.
bool toCp437(const std::string& file, int line, const std::string& utf8, std::string& out,
             Report& report);

// A sector effect that lowers a whole sector (B-) needs a text that speaks of that sector, not
// only of single companies.
void checkSectorEffects(const std::string& file, const NewsSource& news, Report& report);

// True for a line that is a comment outside a text block.
bool isComment(const std::string& text);
bool isBlank(const std::string& text);
std::string trim(const std::string& text);
// "key: value" -> value (trimmed) when the line starts with key + ":".
bool keyValue(const std::string& text, const char* key, std::string& value);
// The words of a line, split at blanks.
std::vector<std::string> words(const std::string& text);
// A whole non-negative decimal number of 1..maxDigits digits; -1 otherwise.
int parseWhole(const std::string& text, size_t maxDigits);

// A text[n] field: length byte and n bytes, the bytes behind the text zero.
void putText(std::string& out, const std::string& text, size_t n);
void putU16(std::string& out, unsigned value);

}  // namespace kwdata
