// The window's choices that need no display: its size on the desktop and the screenshot image.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace sdlbackend {

// The largest whole multiple of 640x480 (1 to 8) whose window, with its frame of frameW x frameH
// pixels, fits the desktop's usable area.
int windowScale(int usableW, int usableH, int frameW = 0, int frameH = 0);

// The frame as the window shows it, in a 4:3 image twice the frame's width (640x200 and 640x400
// both become 1280x960): pixels blown up by whole factors, the rest averaged, as the window
// does.
void aspectImage(const screen::Frame& frame, std::vector<uint32_t>& rgb, int& width, int& height);

}  // namespace sdlbackend
