// The start prices of AKTIERUN.DAT as a damaged disk could leave them, read by the
// Aktienseller against the current prices: the mover lists and their percentages.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/support/fuzzrig.h"
#include "trading/trading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    fuzzrig::clearDrive();
    // The first 100 bytes are the current prices of the 50 shares, the rest the file.
    size_t head = size < 100 ? size : 100;
    fuzzrig::freshGame();
    for (size_t k = 0; k + 1 < head; k += 2) {
        int16_t price = 0;
        std::memcpy(&price, data + k, 2);
        gameState.shares[k / 2 + 1].price = price;
    }
    fuzzrig::writeFile("AKTIERUN.DAT", data + head, size - head);
    fuzzrig::run([] {
        trading::MoverLists lists;
        trading::buildMoverLists(lists);
        if (lists.gainerCount < 0 || lists.gainerCount > shareCount || lists.loserCount < 0 ||
            lists.loserCount > shareCount) {
            __builtin_trap();
        }
    });
    return 0;
}
