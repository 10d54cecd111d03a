// Shared between the files of the window backend.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "platform/keyboard.h"

namespace sdlbackend {

uint8_t pcScan(SDL_Scancode sc);
// True when the key types a character that arrives as text input.
bool typesText(SDL_Scancode sc, uint16_t mod);
// Keys that reach the program without text input (Esc, Return, F-keys, cursor, Ctrl/Alt+letter).
bool specialKey(SDL_Scancode sc, uint16_t mod, keyboard::Key& key);

// The size of the window's drawing area as the display server has it (X11 only; false
// elsewhere, where SDL's own size holds).
bool realWindowSize(SDL_Window* window, int& width, int& height);
// The window's title, in UTF-8 also in the properties an X desktop shows.
void setWindowTitle(SDL_Window* window, const std::string& utf8);

// Opens the sound output unless `mute` (then nothing is probed). Without a sound device the
// game runs silent and one line says so on standard error; the audio libraries say nothing.
bool openAudio(bool mute);
// F12: the sound card's music runs `speed` times as fast as it would (1: normal).
void setCardSpeed(uint32_t speed);
void setTone(uint32_t hz);
void closeAudio();

}  // namespace sdlbackend
