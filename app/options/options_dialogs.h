// The dialog procedures of the Options menu's dialogs. Each reads the
// settings when it opens and writes them only on OK; none repaints.
#pragma once

#include "app/core/dialog_kit.h"
#include "platform/types.h"

namespace spiralux {

namespace controls {

// AREA
namespace area {
constexpr int centreRe = 2561;
constexpr int centreIm = 2562;
constexpr int width = 2563;
constexpr int examples = 3073;
constexpr int exampleList = 3074;
}  // namespace area

// ITERATIONS
namespace iterations {
constexpr int value = 2566;
constexpr int scrollBar = 3109;
}  // namespace iterations

// SHOWMODE
namespace showMode {
constexpr int everyPixel = 3102;
constexpr int wholePicture = 3103;
constexpr int intervals = 3104;
constexpr int intervalBar = 3105;
constexpr int intervalValue = 2580;
}  // namespace showMode

// GUESSMODE
namespace algorithm {
constexpr int exact = 3106;
constexpr int lastTwoSteps = 3107;
constexpr int allSteps = 3108;
}  // namespace algorithm

}  // namespace controls

// The dialogs, each with its template and procedure.
extern const DialogDefinition areaDialog;
extern const DialogDefinition iterationsDialog;
extern const DialogDefinition showModeDialog;
extern const DialogDefinition algorithmDialog;
// Every dialog of the Options menu, for the resource table.
inline constexpr const DialogDefinition* optionsDialogs[] = {&areaDialog, &iterationsDialog, &showModeDialog,
                                                             &algorithmDialog};

// AREA: the centre and width, typed or taken from the examples.
plat::BOOL areaDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// ITERATIONS: the iteration bound, 50 to 999.
plat::BOOL iterationsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// SHOWMODE: every pixel, the whole picture at the end, or at intervals.
plat::BOOL showModeDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// GUESSMODE: exact, or interpolating at the last two or at all steps.
plat::BOOL algorithmDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
