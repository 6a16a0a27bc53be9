/*
 * Carries out the commands of the Colors menu. Except for undo, coloursCommand takes a snapshot,
 * runs the command to its end and hands the snapshot to the undo stack, which keeps it only if
 * something changed. The commands replace the picture palette in the shared program state, bring
 * the settings into line, ask for a repaint and mark the frame buffer's colour table stale. The
 * dialogs do their own work on that state and report back only a result.
 */
#include "app/colours/colours_menu.h"

#include <algorithm>
#include <utility>

#include "app/colours/colour_dialogs.h"
#include "app/colours/colour_undo.h"
#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/places/places_commands.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/memory.h"
#include "platform/window.h"

namespace spiralux {

namespace {
void repaint(plat::HWND window) { plat::InvalidateRect(window, nullptr, plat::TRUE); }
}  // namespace

void setColourQuantity(plat::HWND window, int w) {
    Program& p = program();
    const int o = p.settings.paletteSize;
    p.settings.paletteSize = static_cast<std::int16_t>(w);
    // Stays null if the record cannot be locked, so that case takes the same way out as a failed
    // resize.
    plat::HPALETTE resized{};
    {
        WorkingPaletteLock record(p.colours.workingPalette);
        if (record) resized = resizePalette(p.colours.picturePalette, record.get(), o, w);
    }
    if (plat::isNull(resized)) {
        // No new palette, so the size must again match the old one.
        p.settings.paletteSize = static_cast<std::int16_t>(o);
        return;
    }
    p.colours.picturePalette = resized;
    {
        LockedBlock bits(p.drawing.frameBuffer.bits);
        // The pixels are indexes into the palette, so they must follow from o to w entries; this
        // waits until the new palette is in place.
        if (bits) remapPixels(bits.get(), plat::GlobalSize(p.drawing.frameBuffer.bits), o, w);
    }
    repaint(window);
    p.colours.colourTableStale = 1;
}

void toggleGreyScale(plat::HWND window) {
    Program& p = program();
    // Switching off only clears the flag; the palette and the picture stay as they are.
    if (p.settings.greyScale == 1) {
        p.settings.greyScale = 0;
        return;
    }
    p.settings.greyScale = 1;
    plat::HPALETTE grey{};
    {
        WorkingPaletteLock record(p.colours.workingPalette);
        if (record) grey = makeGreyPalette(p.colours.picturePalette, record.get());
    }
    if (plat::isNull(grey)) return;
    p.colours.picturePalette = grey;
    repaint(window);
    p.colours.colourTableStale = 1;
}

// Takes over the handle: the old palette is deleted, and copy belongs to the program from here on.
void adoptPalette(Program& p, plat::HPALETTE copy) {
    plat::DeleteObject(p.colours.picturePalette);
    p.colours.picturePalette = copy;
    std::uint16_t count = 0;
    // For a palette, GetObject gives its number of entries as a 16-bit value.
    plat::GetObject(copy, sizeof count, &count);
    // The picture uses at most 236 entries, whatever the palette holds beyond them.
    p.settings.paletteSize = static_cast<std::int16_t>(std::min<std::uint16_t>(count, 236));
    WorkingPaletteLock record(p.colours.workingPalette);
    // The record takes entries beyond 236 as well, up to the display's colours: a palette of 256
    // on a display of 256 gives paletteSize 236 but 256 entries here.
    if (record)
        plat::GetPaletteEntries(copy, 0, std::min<plat::UINT>(count, static_cast<plat::UINT>(p.settings.deviceColours)),
                                record->palPalEntry);
}

void pastePalette(plat::HWND window) {
    Program& p = program();
    plat::HPALETTE copy = readClipboardPalette(window);
    if (plat::isNull(copy)) return;
    adoptPalette(p, copy);
    repaint(window);
    p.colours.colourTableStale = 1;
}

void coloursCommand(plat::HWND window, unsigned command) {
    // The Palette and Intensity dialogs end with 1 on OK: the picture shows the new colours.
    auto dialog = [window](const DialogDefinition& definition, bool repaintOnOk) {
        if (openDialog(window, definition) == 1 && repaintOnOk) repaint(window);
    };
    // Undo is handled before the snapshot, so it never becomes a step itself.
    if (command == commands::undoColours) {
        if (undoColours(program())) repaint(window);
        return;
    }
    // Every other colour command can be undone: the colours and pixels before it are kept.
    ColourStep before = takeColourStep(program());
    switch (command) {
        case commands::palette:
            // The call returns when the dialog has closed, so all changes made in it form one undo
            // step.
            dialog(paletteDialog, true);
            break;
        case commands::background:
            dialog(backgroundDialog, false);
            break;
        case commands::intensity:
            dialog(intensityDialog, true);
            break;
        case commands::twoColours:
            setColourQuantity(window, 2);
            break;
        case commands::sixteenColours:
            setColourQuantity(window, 16);
            break;
        case commands::manyColours:
            setColourQuantity(window, 236);
            break;
        case commands::greyScale:
            toggleGreyScale(window);
            break;
        case commands::pastePalette:
            pastePalette(window);
            break;
        case commands::savePalette:
            savePaletteCommand(window);
            break;
        case commands::loadPalette:
            loadPaletteCommand(window);
            break;
        default:
            // An unknown command leaves without keeping the snapshot.
            return;
    }
    // A cancelled Palette dialog can still leave a step, because the key colours chosen in it stay
    // in the settings.
    keepColourStep(program(), std::move(before));
}

}  // namespace spiralux
