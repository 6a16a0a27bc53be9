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

// The palette is made from the record's palNumEntries entries (version
// 0x300, 1 to 256 entries; none otherwise).
HPALETTE CreatePalette(const LOGPALETTE* logPalette);
// Returns the palette selected before (the default palette for a fresh context).
// Foreground and background selection are not told apart.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Returns the number of entries that took a hardware entry (0 unless on a palette display).
UINT RealizePalette(HDC hdc);
// FALSE for the default palette and for a palette the clipboard owns.
BOOL DeleteObject(HPALETTE palette);

// What the display shows for a colour: on a true-colour display the colour
// itself, PALETTEINDEX colours through the palette selected into the context
// (explicit entries through the display's static colours). On a palette
// display (RC_PALETTE) realising the selected palette gives its entries the
// free hardware entries 10 to 245 in order; explicit entries name hardware
// entries (red byte, green as high byte); other colours show as the nearest
// hardware colour. On a 16- or 2-colour display every colour shows as the
// nearest display colour. A fresh context has the default palette, the
// twenty static colours; a PALETTEINDEX beyond a palette means its entry 0.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Sets one pixel of the window's surface. Returns the colour shown, or
// CLR_INVALID outside the surface.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);

}  // namespace plat

namespace plat {

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC hdc, int mode);
// Logical point (x, y) is drawn at surface point (0, 0).
POINT SetWindowOrg(HDC hdc, int x, int y);

// Both copy at most the entries from start to the palette's end and return
// how many they copied; GetPaletteEntries without a buffer returns the size.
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
// Stock objects: a fresh context has the white brush and the black pen.
HBRUSH GetStockBrush(int which);
HPEN GetStockPen(int which);
// The brush of a system colour (a stock object); only the window colour, white.
constexpr int COLOR_WINDOW = 5;
HBRUSH GetSysColorBrush(int index);
// Both return the object selected before.
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HPEN SelectObject(HDC hdc, HPEN pen);
// FALSE for stock objects; a context that had the object selected gets the stock one back.
BOOL DeleteObject(HBRUSH brush);
BOOL DeleteObject(HPEN pen);

// Covers columns left to right - 1 and rows top to bottom - 1: the outline of
// the selected pen on its edge pixels, the selected brush inside; with the
// null pen the brush fills all of it.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Fills the rectangle (right and bottom exclusive) with the brush.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
// PATCOPY fills with the selected brush, DSTINVERT inverts every pixel
// (applying it twice restores them). The rectangle covers columns x to
// x + width - 1; a negative width covers x + width to x - 1, to the left of
// x (and the same for rows with the height).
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
// Copies scan lines of an 8-bit bottom-up DIB (a 40-byte header followed by
// its colour table: biClrUsed entries, 256 when it is 0, RGB quads or, with
// DIB_PAL_COLORS, 16-bit indices into the selected palette) to the surface.
// bits holds the band of scanLines lines from line startScan on (lines count
// from the bottom), each a row padded to 4 bytes; when biSizeImage is not 0
// no line beyond it is read either. The source rectangle has its lower-left
// corner at (xSrc, ySrc); its top line is drawn at yDest. Returns the lines of
// the band inside the source rectangle (0 on an unsupported header).
int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const void* bitmapInfo, UINT colourUse);

}  // namespace plat
