// Zoom to New Window: a new instance of the program started one zoom level
// deeper with the zoomed area, its settings on the command line and the
// palette on the clipboard.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace spiralux {

void launchZoomInstance(plat::HWND window, std::int16_t width, std::int16_t height, double centreRe, double centreIm,
                        double areaWidth);

}  // namespace spiralux
