// The dialog procedures of the Options menu's dialogs. Each reads the
// settings when it opens and writes them only on OK; none repaints.
#pragma once

#include "platform/types.h"

namespace spiralux {

// AREA: the centre and width, typed or taken from the examples.
plat::BOOL areaDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// ITERATIONS: the iteration bound, 50 to 999.
plat::BOOL iterationsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// SHOWMODE: every pixel, the whole picture at the end, or at intervals.
plat::BOOL showModeDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// GUESSMODE: exact, or interpolating at the last two or at all steps.
plat::BOOL algorithmDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
