// The PC speaker: a square wave of a frequency until silenced.
#pragma once

#include <cstdint>

namespace speaker {

void sound(uint32_t hz);
void noSound();
uint32_t currentHz();  // 0 when silent

}  // namespace speaker
