/*
 * Undo here works by whole snapshots: the bytes of the colour settings, both palettes and the
 * frame buffer are copied before a command and compared with a second snapshot after it. A step
 * that differs goes on a bounded stack with a hash of the pixels the command left. Undo applies
 * the top step only while the frame buffer still has that hash. Putting a step's pixels back
 * normally brings back what the step below it left, so steps can be undone one after another.
 */
#include "app/colours/colour_undo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "platform/gdi.h"
#include "platform/memory.h"

namespace spiralux {

namespace {

// The settings' colour fields lie together: palette size, background, key colours, intensities, grey scale.
constexpr std::size_t colourFieldsStart = offsetof(PictureSettings, paletteSize);
// One past the last byte of greyScale. Snapshots copy this whole range as raw bytes, so a colour
// field moved outside it would no longer be undone.
constexpr std::size_t colourFieldsEnd = offsetof(PictureSettings, greyScale) + sizeof(std::int16_t);

// Copies the whole memory block at its allocated size; empty when the block cannot be locked.
std::vector<std::uint8_t> pixels(const Program& p) {
    LockedBlock bits(p.drawing.frameBuffer.bits);
    if (!bits) return {};
    return std::vector<std::uint8_t>(bits.get(), bits.get() + plat::GlobalSize(p.drawing.frameBuffer.bits));
}

// A short key to recognise the pixels by, so that a step need not hold a second copy of them.
std::size_t pixelsKey(const std::vector<std::uint8_t>& bits) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bits.data()), bits.size()));
}

}  // namespace

ColourStep takeColourStep(const Program& p) {
    ColourStep step;
    const auto* settings = reinterpret_cast<const std::uint8_t*>(&p.settings);
    step.settings.assign(settings + colourFieldsStart, settings + colourFieldsEnd);
    if (!plat::isNull(p.colours.workingPalette)) {
        const auto* record = static_cast<const std::uint8_t*>(plat::LocalLock(p.colours.workingPalette));
        if (record) {
            step.record.assign(record, record + plat::LocalSize(p.colours.workingPalette));
            plat::LocalUnlock(p.colours.workingPalette);
        }
    }
    // With no entries to read, step.palette stays empty and undoColours leaves the palette object
    // alone.
    const int count = paletteEntryCount(p.colours.picturePalette);
    if (count > 0) {
        step.palette.resize(static_cast<std::size_t>(count) * sizeof(plat::PALETTEENTRY));
        plat::GetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(count),
                                reinterpret_cast<plat::PALETTEENTRY*>(step.palette.data()));
    }
    step.bits = pixels(p);
    return step;
}

void keepColourStep(Program& p, ColourStep before) {
    ColourStep after = takeColourStep(p);
    if (before.sameColoursAs(after)) return;
    before.bitsAfter = pixelsKey(after.bits);
    std::deque<ColourStep>& steps = p.colours.undoSteps;
    steps.push_back(std::move(before));
    while (steps.size() > maxColourSteps) steps.pop_front();
}

bool canUndoColours(const Program& p) {
    const std::deque<ColourStep>& steps = p.colours.undoSteps;
    // The emptiness test must come first, as back() needs a step to look at.
    return !steps.empty() && steps.back().bitsAfter == pixelsKey(pixels(p));
}

bool undoColours(Program& p) {
    if (!canUndoColours(p)) {
        // The older steps build on the newest one, so they go with it.
        p.colours.undoSteps.clear();
        return false;
    }
    ColourStep step = std::move(p.colours.undoSteps.back());
    p.colours.undoSteps.pop_back();
    if (step.palette.size() >= sizeof(plat::PALETTEENTRY)) {
        // A record of the entries as they were: the palette object is made anew from it.
        std::vector<std::uint8_t> record(offsetof(plat::LOGPALETTE, palPalEntry) + step.palette.size());
        // Only the fields before palPalEntry are copied from this header; the saved entries follow
        // them directly in the record.
        plat::LOGPALETTE header{};
        header.palVersion = 0x300;
        header.palNumEntries = static_cast<plat::WORD>(step.palette.size() / sizeof(plat::PALETTEENTRY));
        std::memcpy(record.data(), &header, offsetof(plat::LOGPALETTE, palPalEntry));
        std::memcpy(record.data() + offsetof(plat::LOGPALETTE, palPalEntry), step.palette.data(), step.palette.size());
        plat::HPALETTE made =
            createPicturePalette(p.colours.picturePalette, reinterpret_cast<const plat::LOGPALETTE*>(record.data()));
        // The palette is made before anything else is written, so a failure here leaves no
        // half-restored state.
        if (plat::isNull(made)) return false;  // the colours stay as they are, the step is gone
        p.colours.picturePalette = made;
    }
    std::memcpy(reinterpret_cast<std::uint8_t*>(&p.settings) + colourFieldsStart, step.settings.data(),
                std::min(step.settings.size(), colourFieldsEnd - colourFieldsStart));
    if (!plat::isNull(p.colours.workingPalette)) {
        auto* record = static_cast<std::uint8_t*>(plat::LocalLock(p.colours.workingPalette));
        if (record) {
            // The smaller of the two sizes is copied, so neither the saved bytes nor the block is
            // overrun.
            std::memcpy(record, step.record.data(),
                        std::min(step.record.size(), plat::LocalSize(p.colours.workingPalette)));
            plat::LocalUnlock(p.colours.workingPalette);
        }
    }
    {
        LockedBlock bits(p.drawing.frameBuffer.bits);
        // Pixels go back only into a block of exactly the size they were taken from.
        if (bits && plat::GlobalSize(p.drawing.frameBuffer.bits) == step.bits.size())
            std::memcpy(bits.get(), step.bits.data(), step.bits.size());
    }
    p.colours.colourTableStale = 1;
    return true;
}

}  // namespace spiralux
