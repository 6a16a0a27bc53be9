#include "app/shell/menu_states.h"

#include "app/colours/colour_undo.h"
#include "app/core/menu_marks.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/area_history.h"
#include "platform/clipboard.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace spiralux {

namespace {

using plat::MF_BYCOMMAND;
using plat::MF_CHECKED;
using plat::MF_UNCHECKED;

void enable(plat::HMENU menu, unsigned item, bool on, plat::UINT by = MF_BYCOMMAND) {
    enableMenuItem(menu, item, on, by);
}

void check(plat::HMENU menu, unsigned item, bool on) {
    plat::CheckMenuItem(menu, item, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

void initMenu(plat::HWND window) {
    Program& p = program();
    const PictureSettings& s = p.settings;
    plat::HMENU menu = plat::GetMenu(window);
    check(menu, commands::generateFilm, s.generateFilm != 0);
    check(menu, commands::autoStart, s.autoStart != 0);
    check(menu, commands::autoZoom, s.autoZoom != 0);
    check(menu, commands::showPosition, p.showPosition);
    check(menu, commands::statusBar, p.statusLine);
    check(menu, commands::fitToWindow, p.fitToWindow);
    check(menu, commands::fullScreen, plat::IsFullScreen(window) != plat::FALSE);
    check(menu, commands::deepZoom, p.deep.on);
    check(menu, commands::zoomToNewWindow, s.zoomToNewWindow != 0);
    check(menu, commands::zoomToSameWindow, s.zoomToNewWindow == 0);
    check(menu, commands::pong, s.pong != 0);
    check(menu, commands::reverse, s.reverse != 0);
    check(menu, commands::twoColours, s.paletteSize == 2);
    check(menu, commands::sixteenColours, s.paletteSize == 16);
    check(menu, commands::manyColours, s.paletteSize == 236);
    check(menu, commands::greyScale, s.greyScale != 0);

    if (p.drawState == Drawing || p.drawState == Animating) return;
    const bool filmHeld = p.film.store.count >= 2;
    const auto deviceColours = static_cast<std::uint16_t>(s.deviceColours);
    enable(menu, commands::pauseDrawing, false);
    enable(menu, commands::resumeDrawing, p.drawState == Paused);
    enable(menu, commands::back, canGoBack(p));
    enable(menu, commands::forward, canGoForward(p));
    enable(menu, commands::iterations, s.generateFilm == 0);
    enable(menu, commands::zoomToNewWindow, s.zoomToNewWindow == 0);
    enable(menu, commands::zoomToSameWindow, s.zoomToNewWindow != 0);
    enable(menu, commands::animate, filmHeld);
    enable(menu, commands::saveFilmAs, filmHeld);
    enable(menu, commands::exportFilm, filmHeld);
    enable(menu, commands::stopAnimation, false);
    enable(menu, commands::undoColours, canUndoColours(p));
    if (plat::OpenClipboard(window)) {
        enable(menu, commands::pastePalette, plat::IsClipboardFormatAvailable(plat::CF_PALETTE) != 0);
        plat::CloseClipboard();
    }
    enable(menu, commands::twoColours, deviceColours >= 2 && s.paletteSize != 2);
    enable(menu, commands::sixteenColours, deviceColours >= 16 && s.paletteSize != 16);
    enable(menu, commands::manyColours, deviceColours >= 256 && s.paletteSize != 236);
}

}  // namespace spiralux
