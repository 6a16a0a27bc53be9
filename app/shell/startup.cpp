#include "app/shell/startup.h"

#include <strings.h>

#include <cstring>
#include <string_view>

#include "app/core/program_state.h"
#include "app/core/settings_line.h"
#include "app/places/places_commands.h"
#include "app/resources/program_resources.h"
#include "app/shell/main_window.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// A command line that names a location file: not a settings line, and a
// name ending in .sxloc (in any case).
bool namesLocationFile(const char* commandLine) {
    if (!commandLine) return false;
    const std::string_view text(commandLine);
    constexpr std::string_view extension = ".sxloc";
    return text.size() > extension.size() &&
           strcasecmp(text.substr(text.size() - extension.size()).data(), extension.data()) == 0;
}

}  // namespace

bool startProgram(plat::HINSTANCE instance, plat::HINSTANCE previous, const char* commandLine, int show,
                  const PictureSettings* preset) {
    Program& p = program();
    plat::registerResources(programResources());
    p.instance = instance;
    char name[10] = {};
    plat::LoadString(instance, strings::appName, name, sizeof name);
    p.appName = name;

    if (plat::isNull(previous)) {
        plat::WNDCLASS wc;
        wc.style = plat::CS_HREDRAW | plat::CS_VREDRAW;
        wc.lpfnWndProc = MAINWNDPROC;
        wc.hInstance = instance;
        wc.hIcon = plat::LoadIcon(instance, "AppIcon");
        wc.hCursor = plat::LoadCursor(instance, "Appcur");
        wc.hbrBackground = plat::GetSysColorBrush(plat::COLOR_WINDOW);
        wc.lpszMenuName = "MainMenu";
        wc.lpszClassName = p.appName.c_str();
        if (plat::RegisterClass(&wc) == 0) return false;
    }

    if (preset) {
        p.settings = *preset;
        p.zoomLevel = 0;
    } else {
        p.zoomLevel = parseSettingsLine(commandLine ? commandLine : "", p.settings, &p.deep);
        if (p.zoomLevel == 0) setStartupDefaults(p.settings);
    }
    std::memset(&p.film.frameFileName, 0, sizeof p.film.frameFileName);

    const char* library = (plat::GetWinFlags() & plat::WF_80x87) ? "plexgn87.dll" : "plexgn86.dll";
    p.generatorLibrary = plat::LoadLibrary(library);
    if (plat::handleValue(p.generatorLibrary) < 32) return false;
    p.generatorEntry = reinterpret_cast<MandMainFunction>(plat::GetProcAddress(p.generatorLibrary, generatorEntryName));
    if (!p.generatorEntry) {
        // Without its entry the library is of no use: start-up ends as if it had not loaded.
        plat::FreeLibrary(p.generatorLibrary);
        p.generatorLibrary = plat::HINSTANCE{};
        return false;
    }
    p.generatorProgress =
        reinterpret_cast<MandProgressFunction>(plat::GetProcAddress(p.generatorLibrary, progressEntryName));
    // A library without the deep entry draws what the Parts draw: Deep Zoom then acts as off.
    p.deepEntry = reinterpret_cast<MandDeepFunction>(plat::GetProcAddress(p.generatorLibrary, deepEntryName));
    p.accelerators = plat::LoadAccelerators(instance, "MandAccelTable");

    int x = plat::CW_USEDEFAULT, y = plat::CW_USEDEFAULT;
    if (p.zoomLevel == 0) {
        x = (plat::GetSystemMetrics(plat::SM_CXSCREEN) - p.settings.pictureWidth) / 2;
        y = (plat::GetSystemMetrics(plat::SM_CYSCREEN) - p.settings.pictureHeight) / 2;
    }
    const int width = p.settings.pictureWidth + 2 * plat::GetSystemMetrics(plat::SM_CXFRAME);
    const int height = p.settings.pictureHeight + 2 * plat::GetSystemMetrics(plat::SM_CYFRAME) +
                       plat::GetSystemMetrics(plat::SM_CYCAPTION) + plat::GetSystemMetrics(plat::SM_CYMENU);
    p.mainWindow = plat::CreateWindow(p.appName.c_str(), p.appName.c_str(), plat::WS_OVERLAPPEDWINDOW, x, y, width,
                                      height, plat::HWND{}, plat::HMENU{}, instance, nullptr);
    if (plat::isNull(p.mainWindow)) {
        if (plat::handleValue(p.generatorLibrary) >= 32) plat::FreeLibrary(p.generatorLibrary);
        p.generatorLibrary = plat::HINSTANCE{};
        return false;
    }
    // A location file named on the command line is opened as File > Open Location opens it (and
    // drawn with Autostart on); one that cannot be taken leaves the defaults, as they start.
    const bool location = !preset && p.zoomLevel == 0 && namesLocationFile(commandLine);
    if (!location && p.settings.autoStart != 0)
        plat::PostMessage(p.mainWindow, plat::WM_COMMAND, commands::startDrawing, 0);
    plat::ShowWindow(p.mainWindow, show);
    plat::UpdateWindow(p.mainWindow);
    if (location && !openLocationFile(p.mainWindow, commandLine) && p.settings.autoStart != 0)
        plat::PostMessage(p.mainWindow, plat::WM_COMMAND, commands::startDrawing, 0);
    return true;
}

int messageLoop() {
    Program& p = program();
    plat::MSG msg;
    // GetMessage waits while nothing is there: an idle program sleeps.
    while (plat::GetMessage(&msg, plat::HWND{}, 0, 0)) {
        // A key press taken as an accelerator must not be dispatched as well, or it would be
        // handled twice.
        if (!plat::TranslateAccelerator(p.mainWindow, p.accelerators, &msg)) {
            plat::TranslateMessage(&msg);
            plat::DispatchMessage(&msg);
        }
    }
    // The loop ends on the quit message, which msg still holds; its wParam is the exit code.
    return static_cast<int>(msg.wParam);
}

int WinMain(plat::HINSTANCE instance, plat::HINSTANCE previous, const char* commandLine, int show) {
    if (!startProgram(instance, previous, commandLine, show)) return 1;
    return messageLoop();
}

}  // namespace spiralux
