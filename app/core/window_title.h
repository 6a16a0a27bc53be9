// The position shown in the main window's title when Show Position is on.
#pragma once

#include <string>

#include <cstdint>

#include "app/core/picture_settings.h"
#include "app/core/place.h"

namespace spiralux {

// The centre and the width in a short form, the same in every locale, the
// centre to a thousandth of the width: "-0.7436439123 +0.1318259042 i, width 1.2e-07".
std::string positionText(const PictureSettings& s);
// The same for a place in full precision (Deep Zoom on): the centre with as
// many decimals as tell it apart from its neighbours, about -log10(pixel) + 3
// and at least the 7 above; the width with 2 significant digits.
std::string positionText(const Place& place, std::int16_t pictureWidth);

}  // namespace spiralux
