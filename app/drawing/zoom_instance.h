// Zoom to New Window: a new instance of the program started one zoom level
// deeper with the zoomed area, its settings on the command line and the
// palette on the clipboard.
#pragma once

#include <cstdint>

#include "app/core/place.h"
#include "platform/types.h"

namespace spiralux {

// With Deep Zoom on, the line carries the place (the given one in full
// precision, else the doubles') and the bound, and may be longer.
void launchZoomInstance(plat::HWND window, std::int16_t width, std::int16_t height, double centreRe, double centreIm,
                        double areaWidth, const Place* place = nullptr);

}  // namespace spiralux
