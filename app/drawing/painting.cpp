/*
 * Copies the picture from the frame buffer to the window, and sizes the window to a picture.
 * paintPicture also brings a stale colour table up to date, and draws the picture only while the
 * header agrees with the settings, so after a size change the header must be set up again before
 * anything but the outline shows. fitWindow leaves the buffer alone and may change the caller's
 * width and height.
 */
#include "app/drawing/painting.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/program_state.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/zoom_selection.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace spiralux {

void paintPicture(plat::HWND window, int originX, int originY) {
    Program& p = program();
    if (plat::isNull(p.drawing.frameBuffer.bits)) return;
    plat::HDC dc = plat::GetDC(window);
    // The origin shifts picture and outline alike: with originX 100, picture column 100 lands on
    // the left edge of the client area.
    plat::SetWindowOrg(dc, originX, originY);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    selectPicturePalette(p, dc);
    {
        LockedBlock header(p.drawing.frameBuffer.header);
        LockedBlock bits(p.drawing.frameBuffer.bits);
        if (header && bits) {
            // The flag is cleared only once both blocks are locked, so a failed lock leaves the
            // refresh to a later paint.
            if (p.colours.colourTableStale) {
                if (p.settings.paletteDevice == 0) fillColourTableRgb(p, header.get());
                p.colours.colourTableStale = 0;
            }
            const std::int32_t width = p.settings.pictureWidth;
            const std::int32_t height = p.settings.pictureHeight;
            if (headerWidth(header.get()) == width && headerHeight(header.get()) == height)
                plat::SetDIBitsToDevice(dc, 0, 0, static_cast<plat::DWORD>(width), static_cast<plat::DWORD>(height), 0,
                                        0, 0, static_cast<plat::UINT>(height), bits.get(), header.get(),
                                        p.settings.paletteDevice == 1 ? plat::DIB_PAL_COLORS : plat::DIB_RGB_COLORS);
        }
    }
    // Comes after the picture, because it inverts what is already on the window; drawn earlier, it
    // would be painted over.
    invertSelectionOutline(dc);
    plat::ReleaseDC(window, dc);
}

void fitWindow(plat::HWND window, std::int16_t& width, std::int16_t& height) {
    const int frameX = plat::GetSystemMetrics(plat::SM_CXFRAME);
    const int frameY = plat::GetSystemMetrics(plat::SM_CYFRAME);
    const int caption = plat::GetSystemMetrics(plat::SM_CYCAPTION);
    const int menu = plat::GetSystemMetrics(plat::SM_CYMENU);
    // The window stays within the screen's work area (all of the screen
    // unless panels or docks take a part).
    plat::RECT work{0, 0, plat::GetSystemMetrics(plat::SM_CXSCREEN), plat::GetSystemMetrics(plat::SM_CYSCREEN)};
    // The rectangle already holds the whole screen, which stays in force if this call does not
    // fill it in.
    plat::SystemParametersInfo(plat::SPI_GETWORKAREA, 0, &work, 0);
    const int screenWidth = work.right - work.left;
    const int screenHeight = work.bottom - work.top;
    const std::int16_t minimumWidth = static_cast<std::int16_t>(plat::GetSystemMetrics(plat::SM_CXMIN) - 2 * frameX);
    const std::int16_t maximumHeight = static_cast<std::int16_t>(screenHeight - 2 * frameY - caption - menu);
    const int extraHeight = 2 * frameY + caption + menu;

    plat::RECT r;
    plat::GetWindowRect(window, &r);
    std::int16_t w = width, h = height;
    // A picture of no width has no proportion to keep.
    if (w < minimumWidth && w > 0) {
        // Compared before the conversion: a scaled height past 16 bits has no 16-bit value.
        const double scaled = std::trunc(static_cast<double>(minimumWidth) / w * h);
        // The height was scaled from the old width, so w may change only now. With a minimum of
        // 120, a 60 x 40 picture becomes 120 x 80.
        w = minimumWidth;
        h = static_cast<std::int16_t>(
            std::clamp(scaled, static_cast<double>(INT16_MIN), static_cast<double>(maximumHeight)));
    }
    plat::MoveWindow(window, r.left, r.top, w + 2 * frameX, h + extraHeight, plat::TRUE);
    plat::RECT client;
    plat::GetClientRect(window, &client);
    // Adds whatever height the client area fell short by, as when a menu wraps to a second row:
    // 300 wanted and 280 obtained gives 320 for the next move.
    std::int16_t k = static_cast<std::int16_t>(2 * h - (client.bottom - client.top));
    plat::MoveWindow(window, r.left, r.top, w + 2 * frameX, k + extraHeight, plat::TRUE);
    // Limits are applied after the correction, since that can push the height past the maximum
    // again.
    if (w >= screenWidth - 2 * frameX) w = static_cast<std::int16_t>(screenWidth - 2 * frameX);
    if (k >= maximumHeight) k = maximumHeight;
    plat::MoveWindow(window, r.left, r.top, w + 2 * frameX, k + extraHeight, plat::TRUE);
    plat::GetWindowRect(window, &r);
    // A window reaching past the right or bottom edge moves to the work area's top left corner
    // with its size kept.
    if (r.bottom > work.bottom || r.right > work.right)
        plat::MoveWindow(window, work.left, work.top, r.right - r.left, r.bottom - r.top, plat::TRUE);
    width = w;
    height = k;
}

}  // namespace spiralux
