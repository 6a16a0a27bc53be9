// The dialog procedures of the Help menu's Disclaimer, Terms of use, Author
// and About dialogs. Only OK closes them.
#pragma once

#include "platform/types.h"

namespace spiralux {

plat::BOOL disclaimerDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
plat::BOOL termsDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
plat::BOOL authorDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// The About box: the icon, the tagline and the version.
plat::BOOL aboutDialogProc(plat::HWND dialog, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

}  // namespace spiralux
