// Device contexts, palettes and pixels on a window's surface.
#include <algorithm>
#include <array>

#include "platform/core/state.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace plat {

namespace {

// The twenty fixed colours of the hardware palette: entries 0 to 9 and 246 to 255.
constexpr std::array<COLORREF, 20> systemColours = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// Colour of a hardware palette entry that no logical palette has taken.
COLORREF hardwareColour(int index) {
    if (index < 10) return systemColours[static_cast<std::size_t>(std::max(index, 0))];
    if (index >= 246) return systemColours[static_cast<std::size_t>(std::min(index, 255) - 236)];
    return RGB(0, 0, 0);
}

core::DeviceContext* dcOf(HDC hdc) { return core::state().gdi.dcs.find(handleValue(hdc)); }

}  // namespace

namespace core {

std::uint32_t resolveColour(const DeviceContext& dc, COLORREF colour) {
    if ((colour >> 24) == 0x01) {
        Palette* p = state().gdi.palettes.find(handleValue(dc.palette));
        if (!p || p->entries.empty()) return toSurfacePixel(hardwareColour(0));
        std::size_t i = colour & 0xFFFF;
        if (i >= p->entries.size()) i = 0;
        const PALETTEENTRY& e = p->entries[i];
        if (e.peFlags & PC_EXPLICIT) return toSurfacePixel(hardwareColour(e.peRed | (e.peGreen << 8)));
        return toSurfacePixel(RGB(e.peRed, e.peGreen, e.peBlue));
    }
    return toSurfacePixel(colour & 0xFFFFFF);
}

}  // namespace core

HDC GetDC(HWND hwnd) {
    core::State& s = core::state();
    if (!s.window(hwnd)) return HDC{};
    return HDC{s.gdi.dcs.add(core::DeviceContext{hwnd, HPALETTE{}, POINT{0, 0}})};
}

int ReleaseDC(HWND, HDC hdc) { return core::state().gdi.dcs.remove(handleValue(hdc)) ? 1 : 0; }

int GetDeviceCaps(HDC, int index) {
    const headless::DisplayModel& d = core::state().gdi.display;
    switch (index) {
        case SIZEPALETTE: return d.sizePalette;
        case NUMCOLORS: return d.numColors;
        case RASTERCAPS: return d.rcPalette ? RC_PALETTE : 0;
        default: return 0;
    }
}

HPALETTE CreatePalette(const LOGPALETTE* logPalette) {
    if (!logPalette || logPalette->palNumEntries == 0) return HPALETTE{};
    core::Palette p;
    p.entries.assign(logPalette->palPalEntry, logPalette->palPalEntry + logPalette->palNumEntries);
    return HPALETTE{core::state().gdi.palettes.add(std::move(p))};
}

HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc || !core::state().gdi.palettes.find(handleValue(palette))) return HPALETTE{};
    HPALETTE old = dc->palette;
    dc->palette = palette;
    return old;
}

UINT RealizePalette(HDC hdc) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc) return 0;
    core::Palette* p = core::state().gdi.palettes.find(handleValue(dc->palette));
    return p ? static_cast<UINT>(p->entries.size()) : 0;
}

BOOL DeleteObject(HPALETTE palette) {
    core::State& s = core::state();
    if (!s.gdi.palettes.remove(handleValue(palette))) return FALSE;
    s.gdi.dcs.forEach([&](std::uint16_t, core::DeviceContext& dc) {
        if (dc.palette == palette) dc.palette = HPALETTE{};
    });
    return TRUE;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc) return static_cast<COLORREF>(-1);
    core::Window* w = core::state().window(dc->window);
    if (!w) return static_cast<COLORREF>(-1);
    x -= dc->origin.x;
    y -= dc->origin.y;
    core::Surface& s = w->surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return static_cast<COLORREF>(-1);
    std::uint32_t pixel = core::resolveColour(*dc, colour);
    s.pixels[static_cast<std::size_t>(y) * s.width + x] = pixel;
    core::state().backend->surfaceChanged(dc->window, RECT{x, y, x + 1, y + 1});
    return core::toSurfacePixel(pixel);  // the swap is its own inverse
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    core::DeviceContext* dc = dcOf(hdc);
    if (!dc) return static_cast<COLORREF>(-1);
    core::Window* w = core::state().window(dc->window);
    if (!w) return static_cast<COLORREF>(-1);
    x -= dc->origin.x;
    y -= dc->origin.y;
    const core::Surface& s = w->surface;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return static_cast<COLORREF>(-1);
    return core::toSurfacePixel(s.pixels[static_cast<std::size_t>(y) * s.width + x]);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    core::Window* w = core::state().window(hwnd);
    *paint = PAINTSTRUCT{};
    if (!w) return HDC{};
    paint->rcPaint = w->hasUpdate ? w->update : RECT{};
    paint->fErase = w->eraseOnPaint ? TRUE : FALSE;
    if (w->hasUpdate && w->eraseOnPaint) {
        RECT r{std::max(w->update.left, 0), std::max(w->update.top, 0),
               std::min(w->update.right, w->surface.width), std::min(w->update.bottom, w->surface.height)};
        for (int y = r.top; y < r.bottom; ++y)
            std::fill_n(w->surface.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w->surface.width + r.left,
                        std::max(r.right - r.left, 0), w->background);
        core::state().backend->surfaceChanged(hwnd, r);
    }
    w->hasUpdate = false;
    w->eraseOnPaint = false;
    paint->hdc = GetDC(hwnd);
    return paint->hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* paint) { ReleaseDC(hwnd, paint->hdc); }

}  // namespace plat
