// The main window's title while nothing is drawn or played.
#pragma once

#include <string>

#include "app/shell/picture_settings.h"
#include "platform/types.h"

namespace spiralux {

// "Spiralux", or "Spiralux - zoom N" in a new instance; with Show Position
// on, followed by the centre and the width (positionText).
void showIdleTitle(plat::HWND window);

// The centre and the width in a short form, the same in every locale:
// "-0.7436439 +0.1318259 i, width 1.2e-07".
std::string positionText(const PictureSettings& s);

}  // namespace spiralux
