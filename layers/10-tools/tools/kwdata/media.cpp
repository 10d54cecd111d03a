// media.txt: the writing areas of the six news media, read for the line limits of news.txt.
#include "tools/kwdata/internal.h"

namespace kwdata {

namespace {

// Indexed by medium code; the empty entry 0 lets the codes 1..6 be used without an offset.
const char* const kMediumNames[7] = {"", "notiz", "zeitung", "zeit2", "telex", "funk", "writer"};

// The most characters and lines each medium's picture keeps free (per newspaper column); a
// media.txt with more would let news through that the pictures cannot take.
struct MaxArea {
    int columns, lines;
};
const MaxArea kMaxArea[7] = {{0, 0}, {50, 15}, {24, 15}, {76, 15}, {68, 19}, {60, 17}, {70, 13}};
constexpr int kNewspaperColumns = 3;

}  // namespace

std::vector<MediumArea> parseMedia(const std::string& file, const std::string& text,
                                   Report& report) {
    std::vector<MediumArea> media;
    bool seen[7] = {};
    int newspaperColumns = 0;
    // The last line with content, which carries the messages about media that have no line.
    int lastLine = 1;
    for (const Line& line : splitLines(text)) {
        if (isComment(line.text) || isBlank(line.text)) {
            continue;
        }
        lastLine = line.number;
        std::vector<std::string> w = words(line.text);
        if (w.size() < 9 || w.size() > 10) {
            addError(report, file, line.number,
                     "expected \"code name picture columns lines x1 y1 x2 y2 [first=N]\"");
            continue;
        }
        MediumArea m;
        m.code = parseWhole(w[0], 1);
        m.name = w[1];
        m.picture = w[2];
        // The order of the pointers is the order of the words on the line, from the fourth word
        // on.
        int* numbers[6] = {&m.columns, &m.lines, &m.x1, &m.y1, &m.x2, &m.y2};
        bool ok = true;
        for (int k = 0; k < 6; ++k) {
            *numbers[k] = parseWhole(w[3 + k], 3);
            // parseWhole returns -1 for a word that is not a number of up to three digits, so one
            // bad word clears `ok` for the whole line.
            ok = ok && *numbers[k] >= 0;
        }
        // The range test must stand first: the code indexes kMediumNames here and kMaxArea further
        // down, and it is -1 when the word is no single digit.
        if (m.code < 1 || m.code > 6 || m.name != kMediumNames[m.code]) {
            addError(report, file, line.number,
                     "unknown medium \"" + w[0] + " " + w[1] +
                         "\" (1 notiz, 2 zeitung, "
                         "3 zeit2, 4 telex, 5 funk, 6 writer)");
            continue;
        }
        // Only the far corner is compared with the screen: the near one is not negative and not
        // beyond it, so it lies inside as well.
        if (!ok || m.columns < 1 || m.lines < 1 || m.x2 < m.x1 || m.y2 < m.y1 || m.x2 > 639 ||
            m.y2 > 199) {
            addError(report, file, line.number,
                     "columns, lines and box must be numbers, the "
                     "box inside the 640 x 200 screen");
            continue;
        }
        if (m.columns > kMaxArea[m.code].columns || m.lines > kMaxArea[m.code].lines) {
            addError(report, file, line.number,
                     m.name + " keeps at most " + std::to_string(kMaxArea[m.code].columns) + " x " +
                         std::to_string(kMaxArea[m.code].lines) + " free");
            continue;
        }
        // The optional tenth word must be "first=N" with N below the normal width: at 68 columns,
        // first=67 is accepted and first=68 is refused. A word without the prefix becomes -1 and
        // gets the same error.
        if (w.size() == 10) {
            std::string note = w[9];
            m.firstLineColumns =
                note.compare(0, 6, "first=") == 0 ? parseWhole(note.substr(6), 2) : -1;
            // Only the telex starts its first line one column further right.
            if (m.firstLineColumns < 1 || m.code != 4 || m.firstLineColumns >= m.columns) {
                addError(report, file, line.number, "unknown note \"" + note + "\"");
                continue;
            }
        }
        // Tested before the count goes up, so the fourth accepted newspaper line is the one
        // refused.
        if (m.code == 2 && newspaperColumns == kNewspaperColumns) {
            addError(report, file, line.number, "zeitung has three columns, not more");
            continue;
        }
        if (m.code == 2) {
            ++newspaperColumns;
        }
        // The newspaper is exempt because it has one line per column; another medium may stand
        // only once.
        if (seen[m.code] && m.code != 2) {
            addError(report, file, line.number, "medium " + m.name + " given twice");
            continue;
        }
        // Reached only by accepted lines. A medium whose only line was refused is therefore also
        // reported as missing below.
        seen[m.code] = true;
        media.push_back(m);
    }
    for (int code = 1; code <= 6; ++code) {
        if (!seen[code]) {
            addError(report, file, lastLine,
                     std::string("no line for medium ") + std::to_string(code) + " " +
                         kMediumNames[code]);
        }
    }
    return media;
}

std::vector<MediumLimit> mediumLimits(const std::vector<MediumArea>& media) {
    // Seven entries, so that a code is its own index. A medium without a line keeps zeros, which
    // checkText takes as no limit.
    std::vector<MediumLimit> limits(7);
    for (int code = 1; code <= 6; ++code) {
        limits[code].name = kMediumNames[code];
    }
    for (const MediumArea& m : media) {
        // The codes must be within 1..6, as parseMedia makes sure. For the newspaper the widths
        // come from its last line while the line counts add up: three columns of 15 lines give 45.
        MediumLimit& l = limits[m.code];
        l.columns = m.columns;
        // 0 stands for a source line without a "first=" note; the first line is then as wide as
        // the others.
        l.firstLineColumns = m.firstLineColumns > 0 ? m.firstLineColumns : m.columns;
        // The newspaper goes on in its next column: one media line per column.
        l.lines = m.code == 2 ? l.lines + m.lines : m.lines;
    }
    return limits;
}

}  // namespace kwdata
