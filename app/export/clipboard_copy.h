// Copy (command 517): the picture as CF_DIB and its palette as CF_PALETTE.
#pragma once

#include "platform/types.h"

namespace spiralux {

// A new zero-filled block holding the header block followed by the bits, or none.
plat::HGLOBAL copyPictureBlock(plat::HGLOBAL header, plat::HGLOBAL bits);
// Puts the picture (colour table in RGB form) and a copy of the palette on the
// clipboard. Without a picture, or without memory for the copy, the clipboard
// keeps what it had.
void copyCommand(plat::HWND window);

}  // namespace spiralux
