// The clipboard: a device-independent bitmap (CF_DIB, a global block holding
// header, colour table and bits), a palette (CF_PALETTE) and text (CF_TEXT,
// a global block holding the text and an ending 0). The clipboard
// owns what is handed to it. Data from other programs is checked before use.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;

BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
BOOL CloseClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// CF_DIB or CF_TEXT with a global block; the clipboard takes the block.
BOOL SetClipboardData(UINT format, HGLOBAL block);
// CF_PALETTE with a palette; the clipboard takes the palette.
BOOL SetClipboardData(UINT format, HPALETTE palette);
// The clipboard's CF_DIB or CF_TEXT block (still the clipboard's), or none.
HGLOBAL GetClipboardData(UINT format);
// The clipboard's CF_PALETTE palette (still the clipboard's), or none.
HPALETTE GetClipboardPalette();

}  // namespace plat
