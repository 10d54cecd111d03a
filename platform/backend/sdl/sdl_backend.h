// The window backend: SDL2 window, keyboard and speaker sound.
#pragma once

namespace sdlbackend {

// Registers the window backend with the host (called by main before host::start).
void registerBackend();

}  // namespace sdlbackend
