// The question file FRAGEN.DAT as a damaged disk could leave it, asked in the entry test with
// the input's keys: card byte, FRAGEN.DAT || keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "gamedata/gamedata.h"
#include "platform/graph.h"
#include "pregame/pregame.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzrig::seedDir().empty()) {
        return 0;
    }
    std::vector<uint8_t> questions = fuzzrig::shippedFile("FRAGEN.DAT");
    // J to take the test, then answers and Return at the end.
    const std::vector<uint8_t> keys = {'j', 36, '1', 2, '3', 4, 13, 28, '2', 3, 13, 28, 13, 28};
    for (uint8_t card = 0; card < 2; ++card) {
        fuzzrig::writeSeed("questions-" + std::to_string(card),
                           fuzzrig::cardInput(card, {questions, keys}));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    if (size < 1) {
        return 0;
    }
    std::vector<uint8_t> questions, keys;
    fuzzrig::split(data + 1, size - 1, "||", questions, keys);
    fuzzrig::writeFile("FRAGEN.DAT", questions);
    fuzzrig::freshGame();
    gameState.playerCount = 1;
    gameState.roundCount = 10;
    gameState.players[1].name = "Anna";
    GraphicsVariant variant = fuzzrig::startCard(data[0], true);
    fuzzrig::setKeys(keys.data(), keys.size());
    fuzzrig::run([&] {
        gamedata::createPlayerFile();
        pregame::runEntryTest(variant);
    });
    return 0;
}
