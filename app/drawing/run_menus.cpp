#include "app/drawing/run_menus.h"

#include "app/core/menu_marks.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/area_history.h"
#include "platform/menu.h"

namespace spiralux {

namespace {

using plat::MF_BYCOMMAND;
using plat::MF_BYPOSITION;

void enable(plat::HMENU menu, unsigned item, bool on, plat::UINT by = MF_BYCOMMAND) {
    enableMenuItem(menu, item, on, by);
}

constexpr int otherPopups[] = {popups::file, popups::options, popups::film, popups::colours, popups::help};

}  // namespace

void setDrawingMenus(plat::HWND window) {
    plat::HMENU menu = plat::GetMenu(window);
    enable(menu, commands::startDrawing, false);
    enable(menu, commands::pauseDrawing, true);
    for (unsigned item : {commands::resumeDrawing, commands::generateFilm, commands::zoomIn, commands::copy,
                          commands::copyLocation, commands::pasteLocation, commands::back, commands::forward})
        enable(menu, item, false);
    for (int position : otherPopups) enable(menu, static_cast<unsigned>(position), false, MF_BYPOSITION);
    enable(plat::GetSystemMenu(window, plat::FALSE), plat::SC_CLOSE, false);
    plat::DrawMenuBar(window);
}

void restoreMenus(plat::HWND window) {
    plat::HMENU menu = plat::GetMenu(window);
    enable(menu, commands::startDrawing, true);
    enable(menu, commands::pauseDrawing, false);
    for (unsigned item : {commands::resumeDrawing, commands::generateFilm, commands::zoomIn, commands::copy,
                          commands::copyLocation, commands::pasteLocation})
        enable(menu, item, true);
    enable(menu, commands::back, canGoBack(program()));
    enable(menu, commands::forward, canGoForward(program()));
    for (int position : otherPopups) enable(menu, static_cast<unsigned>(position), true, MF_BYPOSITION);
    enable(menu, static_cast<unsigned>(popups::image), true, MF_BYPOSITION);
    enable(menu, commands::animate, true);
    enable(menu, commands::stopAnimation, false);
    for (unsigned item : {commands::animationSpeed, commands::loadFilm, commands::saveFilmAs, commands::exportFilm})
        enable(menu, item, true);
    enable(plat::GetSystemMenu(window, plat::FALSE), plat::SC_CLOSE, true);
    plat::DrawMenuBar(window);
}

}  // namespace spiralux
