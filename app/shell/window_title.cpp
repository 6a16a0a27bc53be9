/*
 * Builds the resting title from the program's name, zoom level and, if wanted, picture position.
 */
#include "app/shell/window_title.h"

#include <charconv>
#include <cstdio>

#include "app/shell/decimal_text.h"
#include "app/shell/program_state.h"
#include "platform/window.h"

namespace spiralux {

std::string positionText(const PictureSettings& s) {
    const double im = s.centreIm;
    char width[32];
    // Two significant digits, so 1.234e-07 becomes 1.2e-07; to_chars writes no ending 0, hence the
    // length taken from its end pointer.
    const auto written = std::to_chars(width, width + sizeof width, static_cast<double>(s.areaWidth),
                                       std::chars_format::general, 2);
    // A negative number brings its own sign, so only a space is added.
    return fixedDecimals(s.centreRe, 7) + (im < 0 ? " " : " +") + fixedDecimals(im, 7) + " i, width " +
           std::string(width, written.ptr);
}

void showIdleTitle(plat::HWND window) {
    Program& p = program();
    std::string title = p.appName;
    if (p.zoomLevel != 0) title += " - zoom " + std::to_string(p.zoomLevel);
    if (p.showPosition) title += (p.zoomLevel != 0 ? ", " : " - ") + positionText(p.settings);
    // Cuts an overlong title to the buffer.
    std::snprintf(p.messageBuffer, messageBufferSize, "%s", title.c_str());
    plat::SetWindowText(window, p.messageBuffer);
}

}  // namespace spiralux
