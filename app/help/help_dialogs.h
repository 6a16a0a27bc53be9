// The dialog procedures of the Help menu's Disclaimer, Terms of use, Author
// and About dialogs. Only OK closes them.
#pragma once

#include "app/core/dialog_kit.h"
#include "platform/types.h"

namespace spiralux {

namespace controls {

// DISCLAIMER, TERMS, AUTHOR, ABOUT
namespace help {
constexpr int disclaimerText = 2690;
constexpr int termsText = 2691;
constexpr int authorText = 2692;
constexpr int authorLine = 2581;
constexpr int version = 2579;
constexpr int unnumbered = -1;  // statics the program never addresses
}  // namespace help

}  // namespace controls

// The dialogs, each with its template and procedure.
extern const DialogDefinition disclaimerDialog;
extern const DialogDefinition termsDialog;
extern const DialogDefinition authorDialog;
extern const DialogDefinition aboutDialog;
// Every dialog of the Help menu, for the resource table.
inline constexpr const DialogDefinition* helpDialogs[] = {&disclaimerDialog, &termsDialog, &authorDialog, &aboutDialog};

plat::BOOL disclaimerDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
plat::BOOL termsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
plat::BOOL authorDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// The About box: the icon, the tagline and the version.
plat::BOOL aboutDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
