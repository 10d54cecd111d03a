// The music file MB.CMS as a damaged disk could leave it: parsed, encoded again, and played by
// the sound-card driver to its end on the virtual clock.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzrig.h"
#include "platform/clock.h"
#include "platform/cms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzrig::init();
    cms::Piece piece;
    std::string error;
    if (cms::parsePiece(data, size, piece, error)) {
        std::vector<uint8_t> again = cms::encodePiece(piece);
        cms::Piece reread;
        if (!cms::parsePiece(again.data(), again.size(), reread, error)) {
            __builtin_trap();  // what we write must read back
        }
        cms::durationMs(piece);
    }
    static bool output = false;
    if (!output) {
        output = true;
        cms::useVirtualOutput([](const std::string&) {});
    }
    fuzzrig::run([&] {
        if (cms::startMusic(data, size)) {
            // A piece plays for at most a few virtual minutes.
            for (int i = 0; i < 60000 && cms::busyWord() != 0; ++i) {
                pcclock::delay(10);
            }
            cms::stopMusic();
        }
    });
    return 0;
}
