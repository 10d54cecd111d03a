// The news files as a damaged disk could leave them, drawn and shown on their media in every
// layout: the first byte picks the card, then MELDUNG.TXT || one MELDUNG.DAT record, which
// stands for every message so that whichever is drawn shows it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "news/news.h"
#include "platform/graph.h"
#include "platform/random.h"

namespace {

constexpr size_t kRecordSize = 139;

}  // namespace

// Seeds: each shipped message on its own, with its own record.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzrig::seedDir().empty()) {
        return 0;
    }
    std::vector<uint8_t> text = fuzzrig::shippedFile("MELDUNG.TXT");
    std::vector<uint8_t> index = fuzzrig::shippedFile("MELDUNG.DAT");
    for (size_t n = 1; n < 132 && (n + 1) * kRecordSize <= index.size(); n += 7) {
        std::vector<uint8_t> record(index.begin() + static_cast<long>(n * kRecordSize),
                                    index.begin() + static_cast<long>((n + 1) * kRecordSize));
        fuzzrig::writeSeed("message-" + std::to_string(n),
                           fuzzrig::cardInput(static_cast<uint8_t>(n % 3), {text, record}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    if (size < 1) {
        return 0;
    }
    std::vector<uint8_t> text, record;
    fuzzrig::split(data + 1, size - 1, "||", text, record);
    record.resize(kRecordSize, 0);
    std::vector<uint8_t> index;
    for (int n = 0; n <= 131; ++n) {
        index.insert(index.end(), record.begin(), record.end());
    }
    fuzzrig::writeFile("MELDUNG.DAT", index);
    fuzzrig::freshGame();
    gameState.newsText = text;
    fuzzrig::startCard(data[0], true);
    pcrandom::setSeed(data[0]);
    fuzzrig::setKeys(nullptr, 0);
    fuzzrig::run([&] {
        bool catastrophe = false;
        news::clearUsedNews();
        news::pickNews(graphicsVariant(), data[0] / 3 % 2, catastrophe);
    });
    return 0;
}
