// Pictures and sound: decoding picture files into display memory, the intro music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

// Loads an IFF ILBM picture and decodes its BODY into display memory: monoLayout false draws the
// four-plane layout into the graphics library's active page (the screens choose it with their
// page procedures first), true the one-plane layout (CGA, or Hercules with its 48-pixel offset).
// A missing file leaves the cleared page and names the file in a diagnostic line.
void showPicture(const std::string& path, bool monoLayout);
// Decodes picture bytes the same way (the picture's data stays with the caller).
void decodePicture(const std::vector<uint8_t>& file, bool monoLayout);

// The intro music: when the sound card's driver is resident, loads programDrive + "MB.CMS",
// plays it while the logo stays (no key is read) and returns true; false at once without the
// driver, or when the driver cannot play the file (the caller then keeps its pause).
bool playIntroMusic();

// The music memory: four blocks of 16384 bytes holding up to 65536 bytes of the file in file
// order, allocated by the first loadMusic and kept until the program ends.
constexpr uint32_t MusicBlocks = 4;
constexpr uint32_t MusicBlockSize = 16384;
struct MusicMemory {
    std::vector<uint8_t> bytes;  // MusicBlocks * MusicBlockSize, zero behind the file
    uint32_t loaded = 0;         // bytes taken from the file
};
// True when the sound card's driver is resident.
bool detectCmsDriver();
// Fills the blocks in order with reads of 128 records of 128 bytes, until a read returns no
// record or the fourth block is full; a longer file is cut after 65536 bytes.
void loadMusic(const std::string& path);
// Hands the first block to the driver; the driver's busy word is non-zero until the piece ends.
bool startMusic();
void stopMusic();
const MusicMemory& musicMemory();

}  // namespace media
