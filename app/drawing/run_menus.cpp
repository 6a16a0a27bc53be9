/*
 * Grays and enables the main window's menu entries as a run starts and ends. Both functions work
 * through single commands by id, whole popups by their place on the bar, and Close in the system
 * menu, then redraw the bar. A run that called setDrawingMenus must end in restoreMenus, or Close
 * and the popups stay grayed.
 */
#include "app/drawing/run_menus.h"

#include "app/core/menu_marks.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/area_history.h"
#include "platform/menu.h"

namespace spiralux {

namespace {

using plat::MF_BYPOSITION;

// Places on the menu bar, hence MF_BYPOSITION: without it they would be taken as command ids.
// popups::image is absent because setDrawingMenus does not gray it.
constexpr int otherPopups[] = {popups::file, popups::options, popups::film, popups::colours, popups::help};

}  // namespace

void setDrawingMenus(plat::HWND window) {
    plat::HMENU menu = plat::GetMenu(window);
    enableMenuItem(menu, commands::startDrawing, false);
    enableMenuItem(menu, commands::pauseDrawing, true);
    for (unsigned item : {commands::resumeDrawing, commands::generateFilm, commands::zoomIn, commands::copy,
                          commands::copyLocation, commands::pasteLocation, commands::back, commands::forward})
        enableMenuItem(menu, item, false);
    for (int position : otherPopups) enableMenuItem(menu, static_cast<unsigned>(position), false, MF_BYPOSITION);
    // FALSE asks for the window's own system menu; TRUE would reset it to the default one.
    enableMenuItem(plat::GetSystemMenu(window, plat::FALSE), plat::SC_CLOSE, false);
    plat::DrawMenuBar(window);
}

void restoreMenus(plat::HWND window) {
    plat::HMENU menu = plat::GetMenu(window);
    enableMenuItem(menu, commands::startDrawing, true);
    enableMenuItem(menu, commands::pauseDrawing, false);
    for (unsigned item : {commands::resumeDrawing, commands::generateFilm, commands::zoomIn, commands::copy,
                          commands::copyLocation, commands::pasteLocation})
        enableMenuItem(menu, item, true);
    // These two follow the area history, so the end of a run must not simply enable them.
    enableMenuItem(menu, commands::back, canGoBack(program()));
    enableMenuItem(menu, commands::forward, canGoForward(program()));
    for (int position : otherPopups) enableMenuItem(menu, static_cast<unsigned>(position), true, MF_BYPOSITION);
    // setDrawingMenus does not touch this popup or the animation and film file commands below;
    // they are set for the end of an animation.
    enableMenuItem(menu, static_cast<unsigned>(popups::image), true, MF_BYPOSITION);
    enableMenuItem(menu, commands::animate, true);
    enableMenuItem(menu, commands::stopAnimation, false);
    for (unsigned item : {commands::animationSpeed, commands::loadFilm, commands::saveFilmAs, commands::exportFilm})
        enableMenuItem(menu, item, true);
    enableMenuItem(plat::GetSystemMenu(window, plat::FALSE), plat::SC_CLOSE, true);
    plat::DrawMenuBar(window);
}

}  // namespace spiralux
