// The dialog procedures of the Colors menu's dialogs.
#pragma once

#include "app/core/dialog_kit.h"
#include "platform/types.h"

namespace spiralux {

namespace controls {

// PALETTE
namespace palette {
constexpr int setNew = 3087;
constexpr int colourIntensity = 3096;
constexpr int clear = 3085;
constexpr int original = 3086;
constexpr int black = 3088;
constexpr int red = 3089;
constexpr int yellow = 3090;
constexpr int green = 3091;
constexpr int cyan = 3092;
constexpr int blue = 3093;
constexpr int magenta = 3094;
constexpr int white = 3095;
// The button of each of the built-in key colours, in their order.
constexpr int keyColourButtons[8] = {blue, yellow, magenta, green, white, black, red, cyan};
}  // namespace palette

// INTENSITA
namespace intensity {
constexpr int redBar = 3097;
constexpr int greenBar = 3098;
constexpr int blueBar = 3099;
constexpr int redValue = 2571;
constexpr int greenValue = 2572;
constexpr int blueValue = 2573;
}  // namespace intensity

}  // namespace controls

// The dialogs, each with its template and procedure.
extern const DialogDefinition paletteDialog;
extern const DialogDefinition backgroundDialog;
extern const DialogDefinition intensityDialog;
// Every dialog of the Colors menu, for the resource table.
inline constexpr const DialogDefinition* coloursDialogs[] = {&paletteDialog, &backgroundDialog, &intensityDialog};

// PALETTE: the key colours, rebuilt and shown at once; result 1 on OK.
plat::BOOL paletteDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// BACKGROUND: the background index picked from a grid of swatches.
plat::BOOL backgroundDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// INTENSITA: the channel intensities, rescaling the palette live; result 1 on OK.
plat::BOOL intensityDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

// Has the open Palette dialog (if any) paint its strip again.
void repaintPaletteStrip();

}  // namespace spiralux
