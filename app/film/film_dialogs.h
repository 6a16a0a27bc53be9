// The Film menu's dialogs: Film Parameters (PARAMETERS) and Animation Speed
// (ANIMSPEED). Both edit the settings in place while they are open.
#pragma once

#include <cstdint>

#include "app/core/dialog_kit.h"
#include "platform/types.h"

namespace spiralux {

namespace controls {

// PARAMETERS
namespace parameters {
constexpr int generateFilm = 3081;
constexpr int filmGroup = 3331;
constexpr int quantityLabel = 3329;
constexpr int frameCount = 2567;
constexpr int frameSpin = 3080;
constexpr int directionFrame = 3083;
constexpr int zoomIn = 3075;
constexpr int zoomOut = 3076;
constexpr int keepDetail = 3079;
constexpr int zoomLabel = 3330;
constexpr int zoomPercent = 2568;
constexpr int zoomSpin = 3110;
constexpr int saveFrames = 3078;
constexpr int fileName = 3100;
constexpr int fileNameShown = 2574;
constexpr int advanced = 3082;
constexpr int advancedFrame = 3084;
constexpr int baseLabel = 3332;
constexpr int iterationBase = 2569;
constexpr int increaseLabel = 3333;
constexpr int iterationIncrease = 2570;
constexpr int firstFrameLabel = 3334;
constexpr int firstFrameIterations = 2576;
constexpr int lastFrameLabel = 3335;
constexpr int lastFrameIterations = 2577;
}  // namespace parameters

// ANIMSPEED
namespace animationSpeed {
constexpr int scrollBar = 3077;
constexpr int value = 2575;
constexpr int slowestLabel = 103;
constexpr int fastestLabel = 101;
}  // namespace animationSpeed

}  // namespace controls

// The dialogs, each with its template and procedure.
extern const DialogDefinition filmParametersDialog;
extern const DialogDefinition animationSpeedDialog;
// Every dialog of the Film menu, for the resource table.
inline constexpr const DialogDefinition* filmDialogs[] = {&filmParametersDialog, &animationSpeedDialog};

// The iteration bound a film frame of this area width gets (at least 50).
std::int32_t frameIterations(double areaWidth);
// The area width of the film's last frame.
double lastFrameWidth();

// PARAMETERS: whether and how the next drawing run records a film. The
// numbers and the direction are stored as they are typed; OK checks their
// ranges, Cancel puts back what the dialog opened with.
plat::BOOL filmParametersDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// ANIMSPEED: the playback speed 0..15 on a scroll bar of 1..100.
plat::BOOL animationSpeedDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
