/*
 * Draws and erases the zoom rectangle by inverting screen pixels along its four edges.
 */
#include "app/drawing/zoom_selection.h"

#include "app/core/program_state.h"
#include "platform/gdi.h"

namespace spiralux {

void invertSelectionOutline(plat::HDC dc) {
    const ZoomSelection& s = program().drawing.zoomSelection;
    if (s.empty()) return;
    plat::PatBlt(dc, s.left, s.top, s.right - s.left, 1, plat::DSTINVERT);
    // The negative height runs up from the bottom edge, as the negative width below runs left from
    // the right one.
    plat::PatBlt(dc, s.left, s.bottom, 1, s.top - s.bottom, plat::DSTINVERT);
    plat::PatBlt(dc, s.right - 1, s.top, 1, s.bottom - s.top, plat::DSTINVERT);
    plat::PatBlt(dc, s.right, s.bottom - 1, s.left - s.right, 1, plat::DSTINVERT);
}

// Erase a visible outline first: invertSelectionOutline needs the corners this resets.
void clearSelection() { program().drawing.zoomSelection = ZoomSelection{}; }

}  // namespace spiralux
