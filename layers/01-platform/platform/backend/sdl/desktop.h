// The window's choices that need no display: its size on the desktop and the screenshot image.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"

namespace sdlbackend {

struct WindowSize {
    int width, height;
};

// The opening size of the window's drawing area on a desktop whose usable area is usableW x
// usableH, for a window frame of frameW x frameH pixels: the largest 4:3 size that fits, or the
// largest whole multiple of 640x480 (up to 8) when that is at most an eighth lower (1280x960 on
// 1920x1080, 1024x768 on 1366x768). Never below 320x240.
WindowSize windowSize(int usableW, int usableH, int frameW = 0, int frameH = 0);

// The frame as the window shows it, in a 4:3 image twice the frame's width (640x200 and 640x400
// both become 1280x960): pixels blown up by whole factors, the rest averaged, as the window
// does.
void aspectImage(const screen::Frame& frame, std::vector<uint32_t>& rgb, int& width, int& height);

}  // namespace sdlbackend
