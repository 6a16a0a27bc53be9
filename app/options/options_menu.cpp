/*
 * Carries out Options menu commands by number: optionsCommand opens a modal dialog, flips a flag
 * or passes the work on to window_modes.cpp or Deep Zoom. The state lies in the one Program
 * record, and the menu mark is set along with it, so the two have to change together. Commands
 * that can alter the window's title rewrite it at once only while the program is idle.
 */
#include "app/options/options_menu.h"

#include "app/colours/palette_model.h"
#include "app/core/deep_zoom.h"
#include "app/core/menu_marks.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/window_title.h"
#include "app/drawing/status_line.h"
#include "app/options/options_dialogs.h"
#include "app/options/window_modes.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace spiralux {

// A No, or closing the question, leaves settings and palette as they were.
void setDefaultsCommand(plat::HWND window) {
    Program& p = program();
    if (plat::MessageBox(window, loadMessage(strings::confirmDefaults), "", plat::MB_ICONQUESTION | plat::MB_YESNO) !=
        plat::IDYES)
        return;
    setDefaultOptions(p.settings);
    setDefaultColours(p.settings);
    // The palette is built from the program record, so both resets have to come before this call.
    buildPalette(p);
    setPictureEntriesFromRecord(p);
    // Marked before the window is invalidated, so that the repaint finds the colour table already
    // stale.
    p.colours.colourTableStale = 1;
    plat::InvalidateRect(window, nullptr, plat::TRUE);
    showInformation(loadMessage(strings::defaultsSet));
}

// A command not listed here falls to the default case and changes nothing.
void optionsCommand(plat::HWND window, unsigned command) {
    PictureSettings& s = program().settings;
    // The dialogs' results are not needed: none of them repaints the picture.
    switch (command) {
        case commands::area:
            openDialog(window, areaDialog);
            break;
        case commands::iterations:
            openDialog(window, iterationsDialog);
            break;
        case commands::showMode:
            openDialog(window, showModeDialog);
            break;
        case commands::algorithm:
            openDialog(window, algorithmDialog);
            break;
        // Both menu items share the one flag zoomToNewWindow; the command passed on tells toggled
        // which item was chosen.
        case commands::zoomToNewWindow:
        case commands::zoomToSameWindow:
            s.zoomToNewWindow = toggled(window, command, s.zoomToNewWindow);
            break;
        case commands::autoStart:
            s.autoStart = toggled(window, command, s.autoStart);
            break;
        case commands::autoZoom:
            s.autoZoom = toggled(window, command, s.autoZoom);
            break;
        case commands::showPosition: {
            Program& p = program();
            p.showPosition = !p.showPosition;
            markMenuItem(window, command, p.showPosition);
            // In any other state the title is left alone, and only the flag and the mark change.
            if (p.drawState == Idle) setRestingTitle(window);
            break;
        }
        case commands::fitToWindow:
            toggleFitToWindow(window);
            break;
        case commands::fullScreen:
            toggleFullScreen(window);
            break;
        case commands::statusBar: {
            Program& p = program();
            p.statusLine = !p.statusLine;
            markMenuItem(window, command, p.statusLine);
            plat::ShowStatusLine(window, p.statusLine ? plat::TRUE : plat::FALSE);
            updateStatusLine(window);
            break;
        }
        case commands::deepZoom:
            setDeepZoom(program(), !program().deep.on);
            // The mark is read back from deep.on after the call, so it shows the state setDeepZoom
            // left rather than the one asked for.
            markMenuItem(window, command, program().deep.on);
            if (program().drawState == Idle) setRestingTitle(window);
            break;
        case commands::setDefaults:
            setDefaultsCommand(window);
            break;
        default:
            break;
    }
}

}  // namespace spiralux
