// Drawing a news message: the used marks, the records of MELDUNG.DAT, trading stop and crash.
#include <algorithm>

#include "news/internal.h"
#include "news/news.h"
#include "platform/dosfs.h"
#include "platform/host.h"
#include "platform/random.h"

namespace news {

namespace {

constexpr int tradingStopMessage = 97;
constexpr int crashMessage = 98;

uint16_t word(const uint8_t* b) {
    return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

// A text[n] field: its length byte, clamped to n, and the characters.
std::string textField(const uint8_t* b, int n) {
    int length = std::min<int>(b[0], n);
    return std::string(reinterpret_cast<const char*>(b + 1), static_cast<size_t>(length));
}

}  // namespace

NewsMessage decodeNewsRecord(const uint8_t* b) {
    NewsMessage m;
    m.textOffset = word(b);
    m.textLength = word(b + 2);
    m.medium = b[4];
    m.effects = textField(b + 5, 120);
    m.topics = textField(b + 126, 12);
    return m;
}

namespace {

// Reads message n into currentNews. A record the file does not hold (no file, a short file)
// leaves an empty message, which shows nothing and has no effects, and names it in a diagnostic
// line; a text that runs past MELDUNG.TXT is shown as far as it exists.
void readMessage(dosfs::File& file, bool opened, int n) {
    std::string path = gameState.programDrive + "MELDUNG.DAT";
    uint8_t bytes[newsRecordSize] = {};
    uint32_t done = 0;
    if (!opened || dosfs::seek(file, newsRecordSize * static_cast<uint32_t>(n)) != dosfs::ioOk ||
        dosfs::read(file, bytes, newsRecordSize, &done) != dosfs::ioOk || done != newsRecordSize) {
        gameState.currentNews = NewsMessage{};
        host::diagnostic("Meldung " + std::to_string(n) + " fehlt in " + path);
        return;
    }
    gameState.currentNews = decodeNewsRecord(bytes);
    const NewsMessage& m = gameState.currentNews;
    int length = static_cast<int16_t>(m.textLength);
    if (length >= 0 && static_cast<size_t>(m.textOffset) + static_cast<size_t>(length) >=
                           gameState.newsText.size()) {
        host::diagnostic("Meldung " + std::to_string(n) +
                         " reicht \x81"
                         "ber das Ende von " +
                         gameState.programDrive + "MELDUNG.TXT hinaus");
    }
}

int drawNumber() {
    return 1 + static_cast<int>(pcrandom::random(newsCount));
}

}  // namespace

void clearUsedNews() {
    gameState.usedNews.fill(false);
}

int drawNewsNumber(bool& catastrophe) {
    catastrophe = false;
    for (;;) {
        int n = drawNumber();
        int misses = 0;
        // After 131 misses in a row the marks are cleared, even if a few messages are left.
        while (gameState.usedNews[static_cast<size_t>(n)]) {
            n = drawNumber();
            if (++misses == newsCount) {
                clearUsedNews();
                misses = 0;
            }
        }
        gameState.usedNews[static_cast<size_t>(n)] = true;
        if (n != crashMessage) {
            gameState.tradingAllowed = n != tradingStopMessage;
            return n;
        }
        // The crash comes with one chance in ten; otherwise it is used up for this cycle.
        if (pcrandom::random(10) == 9) {
            catastrophe = true;
            gameState.tradingAllowed = true;
            return n;
        }
    }
}

bool drawNews(bool& catastrophe) {
    dosfs::File file;
    bool opened =
        dosfs::open(file, gameState.programDrive + "MELDUNG.DAT", dosfs::ReadOnly) == dosfs::ioOk;
    readMessage(file, opened, drawNewsNumber(catastrophe));
    if (opened) {
        dosfs::close(file);
    }
    return gameState.tradingAllowed;
}

bool pickNews(GraphicsVariant variant, uint8_t page, bool& catastrophe) {
    bool allowed = drawNews(catastrophe);
    showNews(variant, page);
    return allowed;
}

}  // namespace news
