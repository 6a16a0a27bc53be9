// The swatches of the Palette and Background dialogs: picture palette
// entries shown as rectangles of their colour.
#pragma once

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

// The strip of the Palette dialog: paletteSize swatches side by side over the
// top stripHeight pixels of the client area.
constexpr int stripHeight = 110;
void paintPaletteStrip(Program& p, plat::HWND dialog, plat::HDC dc);

// The grid of the Background dialog, over the client area less the bottom gridMargin pixels.
constexpr int gridMargin = 40;
struct SwatchGrid {
    int columns = 0, rows = 0;
    int width = 0, height = 0;  // of the grid area
};
SwatchGrid backgroundGrid(int paletteSize, plat::HWND dialog);
void paintBackgroundGrid(Program& p, plat::HWND dialog, plat::HDC dc);
// The palette index under a point of the client area, and whether the point
// lies on the grid (its edges count as on it); 0 off the grid.
int gridIndexAt(const SwatchGrid& grid, int x, int y, bool& onGrid);

// A dialog that shows swatches paints them on every paint request and at
// once whenever it is activated or deactivated; on activation it also asks
// for a further paint. True when the message was one of these.
bool paintSwatchesOn(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam,
                     void (*paint)(Program&, plat::HWND, plat::HDC));

}  // namespace spiralux
