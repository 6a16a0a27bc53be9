/*
 * Brings the menu into line with the program's records just before it opens. Check marks and the
 * recent locations are refreshed in every state; the enabling after them is skipped while a
 * drawing or animation runs, so those items then stay as they were.
 */
#include "app/shell/menu_states.h"

#include "app/colours/colour_undo.h"
#include "app/core/menu_marks.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/area_history.h"
#include "app/places/recent_menu.h"
#include "platform/clipboard.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace spiralux {

void initMenu(plat::HWND window) {
    Program& p = program();
    const PictureSettings& s = p.settings;
    plat::HMENU menu = plat::GetMenu(window);
    markMenuItem(window, commands::generateFilm, s.generateFilm != 0);
    markMenuItem(window, commands::autoStart, s.autoStart != 0);
    markMenuItem(window, commands::autoZoom, s.autoZoom != 0);
    markMenuItem(window, commands::showPosition, p.showPosition);
    markMenuItem(window, commands::statusBar, p.statusLine);
    markMenuItem(window, commands::fitToWindow, p.fitToWindow);
    markMenuItem(window, commands::fullScreen, plat::IsFullScreen(window) != plat::FALSE);
    markMenuItem(window, commands::deepZoom, p.deep.on);
    markMenuItem(window, commands::zoomToNewWindow, s.zoomToNewWindow != 0);
    // The two zoom items share one flag, so exactly one of them is checked.
    markMenuItem(window, commands::zoomToSameWindow, s.zoomToNewWindow == 0);
    markMenuItem(window, commands::pong, s.pong != 0);
    markMenuItem(window, commands::reverse, s.reverse != 0);
    // A palette of another size, such as 4, leaves all three colour items unchecked.
    markMenuItem(window, commands::twoColours, s.paletteSize == 2);
    markMenuItem(window, commands::sixteenColours, s.paletteSize == 16);
    markMenuItem(window, commands::manyColours, s.paletteSize == 236);
    markMenuItem(window, commands::greyScale, s.greyScale != 0);
    // Another instance may have opened or saved one since.
    showRecentLocations(window);

    if (p.drawState == Drawing || p.drawState == Animating) return;
    // An animation needs at least two frames; a single one does not count as a film here.
    const bool filmHeld = p.film.store.count >= 2;
    // Read as unsigned, so that a count with its top bit set still compares as large: -1 becomes
    // 65535.
    const auto deviceColours = static_cast<std::uint16_t>(s.deviceColours);
    // Past the return above nothing is being drawn or played, so there is nothing to pause, nor an
    // animation to stop.
    enableMenuItem(menu, commands::pauseDrawing, false);
    enableMenuItem(menu, commands::resumeDrawing, p.drawState == Paused);
    enableMenuItem(menu, commands::back, canGoBack(p));
    enableMenuItem(menu, commands::forward, canGoForward(p));
    enableMenuItem(menu, commands::iterations, s.generateFilm == 0);
    // The mode in force is greyed and the other offered, the reverse of the check marks.
    enableMenuItem(menu, commands::zoomToNewWindow, s.zoomToNewWindow == 0);
    enableMenuItem(menu, commands::zoomToSameWindow, s.zoomToNewWindow != 0);
    enableMenuItem(menu, commands::animate, filmHeld);
    enableMenuItem(menu, commands::saveFilmAs, filmHeld);
    enableMenuItem(menu, commands::exportFilm, filmHeld);
    enableMenuItem(menu, commands::stopAnimation, false);
    enableMenuItem(menu, commands::undoColours, canUndoColours(p));
    // If the clipboard cannot be opened, the paste item keeps its last state. Once opened it must
    // be closed again, or other programs could not use it.
    if (plat::OpenClipboard(window)) {
        enableMenuItem(menu, commands::pastePalette, plat::IsClipboardFormatAvailable(plat::CF_PALETTE) != 0);
        plat::CloseClipboard();
    }
    // Offers only sizes that the device can show and that are not in use: with 16 device colours
    // and a palette of 16, just two colours is enabled.
    enableMenuItem(menu, commands::twoColours, deviceColours >= 2 && s.paletteSize != 2);
    enableMenuItem(menu, commands::sixteenColours, deviceColours >= 16 && s.paletteSize != 16);
    enableMenuItem(menu, commands::manyColours, deviceColours >= 256 && s.paletteSize != 236);
}

}  // namespace spiralux
