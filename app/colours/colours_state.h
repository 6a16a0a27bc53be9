// What the colours feature keeps for the whole run: the working palette and
// the palette made from it, and what the Colors menu's dialogs hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/types.h"

namespace spiralux {

// The Colors menu's dialogs: what lives from one opening to the next, and
// what an open dialog keeps (the copies of the palette taken at its opening,
// local memory blocks freed when it closes).
struct ColourDialogState {
    std::int16_t setNewPosition = 0;   // the key colour the Palette dialog's next colour button replaces
    plat::HWND paletteDialogWindow{};  // the open Palette dialog, set each time it paints
    plat::HLOCAL paletteCopy{};        // Palette dialog: picturePalette's entries at opening
    plat::HLOCAL intensityCopy{};      // Intensity dialog: the same
    std::uint8_t intensitiesAtOpening[3] = {};
    int intensityDivisors[3] = {1, 1, 1};  // the intensities at opening, 0 taken as 1
    std::int16_t lastPicked = 0;           // Background dialog
    bool dragging = false;
    bool picked = false;
};

// The colours and the picture's pixels as they were before one colour
// command, for Colors > Undo: the settings' colour fields, the working
// palette's bytes, the picture palette's entries and the pixels, as bytes.
struct ColourStep {
    std::vector<std::uint8_t> settings, record, palette, bits;
    // Which pixels the command left: the step applies only while they are shown.
    std::size_t bitsAfter = 0;
    bool sameColoursAs(const ColourStep& o) const {
        return settings == o.settings && record == o.record && palette == o.palette && bits == o.bits;
    }
};

struct ColoursState {
    // The frame buffer's colour table no longer matches the palette.
    std::int16_t colourTableStale = 0;
    // The logical palette record (LOGPALETTE layout) in local memory, and the palette made from it.
    plat::HLOCAL workingPalette{};
    plat::HPALETTE picturePalette{};
    ColourDialogState dialogs;
    // Colors > Undo, the last step at the back; at most maxColourSteps.
    std::deque<ColourStep> undoSteps;
};

constexpr std::size_t maxColourSteps = 8;

}  // namespace spiralux
