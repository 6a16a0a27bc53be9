// Device contexts, logical palettes and drawing onto a window's surface.
#pragma once

#include "platform/types.h"

namespace plat {

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

// Header of a logical palette record, followed in memory by palNumEntries entries.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};

// Device capabilities.
constexpr int RASTERCAPS = 38;
constexpr int NUMCOLORS = 24;
constexpr int SIZEPALETTE = 104;
constexpr int RC_PALETTE = 0x0100;

HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
int GetDeviceCaps(HDC hdc, int index);

// The palette is made from the record's palNumEntries entries.
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC hdc);
BOOL DeleteObject(HPALETTE palette);

// Sets one pixel of the window's surface; a PALETTEINDEX colour is resolved
// through the palette selected into the context. Returns the colour set, or
// (COLORREF)-1 outside the surface.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);

}  // namespace plat
