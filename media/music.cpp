// The intro music through the sound card's resident driver, when one is loaded.
#include "gamedata/gamestate.h"
#include "media/media.h"
#include "platform/cms.h"
#include "platform/dosfs.h"
#include "platform/keyboard.h"

namespace media {

bool playIntroMusic() {
    if (!cms::detectDriver()) {
        return false;
    }
    // The driver takes at most 64 KB of the piece; the logo stays while it plays.
    std::vector<uint8_t> music;
    dosfs::readAll(gameState.programDrive + "MB.CMS", music);
    if (music.size() > 65536) {
        music.resize(65536);
    }
    cms::startMusic(music);
    while (cms::musicBusy()) {
        keyboard::keyPressed();  // lets the host breathe; no key is read
    }
    cms::stopMusic();
    return true;
}

}  // namespace media
