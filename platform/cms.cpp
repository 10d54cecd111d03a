// The resident music driver of the sound card: this PC has none, so the intro keeps its pause.
#include "platform/cms.h"

namespace cms {

bool detectDriver() {
    return false;
}

void startMusic(const std::vector<uint8_t>& music) {}

bool musicBusy() {
    return false;
}

void stopMusic() {}

}  // namespace cms
