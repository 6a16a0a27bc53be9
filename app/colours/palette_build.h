// Building the picture's palette from the eight key colours and intensities.
#pragma once

#include "app/core/picture_settings.h"
#include "platform/gdi.h"

namespace spiralux {

// Writes paletteSize entries as eight linear ramps (key colour i to key colour
// i + 1, the last back to the first), then explicit references to the
// display's system colours up to entryCount. Nothing beyond entryCount entries
// is written.
void buildPalette(const PictureSettings& settings, plat::PALETTEENTRY* entries, int entryCount);

}  // namespace spiralux
