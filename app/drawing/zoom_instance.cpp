/*
 * Starts another instance of the program on the zoomed area and leaves this window's settings as
 * they are. The settings line is built and its length checked first, then the palette goes on the
 * clipboard, and only then is the line run, so that the palette is there when the new instance
 * starts.
 */
#include "app/drawing/zoom_instance.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/colours/palette_model.h"
#include "app/core/deep_zoom.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/settings_line.h"
#include "platform/clipboard.h"
#include "platform/system.h"
#include "platform/window.h"

namespace spiralux {

void launchZoomInstance(plat::HWND window, std::int16_t width, std::int16_t height, double centreRe, double centreIm,
                        double areaWidth, const Place* place) {
    Program& p = program();
    std::optional<DeepZoom> deep;
    if (p.deep.on) {
        // A scratch record that only carries the three doubles to Place::ofSettings.
        PictureSettings area{};
        area.centreRe = centreRe;
        area.centreIm = centreIm;
        area.areaWidth = areaWidth;
        deep = DeepZoom{true, place ? *place : Place::ofSettings(area), iterationBound(p)};
    }
    const std::string line = writeSettingsLine(p.settings, p.zoomLevel, width, height, centreRe, centreIm, areaWidth,
                                               deep ? &*deep : nullptr);
    // Checked before the clipboard is emptied, so a line that is too long leaves its contents
    // alone.
    if (line.size() > (deep ? maxDeepSettingsLineLength : maxSettingsLineLength)) {
        showWarning(loadMessage(strings::commandLineTooLong));
        return;
    }
    std::snprintf(p.messageBuffer, messageBufferSize, "%s", line.c_str());
    // A clipboard that cannot be opened does not stop the launch; the instance then starts without
    // the palette being passed on.
    if (plat::OpenClipboard(window)) {
        plat::EmptyClipboard();
        // The clipboard takes ownership of the handle it is given, so it gets a copy and the
        // picture keeps its own palette.
        plat::HPALETTE copy = copyPalette(p.colours.picturePalette);
        if (!plat::isNull(copy)) plat::SetClipboardData(plat::CF_PALETTE, copy);
        plat::CloseClipboard();
    }
    // A deep line may be longer than the message buffer.
    const plat::UINT result =
        plat::WinExec(line.size() < messageBufferSize ? p.messageBuffer : line.c_str(), plat::SW_SHOWNORMAL);
    // WinExec reports success with a value above 31; smaller ones are error codes.
    if (result >= 32) return;
    char text[messageBufferSize];
    if (result == 8)
        std::snprintf(text, sizeof text, "Could not create new instance (not enough memory)");
    else
        std::snprintf(text, sizeof text, "Could not create new instance (%u)", result);
    showWarning(text);
}

}  // namespace spiralux
