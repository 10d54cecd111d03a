// pages/SEITEnn.txt -> SEITEnn.DAT: the twenty information pages, one record per line.
#include "news/news.h"
#include "tools/kwdata/internal.h"

namespace kwdata {

namespace {

// The page is written from column 7 of an 80-column screen; longer lines run into the next row.
const size_t kLineWidth = 74;
const size_t kRecordText = 80;

}  // namespace

std::vector<std::string> parsePage(const std::string& file, const std::string& text, Report& report,
                                   int page) {
    std::vector<std::string> lines;
    // An index outside 1..20 counts as already titled. That skips the title check and keeps page -
    // 1 within the twenty menu topics. Such a page may also consist of blank lines alone.
    bool titleSeen = page < 1 || page > 20;
    for (const Line& line : splitLines(text)) {
        if (!titleSeen && !isBlank(line.text)) {
            titleSeen = true;
            if (trim(line.text) != news::infoPageTopics[page - 1]) {
                addError(report, file, line.number,
                         std::string("the page begins with \"") + trim(line.text) +
                             "\", its title in the menu is \"" + news::infoPageTopics[page - 1] +
                             "\"");
            }
        }
        std::string cp;
        // Width is measured after conversion, when each character is one CP437 byte. In UTF-8 an
        // umlaut takes two bytes and would count double.
        if (toCp437(file, line.number, line.text, cp, report) && cp.size() > kLineWidth) {
            addError(
                report, file, line.number,
                "line of " + std::to_string(cp.size()) + " characters, a page shows at most 74");
        }
        // Faulty lines are kept too, so a file with any line at all is never also reported as
        // empty.
        lines.push_back(cp);
    }
    if (lines.empty()) {
        addError(report, file, 0, "the page is empty");
    } else if (!titleSeen) {
        addError(report, file, 0, "the page has no title line, only blank lines");
    }
    return lines;
}

std::string writePage(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        putText(out, line, kRecordText);
    }
    return out;
}

}  // namespace kwdata
