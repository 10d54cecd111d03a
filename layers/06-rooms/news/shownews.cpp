// Showing a news message: its medium's picture, then its text character by character.
#include "news/internal.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "screens/screens.h"

namespace news {

namespace {

constexpr uint8_t CR = 13;
constexpr uint8_t LF = 10;
constexpr uint8_t emphasisMark = '*';

// By medium code 1..6.
const Medium* const media[6] = {&notizMedium, &zeitungMedium, &zeit2Medium,
                                &telexMedium, &funkMedium,    &writerMedium};

// By layout: picture extension, text colour; the EGA/VGA layout emphasises in another colour,
// the CGA/Hercules layout draws an emphasised character again one pixel to the right.
struct Layout {
    const char* extension;
    int colour;
    int emphasisColour;
    int boldOffset;
};
const Layout layouts[2] = {
    {".CGA", 0, 0, 1},
    {".PIC", 8, 12, 0},
};

void drawCharacter(const Walk& w, const Medium& medium, uint8_t ch) {
    const Layout& layout = layouts[w.layout];
    int x = 0;
    int y = 0;
    medium.place(w, x, y);
    std::string text(1, static_cast<char>(ch));
    graph::setColor(w.emphasis ? layout.emphasisColour : layout.colour);
    graph::outTextXY(x, y, text);
    if (w.emphasis && layout.boldOffset != 0) {
        graph::outTextXY(x + layout.boldOffset, y, text);
    }
}

void handleByte(Walk& w, const Medium& medium, uint8_t b) {
    if (b == LF) {
        return;
    }
    if (b == emphasisMark) {
        w.emphasis = !w.emphasis;
        return;
    }
    bool first = medium.advanceFirst[w.layout];
    if (first) {
        ++w.column;
    }
    if (b == CR) {
        w.column = 0;
        ++w.line;
        ++w.linesEnded;
        if (medium.lineEnd != nullptr) {
            medium.lineEnd(w);
        }
        return;
    }
    if (medium.beforeChar != nullptr) {
        medium.beforeChar(w);
    }
    drawCharacter(w, medium, b);
    if (!first) {
        ++w.column;
    }
    if (medium.afterChar != nullptr) {
        medium.afterChar(w);
    }
}

}  // namespace

int newspaperX(const Walk& w) {
    static const int cellOffset[2] = {0, 4};
    return w.columnBase + cellOffset[w.layout] + 8 * w.column;
}

void pause(uint32_t ms) {
    pcclock::delay(ms);
}

void showNews(GraphicsVariant variant, uint8_t page) {
    const NewsMessage& message = gameState.currentNews;
    if (message.medium < 1 || message.medium > 6) {
        return;
    }
    const Medium& medium = *media[message.medium - 1];
    Walk w;
    w.layout = screens::twoPages(variant) ? 1 : 0;
    const Layout& layout = layouts[w.layout];
    screens::drawOnPage(variant, page);
    screens::drawPicture(variant, gameState.pictureDrive + medium.picture + layout.extension);
    screens::showDrawnPage(variant);
    graph::setColor(layout.colour);
    w.length = static_cast<int16_t>(message.textLength);
    w.column = medium.startColumn;
    w.line = medium.startLine;
    // The CGA/Hercules layout shows bytes S+1 .. S+L, the EGA/VGA layout S .. S+L; a text
    // running past MELDUNG.TXT ends where the file ends.
    const std::vector<uint8_t>& text = gameState.newsText;
    for (int j = w.layout == 1 ? 0 : 1; j <= w.length; ++j) {
        size_t at = static_cast<size_t>(message.textOffset) + static_cast<size_t>(j);
        if (at >= text.size()) {
            break;
        }
        if (medium.beforeByte != nullptr) {
            medium.beforeByte(w, j);
        }
        handleByte(w, medium, text[at]);
    }
    if (medium.atEnd != nullptr) {
        medium.atEnd(w);
    }
}

}  // namespace news
