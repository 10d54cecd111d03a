// glossary.txt -> INDEX.DAT: the explanations of the 47 topics of the info screen.
#include <string>
#include <vector>

#include "news/news.h"
#include "platform/cp437.h"
#include "tools/kwdata/internal.h"

namespace kwdata {

// The topic names are the info screen's own, which the game keeps in CP437.
const std::string& glossaryTopicName(int topic) {
    // Built once, on the first call, so the returned references stay valid for the rest of the
    // program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (int k = 1; k <= news::glossaryTopicCount; ++k) {
            // The game's table is read from index 1, while this vector starts at 0: topic k ends
            // up at k - 1.
            all.push_back(cp437::toUtf8(news::glossaryTopics[k]));
        }
        return all;
    }();
    // There is no range check here; a caller must make sure that the topic is within the table
    // first, as parseGlossary does.
    return names[static_cast<size_t>(topic - 1)];
}

namespace {

const int kTopicCount = 47;
const size_t kMaxLines = 8;
const size_t kLineWidth = 50;

// Closes the entry being read: drops its trailing blank lines, checks its size and appends it.
// `numbers` runs parallel to entry.lines and holds the source line of each, so both must shrink
// together.
void finishEntry(const std::string& file, GlossarySource& entry, std::vector<int>& numbers,
                 std::vector<GlossarySource>& entries, Report& report) {
    // Blank lines between two topics belong to the upper one while reading; without this they
    // would count towards its eight lines. Blank lines inside an explanation stay.
    while (!entry.lines.empty() && isBlank(entry.lines.back())) {
        entry.lines.pop_back();
        numbers.pop_back();
    }
    for (size_t k = 0; k < entry.lines.size(); ++k) {
        // The lines are in CP437 by now, one byte per character, so size() is the width on the
        // screen.
        if (entry.lines[k].size() > kLineWidth) {
            addError(report, file, numbers[k],
                     "line of " + std::to_string(entry.lines[k].size()) +
                         " characters, the info screen shows at most 50");
        }
        // True only at the ninth line, so a text that is too long is reported once and not for
        // each further line.
        if (k == kMaxLines) {
            addError(report, file, numbers[k],
                     "topic " + std::to_string(entry.topic) + " has " +
                         std::to_string(entry.lines.size()) + " lines, at most 8");
        }
    }
    // Appended even when faulty, because parseGlossary takes the next expected number from the
    // count of entries.
    entries.push_back(entry);
}

}  // namespace

std::vector<GlossarySource> parseGlossary(const std::string& file, const std::string& text,
                                          Report& report) {
    std::vector<GlossarySource> entries;
    GlossarySource entry;
    std::vector<int> numbers;
    bool inEntry = false;
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        lastLine = line.number;
        // Explanations never begin with '#', so comments may stand between the entries too.
        if (isComment(line.text)) {
            continue;
        }
        if (!line.text.empty() && line.text[0] == '@') {
            if (inEntry) {
                finishEntry(file, entry, numbers, entries, report);
            }
            inEntry = true;
            entry = GlossarySource();
            numbers.clear();
            // Counts the finished entries, so finishEntry has to run before this. The entry takes
            // the number of its position, whatever the source says.
            int expected = static_cast<int>(entries.size()) + 1;
            entry.topic = expected;
            std::vector<std::string> w = words(line.text.substr(1));
            std::string number = w.empty() ? "" : w[0];
            // Cuts the number off the trimmed line and keeps the rest with its inner blanks: "@ 07
            // Some topic" gives "07" and "Some topic".
            std::string name = trim(trim(line.text.substr(1)).substr(number.size()));
            // A topic past the last has no name in the table and no place on the info screen.
            if (expected > kTopicCount) {
                addError(report, file, line.number,
                         "topic \"" + number + "\" after the 47th: the info screen has 47 topics");
            } else if (number.size() != 2 || parseWhole(number, 2) != expected) {
                // The length test demands the leading zero: "07" is good, "7" is not.
                addError(report, file, line.number,
                         "topic \"" + number + "\", expected " + (expected < 10 ? "0" : "") +
                             std::to_string(expected));
            } else if (name != glossaryTopicName(expected)) {
                addError(report, file, line.number,
                         "topic " + number + " is \"" + glossaryTopicName(expected) + "\", not \"" +
                             name + "\"");
            }
            continue;
        }
        if (!inEntry) {
            if (!isBlank(line.text)) {
                addError(report, file, line.number, "expected \"@ NN name\" to start a topic");
            }
            continue;
        }
        std::string cp;
        // The result is not needed: a failed conversion is already in the report, and the line is
        // still stored so that the line count stays true.
        toCp437(file, line.number, line.text, cp, report);
        entry.lines.push_back(cp);
        numbers.push_back(line.number);
    }
    if (inEntry) {
        finishEntry(file, entry, numbers, entries, report);
    }
    if (static_cast<int>(entries.size()) != kTopicCount) {
        addError(report, file, lastLine,
                 std::to_string(entries.size()) + " topics, expected exactly 47");
    }
    return entries;
}

std::string writeGlossary(const std::vector<GlossarySource>& entries) {
    std::string out;
    for (const GlossarySource& e : entries) {
        // A record is the count byte and eight fields of 1 + 50 bytes, 409 bytes in all. Unused
        // fields are written as empty texts to keep that size. No topic number is stored, so the
        // order of the entries alone tells the topics apart.
        size_t count = e.lines.size() < kMaxLines ? e.lines.size() : kMaxLines;
        out += static_cast<char>(count);
        for (size_t k = 0; k < kMaxLines; ++k) {
            putText(out, k < count ? e.lines[k] : "", kLineWidth);
        }
    }
    return out;
}

}  // namespace kwdata
