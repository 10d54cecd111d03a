// The intro music: MB.CMS loaded into four 16 KB blocks and played by the sound card's driver.
#include <algorithm>

#include "gamedata/gamestate.h"
#include "media/media.h"
#include "platform/clock.h"
#include "platform/cms.h"
#include "platform/dosfs.h"

namespace media {

namespace {

constexpr uint32_t kRecord = 128;
constexpr uint32_t kRecordsPerBlock = 128;
// While the piece plays the logo stays; the program only looks at the busy word between
// short rests, so the host is not kept busy.
constexpr uint32_t kPollMs = 10;

MusicMemory memory;

}  // namespace

bool detectCmsDriver() {
    return cms::detectDriver();
}

void loadMusic(const std::string& path) {
    memory.bytes.assign(MusicBlocks * MusicBlockSize, 0);
    memory.loaded = 0;
    dosfs::File f;
    if (dosfs::open(f, path, dosfs::ReadOnly) != dosfs::ioOk) {
        return;  // the driver then finds no piece
    }
    for (uint32_t block = 0; block < MusicBlocks; ++block) {
        uint32_t done = 0;
        dosfs::read(f, memory.bytes.data() + block * MusicBlockSize, kRecordsPerBlock * kRecord,
                    &done);
        memory.loaded += done;
        // A read that returned no whole record ends the file (a last partial record is kept).
        if (done < kRecord) {
            break;
        }
    }
    dosfs::close(f);
}

bool startMusic() {
    return cms::startMusic(memory.bytes.data(), memory.bytes.size());
}

void stopMusic() {
    cms::stopMusic();
}

const MusicMemory& musicMemory() {
    return memory;
}

bool playIntroMusic() {
    if (!detectCmsDriver()) {
        return false;
    }
    loadMusic(gameState.programDrive + "MB.CMS");
    // A piece the driver cannot play leaves the logo its usual pause instead of none.
    if (!startMusic()) {
        stopMusic();
        return false;
    }
    uint16_t musicBusy = cms::busyWord();
    while (musicBusy != 0) {
        pcclock::delay(kPollMs);
        musicBusy = cms::busyWord();
    }
    stopMusic();
    return true;
}

}  // namespace media
