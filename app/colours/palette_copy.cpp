/*
 * Keeps a palette's entries in a movable local block and puts them back into both the palette
 * object and the working record. The block is reached through a view that locks it when made and
 * unlocks it when destroyed, so a view must end before its block is freed.
 */
#include "app/colours/palette_copy.h"

#include <algorithm>

#include "app/colours/palette_model.h"
#include "platform/memory.h"

namespace spiralux {

plat::HLOCAL takePaletteCopy(Program& p) {
    const int count = p.settings.deviceColours;
    // The caller sees the same null handle as when memory runs out.
    if (count < 1) return plat::HLOCAL{};
    // Zeroed, so places beyond the palette's own entries hold black.
    plat::HLOCAL copy = plat::LocalAlloc(plat::LMEM_MOVEABLE | plat::LMEM_ZEROINIT,
                                         static_cast<std::size_t>(count) * sizeof(plat::PALETTEENTRY));
    if (plat::isNull(copy)) return copy;
    {
        const PaletteCopyView view(copy);
        if (!view.entries()) {
            plat::LocalFree(copy);
            return plat::HLOCAL{};
        }
        plat::GetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(view.count()), view.entries());
    }
    return copy;
}

void restorePaletteCopy(Program& p, plat::HLOCAL copy) {
    const PaletteCopyView view(copy);
    if (!view.entries()) return;
    const int count = std::min<int>(view.count(), p.settings.deviceColours);
    plat::SetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(count), view.entries());
    WorkingPaletteLock record(p.colours.workingPalette);
    if (record) std::copy_n(view.entries(), std::min(count, record.capacity()), record.entries());
}

PaletteCopyView::PaletteCopyView(plat::HLOCAL copy)
    : copy_(copy), entries_(plat::isNull(copy) ? nullptr : static_cast<plat::PALETTEENTRY*>(plat::LocalLock(copy))) {
    // Taken from the block's real size, so the count needs no separate storage.
    if (entries_) count_ = static_cast<int>(plat::LocalSize(copy) / sizeof(plat::PALETTEENTRY));
}

PaletteCopyView::~PaletteCopyView() {
    if (entries_) plat::LocalUnlock(copy_);
}

void releasePaletteCopy(plat::HLOCAL& copy) {
    if (!plat::isNull(copy)) plat::LocalFree(copy);
    copy = plat::HLOCAL{};
}

}  // namespace spiralux
