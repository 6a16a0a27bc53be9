// spiralux: the desktop program.
#include <string>

#include "app/shell/startup.h"
#include "platform/qt_backend.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    // The command line is empty, one settings line or a location file; it is taken before the
    // toolkit sees the arguments, so that none of it is read as a toolkit option.
    const std::string commandLine = argc > 1 ? argv[1] : "";
    int toolkitArgc = 1;
    plat::qt::install(toolkitArgc, argv);
    return spiralux::WinMain(plat::HINSTANCE{1}, plat::HINSTANCE{}, commandLine.c_str(), plat::SW_SHOWNORMAL);
}
