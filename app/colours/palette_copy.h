// A copy of the picture palette's entries that a Colors dialog takes when it
// opens, to put them back on Cancel.
#pragma once

#include "app/core/program_state.h"
#include "platform/gdi.h"

namespace spiralux {

// picturePalette's deviceColours entries in a new local block; none when the
// memory cannot be had.
plat::HLOCAL takePaletteCopy(Program& p);
// Sets the deviceColours entries of picturePalette and of workingPalette from the copy.
void restorePaletteCopy(Program& p, plat::HLOCAL copy);
// The copy's entries, locked while the view lives.
class PaletteCopyView {
public:
    explicit PaletteCopyView(plat::HLOCAL copy);
    ~PaletteCopyView();
    PaletteCopyView(const PaletteCopyView&) = delete;
    PaletteCopyView& operator=(const PaletteCopyView&) = delete;
    plat::PALETTEENTRY* entries() const { return entries_; }
    int count() const { return count_; }

private:
    plat::HLOCAL copy_;
    plat::PALETTEENTRY* entries_;
    int count_ = 0;
};
// Frees the copy (if any) and clears the handle.
void releasePaletteCopy(plat::HLOCAL& copy);

}  // namespace spiralux
