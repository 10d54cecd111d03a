// The resident music driver of the sound card: on this PC none is loaded.
#pragma once

#include <cstdint>
#include <vector>

namespace cms {

bool detectDriver();  // false: no driver answers on the interrupts 128..191
void startMusic(const std::vector<uint8_t>& music);
bool musicBusy();
void stopMusic();

}  // namespace cms
