// The dialog procedures of the Colors menu's dialogs.
#pragma once

#include "platform/types.h"

namespace spiralux {

// PALETTE: the key colours, rebuilt and shown at once; result 1 on OK.
plat::BOOL paletteDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// BACKGROUND: the background index picked from a grid of swatches.
plat::BOOL backgroundDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// INTENSITA: the channel intensities, rescaling the palette live; result 1 on OK.
plat::BOOL intensityDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

// Has the open Palette dialog (if any) paint its strip again.
void repaintPaletteStrip();

}  // namespace spiralux
