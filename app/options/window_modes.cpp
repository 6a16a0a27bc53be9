/*
 * Turns changes of the window's size into at most one new drawing. Resizes and both toggles lead
 * to windowResized, which starts a timer; when it runs out, fitTimerDue posts the Start command if
 * the size really differs. fitPending asks for one such fit even with Fit to Window off.
 */
#include "app/options/window_modes.h"

#include "app/core/menu_marks.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

void windowResized(plat::HWND window) {
    const Program& p = program();
    // Setting a timer that already runs restarts its delay, so only the last of a series of sizes
    // counts.
    if (p.fitToWindow || p.fitPending) plat::SetTimer(window, fitTimerId, fitDelayMs, nullptr);
}

void fitTimerDue(plat::HWND window) {
    Program& p = program();
    // The timer is not stopped here, so it comes round again after another fitDelayMs.
    if (p.drawState == Drawing || p.drawState == Animating) return;
    plat::KillTimer(window, fitTimerId);
    const bool pending = p.fitPending;
    p.fitPending = false;
    if (p.drawState != Idle || (!p.fitToWindow && !pending)) return;
    plat::RECT c;
    plat::GetClientRect(window, &c);
    if (c.right - c.left == p.settings.pictureWidth && c.bottom - c.top == p.settings.pictureHeight) return;
    plat::PostMessage(window, plat::WM_COMMAND, commands::startDrawing, 0);
}

void toggleFitToWindow(plat::HWND window) {
    Program& p = program();
    p.fitToWindow = !p.fitToWindow;
    markMenuItem(window, commands::fitToWindow, p.fitToWindow);
    // Turned on, it fits the window as it is now.
    if (p.fitToWindow) windowResized(window);
}

void toggleFullScreen(plat::HWND window) {
    Program& p = program();
    const bool on = plat::IsFullScreen(window) == plat::FALSE;
    // Set before the switch, so that a resize reported during SetFullScreen already counts.
    p.fitPending = true;
    plat::SetFullScreen(window, on ? plat::TRUE : plat::FALSE);
    markMenuItem(window, commands::fullScreen, on);
    windowResized(window);
}

}  // namespace spiralux
