/*
 * Works out a new scroll position by plain addition, with no clamping: from position 2, a line
 * step of 5 back gives -3. Codes outside the six handled here give nullopt, not the old position.
 */
#include "app/core/scroll_codes.h"

#include "platform/dialogs.h"

namespace spiralux {

std::optional<int> scrolledPosition(plat::WORD code, int thumb, int position, int lineStep, int pageStep) {
    switch (code) {
        case plat::SB_LINEUP:
            return position - lineStep;
        case plat::SB_LINEDOWN:
            return position + lineStep;
        case plat::SB_PAGEUP:
            return position - pageStep;
        case plat::SB_PAGEDOWN:
            return position + pageStep;
        case plat::SB_THUMBPOSITION:
        case plat::SB_THUMBTRACK:
            return thumb;
        default:
            return std::nullopt;
    }
}

}  // namespace spiralux
