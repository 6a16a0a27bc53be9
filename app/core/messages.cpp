#include "app/core/messages.h"

#include <cstdio>
#include <string>

#include "app/core/deep_zoom.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/window_title.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace spiralux {

const char* loadMessage(unsigned id) {
    Program& p = program();
    if (plat::LoadString(p.instance, id, p.messageBuffer, messageBufferSize) == 0) p.messageBuffer[0] = '\0';
    return p.messageBuffer;
}

void showWarning(const char* text) {
    Program& p = program();
    plat::MessageBeep(0);
    plat::MessageBox(p.mainWindow, text, p.appName.c_str(), plat::MB_ICONEXCLAMATION | plat::MB_OK);
}

void showInformation(const char* text) {
    Program& p = program();
    plat::MessageBox(p.mainWindow, text, p.appName.c_str(), plat::MB_ICONINFORMATION | plat::MB_OK);
}

void showRangeWarning(int low, int high) {
    // The text is loaded into the message buffer, which the warning is then formatted into.
    const std::string text = loadMessage(strings::valueNotValid);
    Program& p = program();
    std::snprintf(p.messageBuffer, messageBufferSize, "%s %d - %d.", text.c_str(), low, high);
    showWarning(p.messageBuffer);
}

void centreOnScreen(plat::HWND window) {
    plat::RECT r;
    plat::GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (plat::GetSystemMetrics(plat::SM_CXSCREEN) - width) / 2;
    const int y = (plat::GetSystemMetrics(plat::SM_CYSCREEN) - height) / 2;
    plat::SetWindowPos(window, plat::HWND{}, x, y, 0, 0, plat::SWP_NOSIZE | plat::SWP_NOZORDER);
}

void setRestingTitle(plat::HWND window) {
    Program& p = program();
    std::string title = p.appName;
    if (p.zoomLevel != 0) title += " - zoom " + std::to_string(p.zoomLevel);
    // With Deep Zoom on, a place finer than the Parts' 7 decimals show, or
    // one its doubles do not hold, is shown with the digits it needs.
    const Place place = currentPlace(p);
    const bool fine =
        !(p.settings.areaWidth / p.settings.pictureWidth >= 1e-4) || !(place == Place::ofSettings(p.settings));
    if (p.showPosition && p.deep.on && fine) {
        // A deep place's text may be longer than the message buffer.
        title += (p.zoomLevel != 0 ? ", " : " - ") + positionText(place, p.settings.pictureWidth);
        plat::SetWindowText(window, title.c_str());
        return;
    }
    if (p.showPosition) title += (p.zoomLevel != 0 ? ", " : " - ") + positionText(p.settings);
    std::snprintf(p.messageBuffer, messageBufferSize, "%s", title.c_str());
    plat::SetWindowText(window, p.messageBuffer);
}

}  // namespace spiralux
