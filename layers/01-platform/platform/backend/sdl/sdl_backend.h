// The window backend: SDL2 window, keyboard and speaker sound.
#pragma once

#include <string>

namespace sdlbackend {

// Registers the window backend with the host (called by main before host::start).
void registerBackend();

// Benchmarks: open the window (scale x 640x480) without the rest of the platform, and present
// the screen in a blink phase (only what changed since the last present is drawn again).
bool startForBenchmark(int scale, std::string& error);
void presentForBenchmark(bool blink);

}  // namespace sdlbackend
