// The Colors menu (commands 1280 to 1289).
#pragma once

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

void coloursCommand(plat::HWND window, unsigned command);
// Quantity: the palette resampled to w entries (2, 16 or 236) and the pixels remapped.
void setColourQuantity(plat::HWND window, int w);
void toggleGreyScale(plat::HWND window);
void pastePalette(plat::HWND window);
// The palette copy replaces picturePalette; paletteSize follows its entry
// count (256 read as 236) and its entries go into workingPalette.
void adoptPalette(Program& p, plat::HPALETTE copy);

}  // namespace spiralux
