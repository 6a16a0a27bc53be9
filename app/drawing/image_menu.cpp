/*
 * Routes each command of the Image menu to the module that carries it out. Pausing and the film
 * switch are handled here, by changing the shared program state; the other commands pass the
 * window on.
 */
#include "app/drawing/image_menu.h"

#include "app/core/menu_marks.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/area_history.h"
#include "app/drawing/drawing_run.h"
#include "app/drawing/zoom_input.h"
#include "app/export/clipboard_copy.h"
#include "app/places/location_clipboard.h"

namespace spiralux {

void imageCommand(plat::HWND window, unsigned command) {
    Program& p = program();
    switch (command) {
        // One run serves all three, so the command number goes along to tell a fresh start from a
        // resume or the next frame.
        case commands::startDrawing:
        case commands::resumeDrawing:
        case commands::nextFilmFrame:
            drawingRun(window, command);
            break;
        case commands::pauseDrawing:
            // Just records the state; no drawing function is called from here.
            p.drawState = Paused;
            break;
        case commands::generateFilm:
            p.settings.generateFilm = toggled(window, commands::generateFilm, p.settings.generateFilm);
            break;
        case commands::zoomIn:
            zoomIn(window);
            break;
        case commands::copy:
            copyCommand(window);
            break;
        case commands::copyLocation:
            copyLocationCommand(window);
            break;
        case commands::pasteLocation:
            pasteLocationCommand(window);
            break;
        case commands::back:
        case commands::forward:
            historyCommand(window, command);
            break;
        default:
            break;  // other numbers of the group do nothing
    }
}

}  // namespace spiralux
