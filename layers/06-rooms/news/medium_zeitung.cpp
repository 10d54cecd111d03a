// The newspaper: fifteen lines per newspaper column, then the next column 213 pixels further.
#include "news/internal.h"
#include "news/news.h"

namespace news {

namespace {

constexpr int linesPerColumn = 15;
constexpr int columnWidth = 213;

void place(const Walk& w, int& x, int& y) {
    x = newspaperX(w);
    y = 60 + 8 * w.line;
}

// The column changes only when a character arrives on the 16th line, so a CR at the very end
// opens none.
void beforeChar(Walk& w) {
    if (w.line > linesPerColumn) {
        w.line = 1;
        w.columnBase += columnWidth;
    }
}

}  // namespace

const Medium zeitungMedium = {
    "ZEITUNG", 0, 1, {true, false}, place, nullptr, beforeChar, nullptr, nullptr, nullptr,
};

std::vector<int> newspaperLineColumns(const std::vector<std::string>& lines) {
    std::vector<int> columns;
    Walk w;
    w.line = zeitungMedium.startLine;
    for (const std::string& line : lines) {
        int column = -1;
        for (char c : line) {
            if (c == '*') {
                continue;
            }
            zeitungMedium.beforeChar(w);
            if (column < 0) {
                column = w.columnBase / columnWidth;
            }
        }
        columns.push_back(column);
        ++w.line;  // the CR at the line's end
    }
    return columns;
}

}  // namespace news
