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

namespace plat {

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC hdc, int mode);
// Logical point (x, y) is drawn at surface point (0, 0).
POINT SetWindowOrg(HDC hdc, int x, int y);

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// For a palette: writes its entry count as a 16-bit number; returns the bytes written.
int GetObject(HPALETTE palette, int size, void* buffer);

HBRUSH CreateSolidBrush(COLORREF colour);
constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
HBRUSH GetStockBrush(int which);
HPEN GetStockPen(int which);
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HPEN SelectObject(HDC hdc, HPEN pen);
BOOL DeleteObject(HBRUSH brush);
BOOL DeleteObject(HPEN pen);

// Filled with the selected brush and outlined with the selected pen; right
// and bottom are exclusive (the null pen leaves the outline out).
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
// A negative width or height extends the rectangle to the left or up from (x, y).
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
// Copies scan lines of an 8-bit bottom-up DIB (header followed by its colour
// table: RGB quads, or 16-bit indices into the selected palette with
// DIB_PAL_COLORS) to the surface. Reads no more of bits than the header's
// stride x (startScan + scanLines) allows. Returns the lines drawn.
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT scanLines, const void* bits, const void* bitmapInfo, UINT colourUse);

}  // namespace plat
