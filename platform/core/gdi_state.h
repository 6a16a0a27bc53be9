// Device contexts and drawing objects of the model, and the display it shows on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/display_model.h"
#include "platform/gdi.h"
#include "platform/types.h"

namespace plat::core {

struct DeviceContext {
    HWND window{};
    HPALETTE palette{};  // none: the default palette
    POINT origin{};      // logical point drawn at surface (0, 0)
    int bkMode = OPAQUE;
    HBRUSH brush{};  // none: the white stock brush
    HPEN pen{};      // none: the black stock pen
};

struct Palette {
    std::vector<PALETTEENTRY> entries;
    bool stock = false;           // the default palette: never deleted
    bool clipboardOwned = false;  // handed to the clipboard: only the clipboard deletes it
};

// A solid brush or a pen; `colour` may be a PALETTEINDEX colour, resolved
// each time it is drawn with.
struct Brush {
    COLORREF colour = 0;
    bool null = false;
    bool stock = false;
};
using Pen = Brush;

// The hardware palette of a palette display: 256 entries, the twenty static
// colours at 0 to 9 and 246 to 255, the rest free for the realised palette.
struct HardwarePalette {
    DisplayModel madeFor{};
    bool made = false;
    std::array<COLORREF, 256> colours{};
    HPALETTE owner{};        // the logical palette realised into the free entries last
    std::vector<int> slots;  // owner's entry -> hardware entry, -1 when it got none
};

struct GdiSystem {
    GdiSystem();

    DisplayModel display = trueColourDisplay;
    HardwarePalette hardware;
    HandleTable<DeviceContext> dcs;
    HandleTable<Palette> palettes;
    HandleTable<Brush> brushes;
    HandleTable<Pen> pens;

    HPALETTE defaultPalette{};
    HBRUSH whiteBrush{}, blackBrush{}, nullBrush{}, windowBrush{};
    HPEN whitePen{}, blackPen{}, nullPen{};
};

// What a brush paints with no palette selected (the default palette: a
// PALETTEINDEX colour beyond its twenty entries gives its entry 0), as the
// display shows it; none for the null brush or no brush. The window's
// background erase uses it for the class brush.
std::optional<COLORREF> brushColour(HBRUSH brush);

// ---- The display model (display.cpp) ----------------------------------

// The hardware palette, made afresh when the display model changed.
HardwarePalette& hardwarePalette();
bool isPaletteDisplay();
// The colour the display shows for a plain RGB colour.
COLORREF displayColour(COLORREF rgb);
// The colour shown for a palette's entry (explicit entries refer to the
// display's own colours by the index in their red and green bytes).
COLORREF paletteEntryColour(HPALETTE palette, const Palette& p, std::size_t index);
// The colour shown when `colour` is drawn with the palette selected (none:
// the default palette): PALETTEINDEX through the palette, plain colours as
// the display can show them.
COLORREF shownColour(HPALETTE palette, COLORREF colour);
// Puts the palette's entries into the hardware palette; returns how many took an entry.
UINT realise(HPALETTE palette, const Palette& p);
// A palette is going away: the display forgets it.
void forgetPalette(HPALETTE palette);

// Deletes a palette whoever owns it (the clipboard's own deletion); contexts
// that had it selected go back to the default palette.
void destroyPalette(HPALETTE palette);

}  // namespace plat::core
