// Device contexts, drawing objects and drawing on a window's surface.
// Everything is clipped to the surface, in logical coordinates (the point
// SetWindowOrg names is surface point (0, 0)); rectangles are half-open:
// right and bottom are not drawn.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "platform/core/state.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace plat {

namespace {

// Shorthand for the one GdiSystem in the shared state. Handles are looked up in its tables on use,
// so a stale or foreign handle shows up as a null record rather than a bad pointer.
core::GdiSystem& gdi() { return core::state().gdi; }

core::DeviceContext* dcOf(HDC hdc) { return gdi().dcs.find(handleValue(hdc)); }

// Looks the window up again on each drawing call, since a context stores only the handle. The
// drawing functions treat a null result as failure.
core::Window* windowOf(const core::DeviceContext& dc) { return core::state().window(dc.window); }

// Falls back to the white brush when the context's handle finds nothing. Callers dereference the
// result without a check, which relies on the stock brushes staying in the table; DeleteObject
// refuses to remove them.
const core::Brush* selectedBrush(const core::DeviceContext& dc) {
    const core::Brush* b = gdi().brushes.find(handleValue(dc.brush));
    return b ? b : gdi().brushes.find(handleValue(gdi().whiteBrush));
}

const core::Pen* selectedPen(const core::DeviceContext& dc) {
    const core::Pen* p = gdi().pens.find(handleValue(dc.pen));
    return p ? p : gdi().pens.find(handleValue(gdi().blackPen));
}

// The part of the logical rectangle [left, right) x [top, bottom) that lies
// on the surface, in surface coordinates.
RECT clipped(const core::DeviceContext& dc, const core::Surface& s, long long left, long long top, long long right,
             long long bottom) {
    // A surface without pixels gives the empty rectangle, so callers that test isEmpty never touch
    // its storage.
    if (!s.holdsPixels()) return RECT{0, 0, 0, 0};
    // The arithmetic is in long long so that subtracting the origin or adding an extent near the
    // int limits can't overflow. With origin x 10 and a surface 100 wide, logical 5 to 50 becomes
    // -5 to 40 and is cut to 0 to 40. The narrowing casts below are sound because the values then
    // lie within the surface.
    left = std::max(left - dc.origin.x, 0LL);
    top = std::max(top - dc.origin.y, 0LL);
    right = std::min(right - dc.origin.x, static_cast<long long>(s.width));
    bottom = std::min(bottom - dc.origin.y, static_cast<long long>(s.height));
    if (left >= right || top >= bottom) return RECT{0, 0, 0, 0};
    return RECT{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
}

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Does no range check: y must come from a clipped rectangle. Both factors are widened before the
// multiplication so that it isn't done in int.
std::uint32_t* pixelRow(core::Surface& s, int y) {
    return s.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
}

// Fills a surface rectangle with one pixel value and tells the backend.
void fillSurface(HWND hwnd, core::Surface& s, const RECT& r, std::uint32_t pixel) {
    // An empty rectangle neither writes nor notifies, so callers may pass the result of clipped
    // straight in. A non-empty one must already lie within the surface, because the loop checks no
    // bounds.
    if (isEmpty(r)) return;
    for (int y = r.top; y < r.bottom; ++y) std::fill(pixelRow(s, y) + r.left, pixelRow(s, y) + r.right, pixel);
    core::state().backend->surfaceChanged(hwnd, r);
}

// Fills a logical rectangle with a brush as the context resolves its colour.
void fillWithBrush(const core::DeviceContext& dc, core::Window& w, const core::Brush& brush, long long left,
                   long long top, long long right, long long bottom) {
    // A null brush leaves the pixels alone and the backend untold. This is how an unfilled
    // Rectangle keeps what was beneath it.
    if (brush.null) return;
    fillSurface(dc.window, w.surface, clipped(dc, w.surface, left, top, right, bottom),
                core::resolveColour(dc, brush.colour));
}

// The columns (or rows) a signed extent covers from a point: [x, x + n) for
// n >= 0, [x + n, x) for n < 0.
void extent(int from, int size, long long& low, long long& high) {
    // For example, x = 10 with a size of 4 covers 10 to 14, and with a size of -4 covers 6 to 10.
    // Widening before the addition keeps large extents from overflowing.
    low = size >= 0 ? from : static_cast<long long>(from) + size;
    high = size >= 0 ? static_cast<long long>(from) + size : from;
}

}  // namespace

namespace core {

// Removes the palette whatever its flags, so checks for stock or clipboard ownership belong to the
// caller, as in DeleteObject. Returns early for an unknown handle, which makes a second call
// harmless.
void destroyPalette(HPALETTE palette) {
    GdiSystem& g = gdi();
    if (!g.palettes.remove(handleValue(palette))) return;
    // Contexts that had it selected go back to the null handle, which SelectPalette,
    // RealizePalette and shownColour read as the default palette.
    g.dcs.forEach([&](std::uint16_t, DeviceContext& dc) {
        if (dc.palette == palette) dc.palette = HPALETTE{};
    });
    // The hardware palette knows its owner by handle alone, so the handle must not stay there
    // after the palette is gone. The hardware colours themselves remain as they were.
    forgetPalette(palette);
}

}  // namespace core

// ---- Device contexts ----------------------------------------------------

HDC GetDC(HWND hwnd) {
    // Each successful call adds a separate context, even for the same window, so origin, brush,
    // pen and palette aren't shared between two of them. Each stays in the table until ReleaseDC
    // removes it.
    if (!core::state().window(hwnd)) return HDC{};
    core::DeviceContext dc;
    dc.window = hwnd;
    return HDC{gdi().dcs.add(dc)};
}

// The window argument is ignored; the context handle alone decides. Releasing the same context
// twice gives 0 the second time, as long as the handle hasn't been given out again.
int ReleaseDC(HWND, HDC hdc) { return gdi().dcs.remove(handleValue(hdc)) ? 1 : 0; }

int GetDeviceCaps(HDC hdc, int index) {
    if (!dcOf(hdc)) return 0;
    const DisplayModel& d = gdi().display;
    switch (index) {
        case SIZEPALETTE:
            return d.sizePalette;
        case NUMCOLORS:
            return d.numColors;
        case RASTERCAPS:
            return d.rcPalette ? RC_PALETTE : 0;
        default:
            return 0;
    }
}

// Only later drawing is affected, because clipped and SetDIBitsToDevice subtract the origin at the
// time of the call. Pixels already on the surface don't move.
POINT SetWindowOrg(HDC hdc, int x, int y) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc) return POINT{0, 0};
    const POINT old = dc->origin;
    dc->origin = POINT{x, y};
    return old;
}

int SetBkMode(HDC hdc, int mode) {
    core::DeviceContext* dc = dcOf(hdc);
    // An unknown mode changes nothing and returns 0, the same answer as for a bad context.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int old = dc->bkMode;
    dc->bkMode = mode;
    return old;
}

// ---- Palettes -----------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
    if (!logPalette || logPalette->palVersion != 0x300) return HPALETTE{};
    const WORD count = logPalette->palNumEntries;
    if (count == 0 || count > 256) return HPALETTE{};
    core::Palette p;
    p.entries.resize(count);
    // The entries are copied as raw bytes from where palPalEntry begins, so the caller must supply
    // palNumEntries of them behind the header. The count was limited to 1 to 256 above.
    std::memcpy(p.entries.data(), reinterpret_cast<const unsigned char*>(logPalette) + offsetof(LOGPALETTE, palPalEntry),
                count * sizeof(PALETTEENTRY));
    return HPALETTE{gdi().palettes.add(std::move(p))};
}

// Only records the choice; the hardware palette changes in RealizePalette. Until then a palette
// display shows this palette's plain entries as the nearest hardware colours. The last argument
// has no effect.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc || !gdi().palettes.find(handleValue(palette))) return HPALETTE{};
    // A context with nothing selected reports the default palette, so the caller gets a valid
    // handle it can select again later. SelectObject does the same with the white brush and the
    // black pen.
    const HPALETTE old = isNull(dc->palette) ? gdi().defaultPalette : dc->palette;
    dc->palette = palette;
    return old;
}

UINT RealizePalette(HDC hdc) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    const HPALETTE palette = isNull(dc->palette) ? gdi().defaultPalette : dc->palette;
    const core::Palette* p = gdi().palettes.find(handleValue(palette));
    // The result is the number of entries placed in the hardware palette. It is 0 for the default
    // palette, which is stock, and on displays without a hardware palette.
    return p ? core::realise(palette, *p) : 0;
}

BOOL DeleteObject(HPALETTE palette) {
    const core::Palette* p = gdi().palettes.find(handleValue(palette));
    // A palette marked clipboardOwned can't be deleted through this call; destroyPalette, which
    // skips this check, can still remove it.
    if (!p || p->stock || p->clipboardOwned) return FALSE;
    core::destroyPalette(palette);
    return TRUE;
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
    const core::Palette* p = gdi().palettes.find(handleValue(palette));
    if (!p) return 0;
    // Without a buffer the call reports the palette's size, and start and count are ignored.
    if (!entries) return static_cast<UINT>(p->entries.size());
    if (start >= p->entries.size()) return 0;
    // The start check above keeps this unsigned subtraction from wrapping. With 16 entries, start
    // 10 and count 20, 6 entries are copied.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size() - start));
    std::copy_n(p->entries.begin() + start, n, entries);
    return n;
}

// Changes the logical palette only. If it is the one realised last, an entry holding a hardware
// slot goes on being shown in the slot's old colour until RealizePalette runs again.
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
    core::Palette* p = gdi().palettes.find(handleValue(palette));
    if (!p || p->stock || !entries || start >= p->entries.size()) return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(p->entries.size() - start));
    std::copy_n(entries, n, p->entries.begin() + start);
    return n;
}

int GetObject(HPALETTE palette, int size, void* buffer) {
    const core::Palette* p = gdi().palettes.find(handleValue(palette));
    if (!p) return 0;
    // A palette's object data is just its entry count in one WORD. A null buffer asks for the size
    // needed, and a buffer smaller than that gets nothing.
    if (!buffer) return static_cast<int>(sizeof(WORD));
    if (size < static_cast<int>(sizeof(WORD))) return 0;
    const WORD count = static_cast<WORD>(p->entries.size());
    std::memcpy(buffer, &count, sizeof count);
    return static_cast<int>(sizeof count);
}

// ---- Brushes and pens ---------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF colour) { return HBRUSH{gdi().brushes.add(core::Brush{colour, false, false})}; }

HBRUSH GetStockBrush(int which) {
    switch (which) {
        case WHITE_BRUSH:
            return gdi().whiteBrush;
        case BLACK_BRUSH:
            return gdi().blackBrush;
        case NULL_BRUSH:
            return gdi().nullBrush;
        default:
            return HBRUSH{};
    }
}

HPEN GetStockPen(int which) {
    switch (which) {
        case WHITE_PEN:
            return gdi().whitePen;
        case BLACK_PEN:
            return gdi().blackPen;
        case NULL_PEN:
            return gdi().nullPen;
        default:
            return HPEN{};
    }
}

// The window brush is a stock object of its own, so DeleteObject refuses it.
HBRUSH GetSysColorBrush(int index) { return index == COLOR_WINDOW ? gdi().windowBrush : HBRUSH{}; }

HBRUSH SelectObject(HDC hdc, HBRUSH brush) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc || !gdi().brushes.find(handleValue(brush))) return HBRUSH{};
    const HBRUSH old = isNull(dc->brush) ? gdi().whiteBrush : dc->brush;
    dc->brush = brush;
    return old;
}

HPEN SelectObject(HDC hdc, HPEN pen) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc || !gdi().pens.find(handleValue(pen))) return HPEN{};
    const HPEN old = isNull(dc->pen) ? gdi().blackPen : dc->pen;
    dc->pen = pen;
    return old;
}

BOOL DeleteObject(HBRUSH brush) {
    const core::Brush* b = gdi().brushes.find(handleValue(brush));
    if (!b || b->stock) return FALSE;
    gdi().brushes.remove(handleValue(brush));
    // Contexts still holding the deleted brush are reset to the null handle, so they draw with the
    // white brush from then on. Pens are handled likewise, with black as the fallback.
    gdi().dcs.forEach([&](std::uint16_t, core::DeviceContext& dc) {
        if (dc.brush == brush) dc.brush = HBRUSH{};
    });
    return TRUE;
}

BOOL DeleteObject(HPEN pen) {
    const core::Pen* p = gdi().pens.find(handleValue(pen));
    if (!p || p->stock) return FALSE;
    gdi().pens.remove(handleValue(pen));
    gdi().dcs.forEach([&](std::uint16_t, core::DeviceContext& dc) {
        if (dc.pen == pen) dc.pen = HPEN{};
    });
    return TRUE;
}

// ---- Drawing ------------------------------------------------------------

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    core::DeviceContext* dc = dcOf(hdc);
    core::Window* w = dc ? windowOf(*dc) : nullptr;
    if (!w) return CLR_INVALID;
    // The point is clipped as a one-pixel rectangle, which applies the origin and the surface
    // bounds in one step. An empty result means it lies outside.
    const RECT r = clipped(*dc, w->surface, x, y, static_cast<long long>(x) + 1, static_cast<long long>(y) + 1);
    if (isEmpty(r)) return CLR_INVALID;
    const std::uint32_t pixel = core::resolveColour(*dc, colour);
    pixelRow(w->surface, r.top)[r.left] = pixel;
    core::state().backend->surfaceChanged(dc->window, r);
    return core::toSurfacePixel(pixel);  // the swap is its own inverse
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    core::DeviceContext* dc = dcOf(hdc);
    core::Window* w = dc ? windowOf(*dc) : nullptr;
    if (!w) return CLR_INVALID;
    const RECT r = clipped(*dc, w->surface, x, y, static_cast<long long>(x) + 1, static_cast<long long>(y) + 1);
    if (isEmpty(r)) return CLR_INVALID;
    return core::toSurfacePixel(pixelRow(w->surface, r.top)[r.left]);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    core::DeviceContext* dc = dcOf(hdc);
    core::Window* w = dc ? windowOf(*dc) : nullptr;
    if (!w) return FALSE;
    // Corners may come in either order. They are sorted first because the edge arithmetic below
    // needs left < right and top < bottom.
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return TRUE;
    const core::Brush& brush = *selectedBrush(*dc);
    const core::Pen& pen = *selectedPen(*dc);
    // With no outline to draw, the brush covers the whole rectangle, edge pixels included.
    if (pen.null) {
        fillWithBrush(*dc, *w, brush, left, top, right, bottom);
        return TRUE;
    }
    // A one-pixel outline on the rectangle's own edge pixels, the brush inside it.
    fillWithBrush(*dc, *w, brush, left + 1LL, top + 1LL, right - 1LL, bottom - 1LL);
    const std::uint32_t ink = core::resolveColour(*dc, pen.colour);
    core::Surface& s = w->surface;
    // For Rectangle(2, 3, 6, 8) the edges are rows 3 and 7 and columns 2 and 5, around an interior
    // of columns 3 to 4 and rows 4 to 6. Corners are written twice with the same ink. A rectangle
    // one pixel wide has an empty interior and both side edges on the same column.
    fillSurface(dc->window, s, clipped(*dc, s, left, top, right, top + 1LL), ink);
    fillSurface(dc->window, s, clipped(*dc, s, left, bottom - 1LL, right, bottom), ink);
    fillSurface(dc->window, s, clipped(*dc, s, left, top, left + 1LL, bottom), ink);
    fillSurface(dc->window, s, clipped(*dc, s, right - 1LL, top, right, bottom), ink);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    core::DeviceContext* dc = dcOf(hdc);
    core::Window* w = dc ? windowOf(*dc) : nullptr;
    const core::Brush* b = gdi().brushes.find(handleValue(brush));
    if (!w || !rect || !b) return 0;
    // Unlike Rectangle, the corners aren't sorted: a reversed or off-surface rectangle draws
    // nothing, yet the call still returns 1.
    fillWithBrush(*dc, *w, *b, rect->left, rect->top, rect->right, rect->bottom);
    return 1;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    core::DeviceContext* dc = dcOf(hdc);
    core::Window* w = dc ? windowOf(*dc) : nullptr;
    if (!w || (rop != PATCOPY && rop != DSTINVERT)) return FALSE;
    long long left, right, top, bottom;
    extent(x, width, left, right);
    extent(y, height, top, bottom);
    if (rop == PATCOPY) {
        fillWithBrush(*dc, *w, *selectedBrush(*dc), left, top, right, bottom);
        return TRUE;
    }
    core::Surface& s = w->surface;
    const RECT r = clipped(*dc, s, left, top, right, bottom);
    if (isEmpty(r)) return TRUE;
    // Inverts the stored pixels directly, without brush or palette, so a second identical call
    // restores them. The mask keeps the top byte 0.
    for (int row = r.top; row < r.bottom; ++row)
        for (std::uint32_t* p = pixelRow(s, row) + r.left; p != pixelRow(s, row) + r.right; ++p) *p = ~*p & 0xFFFFFF;
    core::state().backend->surfaceChanged(dc->window, r);
    return TRUE;
}

int SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT scanLines, const void* bits, const void* bitmapInfo, UINT colourUse) {
    core::DeviceContext* dc = dcOf(hdc);
    core::Window* w = dc ? windowOf(*dc) : nullptr;
    if (!w || !bits || !bitmapInfo || (colourUse != DIB_RGB_COLORS && colourUse != DIB_PAL_COLORS)) return 0;
    BITMAPINFOHEADER h;
    // The header is copied out because the caller's pointer carries no alignment guarantee; the
    // table indices below are copied for the same reason.
    std::memcpy(&h, bitmapInfo, sizeof h);
    // Only uncompressed 8-bit images with a positive height pass. The line arithmetic below
    // depends on that: one byte per pixel, with the bottom line first.
    if (h.biSize != sizeof h || h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1 || h.biBitCount != 8 ||
        h.biCompression != 0 || h.biClrUsed > 256)
        return 0;

    // The colour table, resolved once: RGB quads, or 16-bit indices into the
    // selected palette. Pixel values beyond it show as black.
    const unsigned char* table = static_cast<const unsigned char*>(bitmapInfo) + sizeof h;
    const std::size_t tableSize = h.biClrUsed == 0 ? 256 : h.biClrUsed;
    std::array<std::uint32_t, 256> colours;
    // All 256 values get a colour before the table is read, so any source byte is a valid index
    // even when biClrUsed is smaller.
    colours.fill(core::toSurfacePixel(core::displayColour(0)));
    for (std::size_t i = 0; i < tableSize; ++i) {
        if (colourUse == DIB_PAL_COLORS) {
            WORD index;
            std::memcpy(&index, table + 2 * i, sizeof index);
            // PALETTEINDEX marks the value as an index, which sends it through the context's
            // selected palette. The RGB branch ignores that palette.
            colours[i] = core::resolveColour(*dc, PALETTEINDEX(index));
        } else {
            const unsigned char* q = table + 4 * i;  // blue, green, red, 0
            colours[i] = core::toSurfacePixel(core::displayColour(RGB(q[2], q[1], q[0])));
        }
    }

    // The band holds scan lines startScan.. (counted from the bottom), as many
    // as scanLines says and, when the header gives an image size, as fit into it.
    const long long stride = ((static_cast<long long>(h.biWidth) * 8 + 31) / 32) * 4;
    long long bandLines = scanLines;
    // The division drops an incomplete last line, so the loop doesn't read beyond the image size
    // the header gives.
    if (h.biSizeImage != 0) bandLines = std::min(bandLines, static_cast<long long>(h.biSizeImage) / stride);
    // The lines used are those in the band, the source rectangle and the image alike. With
    // startScan 10, 20 lines, ySrc 0, height 25 and an image of 100 lines, they run from 10 up to
    // but not including 25.
    const long long firstLine = std::max({static_cast<long long>(startScan), static_cast<long long>(ySrc), 0LL});
    const long long endLine = std::min({static_cast<long long>(startScan) + bandLines,
                                        static_cast<long long>(ySrc) + height, static_cast<long long>(h.biHeight)});
    if (firstLine >= endLine) return 0;

    // Source column c lands on surface column c + shiftX; source line l on
    // surface row bottomRow - l.
    core::Surface& s = w->surface;
    const long long shiftX = static_cast<long long>(xDest) - xSrc - dc->origin.x;
    const long long bottomRow = static_cast<long long>(yDest) + height - 1 + ySrc - dc->origin.y;
    // Bounding by -shiftX keeps c + shiftX from going negative. If shiftX is -3, column 3 is the
    // first to land on the surface, at column 0.
    const long long firstColumn = std::max({static_cast<long long>(xSrc), 0LL, -shiftX});
    const long long endColumn = std::min({static_cast<long long>(xSrc) + width, static_cast<long long>(h.biWidth),
                                          static_cast<long long>(s.width) - shiftX});
    const long long lowLine = std::max(firstLine, bottomRow - (s.height - 1));
    const long long highLine = std::min(endLine, bottomRow + 1);
    if (s.holdsPixels() && firstColumn < endColumn && lowLine < highLine) {
        const unsigned char* band = static_cast<const unsigned char*>(bits);
        for (long long line = lowLine; line < highLine; ++line) {
            const unsigned char* source = band + (line - startScan) * stride;
            std::uint32_t* target = pixelRow(s, static_cast<int>(bottomRow - line));
            for (long long c = firstColumn; c < endColumn; ++c) target[c + shiftX] = colours[source[c]];
        }
        // Rows run opposite to lines, so the highest line gives the top of the changed rectangle
        // and the lowest line its bottom.
        core::state().backend->surfaceChanged(
            dc->window, RECT{static_cast<int>(firstColumn + shiftX), static_cast<int>(bottomRow - (highLine - 1)),
                             static_cast<int>(endColumn + shiftX), static_cast<int>(bottomRow - lowLine + 1)});
    }
    // Counts the lines taken from the band before clipping to the surface, so a band that falls
    // wholly outside the window still reports its lines.
    return static_cast<int>(std::min<long long>(endLine - firstLine, 0x7FFFFFFF));
}

}  // namespace plat
