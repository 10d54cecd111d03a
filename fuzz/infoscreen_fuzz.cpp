// The glossary file INDEX.DAT as a damaged disk could leave it, shown on the info screen for a
// message's topics with the input's keys: card byte, INDEX.DAT || topics || keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "news/news.h"
#include "platform/graph.h"

// Shows the info screen with a glossary, a topic list and keys that all come from one input. The
// seed writer joins the parts in the order in which the test function splits them: a card byte,
// then the glossary, the topics and the keys. The glossary reaches the screen through a file on
// the cleared drive, the topics through the game state and the keys through the key queue.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzrig::seedDir().empty()) {
        return 0;
    }
    std::vector<uint8_t> index = fuzzrig::shippedFile("INDEX.DAT");
    const std::string topics = "010203044547";
    const std::vector<uint8_t> keys = {0, 80, 0, 80, 0, 72, 27, 1};
    for (uint8_t card = 0; card < 2; ++card) {
        fuzzrig::writeSeed(
            "index-" + std::to_string(card),
            fuzzrig::cardInput(card,
                               {index, std::vector<uint8_t>(topics.begin(), topics.end()), keys}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    if (size < 1) {
        return 0;
    }
    std::vector<uint8_t> index, rest, topics, keys;
    fuzzrig::split(data + 1, size - 1, "||", index, rest);
    fuzzrig::split(rest.data(), rest.size(), "||", topics, keys);
    fuzzrig::writeFile("INDEX.DAT", index);
    fuzzrig::freshGame();
    // At most 12 bytes become topics, as many as the seed holds; a shorter part is taken whole,
    // and an empty one leaves no topics.
    gameState.currentNews.topics.assign(topics.begin(),
                                        topics.begin() + std::min<size_t>(12, topics.size()));
    GraphicsVariant variant = fuzzrig::startCard(data[0], true);
    fuzzrig::setKeys(keys.data(), keys.size());
    fuzzrig::run([&] { news::showInfoScreen(variant); });
    return 0;
}
