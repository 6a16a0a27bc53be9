// Painting the picture from the frame buffer, and fitting the window to a picture size.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace spiralux {

// Draws the whole picture (when bits exist and the header matches the picture
// size), then the selection outline.
void paintPicture(plat::HWND window, int originX, int originY);

// Resizes the window for a client area of width x height within the screen's
// limits and writes back the size it settled on.
void fitWindow(plat::HWND window, std::int16_t& width, std::int16_t& height);

}  // namespace spiralux
