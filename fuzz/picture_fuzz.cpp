// Picture files decoded into display memory on every card: the first byte picks the card.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "media/media.h"
#include "platform/graph.h"

// Sets up one of four graphics modes, then decodes the remaining bytes as a picture inside the
// rig's run boundary, so a program exit ends only this input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    if (size < 1) {
        return 0;
    }
    struct Mode {
        graph::Card card;
        int16_t mode;
        bool mono;
    };
    static const Mode modes[] = {{graph::EgaVgaCard, 0, false},
                                 {graph::EgaVgaCard, 1, false},
                                 {graph::CgaCard, 4, true},
                                 {graph::HerculesCard, 0, true}};
    // A first byte of 6 picks entry 2, CGA mode 4, and below it page 6 / 4 % 2 = 1.
    const Mode& m = modes[data[0] % 4];
    graph::initGraph(m.card, m.mode);
    graph::setActivePage(data[0] / 4 % 2);
    std::vector<uint8_t> file(data + 1, data + size);
    fuzzrig::run([&] { media::decodePicture(file, m.mono); });
    return 0;
}
