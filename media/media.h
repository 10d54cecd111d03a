// Pictures and sound: decoding picture files into display memory, the intro music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace media {

// Loads an IFF ILBM picture and decodes its BODY into display memory: monoLayout false draws the
// four-plane layout into the graphics library's active page (callers set it with
// graph::setActivePage from gameState.activePage first), true the one-plane layout (CGA, or
// Hercules with its 48-pixel offset). A missing file leaves the cleared page and names the file
// in a diagnostic line.
void showPicture(const std::string& path, bool monoLayout);
// Decodes picture bytes the same way (the picture's data stays with the caller).
void decodePicture(const std::vector<uint8_t>& file, bool monoLayout);

// The intro music: true when the sound card's driver played the piece.
bool playIntroMusic();

}  // namespace media
