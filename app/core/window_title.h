// The position shown in the main window's title when Show Position is on.
#pragma once

#include <string>

#include "app/core/picture_settings.h"

namespace spiralux {

// The centre and the width in a short form, the same in every locale, the
// centre to a thousandth of the width: "-0.7436439123 +0.1318259042 i, width 1.2e-07".
std::string positionText(const PictureSettings& s);

}  // namespace spiralux
