// The dialogs of places kept as files: Recent Locations.
#pragma once

#include "app/core/dialog_kit.h"
#include "platform/types.h"

namespace spiralux {

namespace controls {

// RECENTLOCATIONS
namespace recent {
constexpr int list = 2701;
}  // namespace recent

}  // namespace controls

// The list of the recent locations; OK (or a double click) opens the one chosen.
extern const DialogDefinition recentLocationsDialog;
// Every dialog of the places, for the resource table.
inline constexpr const DialogDefinition* placesDialogs[] = {&recentLocationsDialog};

plat::BOOL recentLocationsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
