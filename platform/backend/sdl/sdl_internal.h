// Shared between the files of the window backend.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "platform/keyboard.h"

namespace sdlbackend {

uint8_t pcScan(SDL_Scancode sc);
// True when the key types a character that arrives as text input.
bool typesText(SDL_Scancode sc, uint16_t mod);
// Keys that reach the program without text input (Esc, Return, F-keys, cursor, Ctrl/Alt+letter).
bool specialKey(SDL_Scancode sc, uint16_t mod, keyboard::Key& key);

bool openAudio(bool mute);
void setTone(uint32_t hz);
void closeAudio();

}  // namespace sdlbackend
