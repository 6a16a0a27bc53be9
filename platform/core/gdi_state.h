// Device contexts and drawing objects of the model, and the display it shows on.
#pragma once

#include <vector>

#include "platform/core/handle_table.h"
#include "platform/gdi.h"
#include "platform/headless.h"
#include "platform/types.h"

namespace plat::core {

struct DeviceContext {
    HWND window{};
    HPALETTE palette{};
    POINT origin{};
};

struct Palette {
    std::vector<PALETTEENTRY> entries;
};

struct GdiSystem {
    headless::DisplayModel display = headless::trueColourDisplay;
    HandleTable<DeviceContext> dcs;
    HandleTable<Palette> palettes;
};

}  // namespace plat::core
