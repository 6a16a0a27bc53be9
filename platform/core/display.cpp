// The display model: which colours the display can show, its hardware
// palette on a palette display, and how a drawn colour becomes a pixel.
//
// - True colour (no RC_PALETTE, NUMCOLORS negative or above 16): colours are
//   shown as they are.
// - Palette display (RC_PALETTE): 256 hardware entries, the twenty static
//   colours at 0 to 9 and 246 to 255. Realising a logical palette gives its
//   entries, in order, the free entries 10 to 245; explicit entries refer to
//   hardware entries. A plain colour, or an entry of a palette that is not
//   the one realised last, is shown as the nearest hardware colour.
// - 16- and 2-colour displays (no RC_PALETTE, NUMCOLORS 3 to 16, or 1 and 2):
//   every colour is shown as the nearest of the display's fixed colours.
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "platform/core/state.h"

namespace plat::core {

namespace {

// The static colours: hardware entries 0 to 9, then 246 to 255.
constexpr std::array<COLORREF, 20> staticColours = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

constexpr std::array<COLORREF, 16> sixteenColours = {
    RGB(0, 0, 0),     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128), RGB(128, 0, 128),
    RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255),   RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

constexpr std::array<COLORREF, 2> twoColours = {RGB(0, 0, 0), RGB(255, 255, 255)};

constexpr int firstFreeEntry = 10;
constexpr int endOfFreeEntries = 246;

enum class DisplayKind { TrueColour, Palette, Fixed };

DisplayKind kindOf(const DisplayModel& d) {
    if (d.rcPalette) return DisplayKind::Palette;
    if (d.numColors >= 1 && d.numColors <= 16) return DisplayKind::Fixed;
    return DisplayKind::TrueColour;
}

std::span<const COLORREF> fixedColours(const DisplayModel& d) {
    if (d.numColors <= 2) return twoColours;
    return sixteenColours;
}

bool sameModel(const DisplayModel& a, const DisplayModel& b) {
    return a.sizePalette == b.sizePalette && a.numColors == b.numColors && a.rcPalette == b.rcPalette;
}

int distance(COLORREF a, COLORREF b) {
    const int r = GetRValue(a) - GetRValue(b);
    const int g = GetGValue(a) - GetGValue(b);
    const int bl = GetBValue(a) - GetBValue(b);
    return r * r + g * g + bl * bl;
}

// The first of the closest colours.
COLORREF nearest(std::span<const COLORREF> colours, COLORREF rgb) {
    COLORREF best = colours.front();
    int bestDistance = std::numeric_limits<int>::max();
    for (COLORREF c : colours) {
        const int d = distance(c, rgb);
        if (d < bestDistance) {
            best = c;
            bestDistance = d;
            if (d == 0) break;
        }
    }
    return best;
}

// A display colour by its hardware index, for explicit palette entries.
// Indices that name no colour of the display give its colour 0.
COLORREF hardwareColour(unsigned index) {
    const DisplayModel& d = state().gdi.display;
    switch (kindOf(d)) {
        case DisplayKind::Palette:
            return hardwarePalette().colours[index < 256 ? index : 0];
        case DisplayKind::Fixed: {
            std::span<const COLORREF> colours = fixedColours(d);
            return colours[index < colours.size() ? index : 0];
        }
        case DisplayKind::TrueColour:
            break;
    }
    if (index < 10) return staticColours[index];
    if (index >= 246 && index < 256) return staticColours[index - 236];
    return staticColours[0];
}

}  // namespace

GdiSystem::GdiSystem() {
    // The default palette holds the static colours; the stock objects are never deleted.
    Palette defaults;
    defaults.stock = true;
    for (COLORREF c : staticColours)
        defaults.entries.push_back(PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0});
    defaultPalette = HPALETTE{palettes.add(std::move(defaults))};
    whiteBrush = HBRUSH{brushes.add(Brush{RGB(255, 255, 255), false, true})};
    blackBrush = HBRUSH{brushes.add(Brush{RGB(0, 0, 0), false, true})};
    nullBrush = HBRUSH{brushes.add(Brush{0, true, true})};
    windowBrush = HBRUSH{brushes.add(Brush{RGB(255, 255, 255), false, true})};
    whitePen = HPEN{pens.add(Pen{RGB(255, 255, 255), false, true})};
    blackPen = HPEN{pens.add(Pen{RGB(0, 0, 0), false, true})};
    nullPen = HPEN{pens.add(Pen{0, true, true})};
}

HardwarePalette& hardwarePalette() {
    GdiSystem& g = state().gdi;
    HardwarePalette& hw = g.hardware;
    if (!hw.made || !sameModel(hw.madeFor, g.display)) {
        hw = HardwarePalette{};
        hw.madeFor = g.display;
        hw.made = true;
        for (int i = 0; i < 10; ++i) {
            hw.colours[static_cast<std::size_t>(i)] = staticColours[static_cast<std::size_t>(i)];
            hw.colours[static_cast<std::size_t>(246 + i)] = staticColours[static_cast<std::size_t>(10 + i)];
        }
    }
    return hw;
}

bool isPaletteDisplay() { return kindOf(state().gdi.display) == DisplayKind::Palette; }

COLORREF displayColour(COLORREF rgb) {
    rgb &= 0xFFFFFF;
    const DisplayModel& d = state().gdi.display;
    switch (kindOf(d)) {
        case DisplayKind::Palette:
            return nearest(hardwarePalette().colours, rgb);
        case DisplayKind::Fixed:
            return nearest(fixedColours(d), rgb);
        case DisplayKind::TrueColour:
            break;
    }
    return rgb;
}

COLORREF paletteEntryColour(HPALETTE palette, const Palette& p, std::size_t index) {
    if (p.entries.empty()) return displayColour(0);
    if (index >= p.entries.size()) index = 0;
    const PALETTEENTRY& e = p.entries[index];
    if (e.peFlags & PC_EXPLICIT) return hardwareColour(static_cast<unsigned>(e.peRed | (e.peGreen << 8)));
    const COLORREF rgb = RGB(e.peRed, e.peGreen, e.peBlue);
    if (isPaletteDisplay()) {
        HardwarePalette& hw = hardwarePalette();
        if (hw.owner == palette && index < hw.slots.size() && hw.slots[index] >= 0)
            return hw.colours[static_cast<std::size_t>(hw.slots[index])];
    }
    return displayColour(rgb);
}

COLORREF shownColour(HPALETTE palette, COLORREF colour) {
    if ((colour >> 24) != 0x01) return displayColour(colour);
    GdiSystem& g = state().gdi;
    if (isNull(palette) || !g.palettes.find(handleValue(palette))) palette = g.defaultPalette;
    const Palette* p = g.palettes.find(handleValue(palette));
    if (!p) return displayColour(0);
    return paletteEntryColour(palette, *p, colour & 0xFFFF);
}

std::uint32_t resolveColour(const DeviceContext& dc, COLORREF colour) {
    return toSurfacePixel(shownColour(dc.palette, colour));
}

UINT realise(HPALETTE palette, const Palette& p) {
    if (!isPaletteDisplay() || p.stock) return 0;
    HardwarePalette& hw = hardwarePalette();
    hw.owner = palette;
    hw.slots.assign(p.entries.size(), -1);
    int next = firstFreeEntry;
    UINT placed = 0;
    for (std::size_t i = 0; i < p.entries.size() && next < endOfFreeEntries; ++i) {
        const PALETTEENTRY& e = p.entries[i];
        if (e.peFlags & PC_EXPLICIT) continue;
        hw.colours[static_cast<std::size_t>(next)] = RGB(e.peRed, e.peGreen, e.peBlue);
        hw.slots[i] = next++;
        ++placed;
    }
    return placed;
}

void forgetPalette(HPALETTE palette) {
    HardwarePalette& hw = state().gdi.hardware;
    if (hw.owner == palette) {
        hw.owner = HPALETTE{};
        hw.slots.clear();
    }
}

std::optional<COLORREF> brushColour(HBRUSH brush) {
    const Brush* b = state().gdi.brushes.find(handleValue(brush));
    if (!b || b->null) return std::nullopt;
    return shownColour(HPALETTE{}, b->colour);
}

}  // namespace plat::core
