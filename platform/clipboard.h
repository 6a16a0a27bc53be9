// The clipboard: a device-independent bitmap (CF_DIB, a global block holding
// header, colour table and bits) and a palette (CF_PALETTE). The clipboard
// owns what is handed to it. Data from other programs is checked before use.
#pragma once

#include "platform/types.h"

namespace plat {

constexpr UINT CF_DIB = 8;
constexpr UINT CF_PALETTE = 9;

BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
BOOL CloseClipboard();
BOOL IsClipboardFormatAvailable(UINT format);
// CF_DIB with a global block; the clipboard takes the block.
BOOL SetClipboardData(UINT format, HGLOBAL block);
// CF_PALETTE with a palette; the clipboard takes the palette.
BOOL SetClipboardData(UINT format, HPALETTE palette);
// The clipboard's CF_DIB block (still the clipboard's), or none.
HGLOBAL GetClipboardData(UINT format);
// The clipboard's CF_PALETTE palette (still the clipboard's), or none.
HPALETTE GetClipboardPalette();

}  // namespace plat
