#include "app/drawing/zoom_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/core/deep_zoom.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/window_title.h"
#include "app/drawing/painting.h"
#include "app/drawing/zoom_instance.h"
#include "app/drawing/zoom_selection.h"
#include "platform/gdi.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// The picture's place and size in the client area: at its top-left, the
// picture's own size; a picture of no size stands for the client area.
plat::RECT shownPicture(plat::HWND window) {
    const PictureSettings& s = program().settings;
    plat::RECT c;
    plat::GetClientRect(window, &c);
    if (s.pictureWidth > 0 && s.pictureHeight > 0) c = plat::RECT{0, 0, s.pictureWidth, s.pictureHeight};
    return c;
}

// The point moved onto the picture shown: a selection covers nothing beyond it,
// and one dragged wholly outside it is empty.
plat::POINT ontoPicture(plat::HWND window, int x, int y) {
    const plat::RECT c = shownPicture(window);
    return plat::POINT{std::clamp(x, c.left, std::max(c.left, c.right)), std::clamp(y, c.top, std::max(c.top, c.bottom))};
}

}  // namespace

void trackSelection(plat::HWND window, int x, int y, bool start) {
    Program& p = program();
    plat::HDC dc = plat::GetDC(window);
    invertSelectionOutline(dc);
    ZoomSelection& s = p.drawing.zoomSelection;
    const plat::POINT at = ontoPicture(window, x, y);
    x = at.x;
    y = at.y;
    if (start) {
        p.drawing.selectionAnchorX = static_cast<std::int16_t>(x);
        p.drawing.selectionAnchorY = static_cast<std::int16_t>(y);
        s = ZoomSelection{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y)};
    } else {
        s.left = static_cast<std::int16_t>(std::min<int>(p.drawing.selectionAnchorX, x));
        s.right = static_cast<std::int16_t>(std::max<int>(p.drawing.selectionAnchorX, x));
        s.top = static_cast<std::int16_t>(std::min<int>(p.drawing.selectionAnchorY, y));
        s.bottom = static_cast<std::int16_t>(std::max<int>(p.drawing.selectionAnchorY, y));
        invertSelectionOutline(dc);
    }
    plat::ReleaseDC(window, dc);
}

void zoomMouse(plat::HWND window, plat::UINT message, plat::LPARAM lParam) {
    Program& p = program();
    const int x = static_cast<std::int16_t>(plat::LOWORD(lParam));
    const int y = static_cast<std::int16_t>(plat::HIWORD(lParam));
    switch (message) {
        case plat::WM_LBUTTONDOWN:
            if (p.drawState == Drawing) return;
            plat::SetCapture(window);
            p.drawing.selecting = true;
            p.drawing.dragging = false;
            trackSelection(window, x, y, true);
            break;
        case plat::WM_MOUSEMOVE:
            if (!p.drawing.selecting) break;
            // A hand's jitter during a click selects nothing: the selection
            // begins once the pointer has moved the drag distance.
            if (!p.drawing.dragging &&
                std::abs(x - p.drawing.selectionAnchorX) < plat::GetSystemMetrics(plat::SM_CXDRAG) &&
                std::abs(y - p.drawing.selectionAnchorY) < plat::GetSystemMetrics(plat::SM_CYDRAG))
                break;
            p.drawing.dragging = true;
            trackSelection(window, x, y, false);
            break;
        case plat::WM_LBUTTONUP:
            if (p.drawing.selecting) {
                plat::ReleaseCapture();
                p.drawing.selecting = false;
            }
            if (p.settings.autoZoom != 0 && !p.drawing.zoomSelection.empty())
                plat::PostMessage(window, plat::WM_COMMAND, commands::zoomIn, 0);
            break;
        default:
            break;
    }
}

namespace {

// The area of a zoom with Deep Zoom on: the place moved in full precision, and its rounding.
ZoomArea deepArea(const Place& place) {
    ZoomArea a{place.centreRe.toDouble(), place.centreIm.toDouble(), place.width.toDouble(), place};
    return a;
}

// The last steps of every zoom: a new instance, or this window with the new
// area and picture size, drawn at once with Autostart.
void zoomTo(plat::HWND window, std::int16_t width, std::int16_t height, const ZoomArea& area) {
    PictureSettings& s = program().settings;
    if (s.zoomToNewWindow != 0) {
        launchZoomInstance(window, width, height, area.centreRe, area.centreIm, area.areaWidth,
                           area.place ? &*area.place : nullptr);
        return;
    }
    if (area.place) {
        setPlace(program(), *area.place);
    } else {
        s.centreRe = area.centreRe;
        s.centreIm = area.centreIm;
        s.areaWidth = area.areaWidth;
    }
    fitWindow(window, width, height);  // the fitted size, not a reference into the packed record
    s.pictureWidth = width;
    s.pictureHeight = height;
    if (program().drawState == Idle) setRestingTitle(window);
    if (s.autoStart != 0) plat::PostMessage(window, plat::WM_COMMAND, commands::startDrawing, 0);
}

}  // namespace

ZoomArea selectionToArea(plat::HWND window) {
    const Program& p = program();
    const PictureSettings& s = p.settings;
    const ZoomSelection& z = p.drawing.zoomSelection;
    // The selection maps onto the picture as it is shown, which is the client
    // area whenever the window is fitted to the picture.
    const plat::RECT c = shownPicture(window);
    const int cw = c.right - c.left;
    const double h = static_cast<double>(s.pictureHeight) / s.pictureWidth * s.areaWidth;
    const int x = (z.left + z.right) / 2 - c.left;
    const int y = (z.top + z.bottom) / 2 - c.bottom;
    if (p.deep.on) {
        // The same mapping as below: centre + width * (2x - cw) / 2cw along the
        // real axis, centre + h * (2y - (top - bottom)) / 2(top - bottom) along the imaginary.
        const long span = c.top - c.bottom;
        return deepArea(movedPlace(currentPlace(p), 2L * x - cw, 2L * cw,
                                   static_cast<long>(s.pictureHeight) * (2L * y - span), 2L * s.pictureWidth * span,
                                   z.right - z.left, cw));
    }
    ZoomArea a;
    a.centreRe = x * s.areaWidth / cw - 0.5 * s.areaWidth + s.centreRe;
    a.centreIm = y * h / (c.top - c.bottom) - 0.5 * h + s.centreIm;
    a.areaWidth = static_cast<double>(z.right - z.left) / cw * s.areaWidth;
    return a;
}

void zoomIn(plat::HWND window) {
    Program& p = program();
    const ZoomSelection& z = p.drawing.zoomSelection;
    if (z.empty()) {
        showWarning(loadMessage(strings::selectZoomAreaFirst));
        return;
    }
    plat::RECT c;
    plat::GetClientRect(window, &c);
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    const int sw = z.right - z.left, sh = z.bottom - z.top;
    const double scale = std::min(static_cast<double>(cw) / sw, static_cast<double>(ch) / sh);
    const float singleScale = static_cast<float>(scale);
    std::int16_t width = static_cast<std::int16_t>(scale * sw);
    // The product of a single and a 16-bit count is exact in double: truncated
    // unrounded, it is one row short where a single product would round up.
    std::int16_t height = static_cast<std::int16_t>(static_cast<double>(singleScale) * sh);
    zoomTo(window, width, height, selectionToArea(window));
}

void wheelZoom(plat::HWND window, plat::WPARAM wParam, plat::LPARAM lParam) {
    Program& p = program();
    if (p.drawState == Drawing || p.drawState == Animating) return;
    const int notches = static_cast<std::int16_t>(plat::HIWORD(wParam)) / plat::WHEEL_DELTA;
    if (notches == 0) return;
    const PictureSettings& s = p.settings;
    const plat::RECT c = shownPicture(window);
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    if (cw <= 0 || ch <= 0) return;
    const int x = static_cast<std::int16_t>(plat::LOWORD(lParam)) - c.left;
    const int y = static_cast<std::int16_t>(plat::HIWORD(lParam)) - c.bottom;
    if (p.deep.on) {
        const long span = c.top - c.bottom;
        zoomTo(window, static_cast<std::int16_t>(cw), static_cast<std::int16_t>(ch),
               deepArea(wheelPlace(currentPlace(p), 2L * x - cw, 2L * cw,
                                   static_cast<long>(s.pictureHeight) * (2L * y - span), 2L * s.pictureWidth * span,
                                   notches)));
        return;
    }
    const double h = static_cast<double>(s.pictureHeight) / s.pictureWidth * s.areaWidth;
    // The point under the pointer, as a selection centred there would map it.
    const double pointRe = x * s.areaWidth / cw - 0.5 * s.areaWidth + s.centreRe;
    const double pointIm = y * h / (c.top - c.bottom) - 0.5 * h + s.centreIm;
    const double factor = std::ldexp(1.0, -notches);
    ZoomArea area;
    area.centreRe = pointRe + (s.centreRe - pointRe) * factor;
    area.centreIm = pointIm + (s.centreIm - pointIm) * factor;
    area.areaWidth = s.areaWidth * factor;
    zoomTo(window, static_cast<std::int16_t>(cw), static_cast<std::int16_t>(ch), area);
}

bool navigationKey(plat::HWND window, plat::UINT virtualKey) {
    Program& p = program();
    if (virtualKey == plat::VK_ESCAPE) {
        // Only a run under way: a pause taken while idle would leave the program "paused" with nothing to resume.
        if (p.drawState == Drawing) plat::PostMessage(window, plat::WM_COMMAND, commands::pauseDrawing, 0);
        return true;
    }
    const PictureSettings& s = p.settings;
    const double h = s.pictureWidth > 0 ? static_cast<double>(s.pictureHeight) / s.pictureWidth * s.areaWidth : 0.0;
    ZoomArea area{s.centreRe, s.centreIm, s.areaWidth, std::nullopt};
    if (p.deep.on) {
        // The same steps in full precision: a quarter of the width or height, or a factor of 2.
        const long w = s.pictureWidth, ph = s.pictureHeight;
        struct Step {
            long reNum, reDen, imNum, imDen, widthNum, widthDen;
        };
        Step step{0, 1, 0, 1, 1, 1};
        switch (virtualKey) {
            case plat::VK_LEFT:
                step = {-1, 4, 0, 1, 1, 1};
                break;
            case plat::VK_RIGHT:
                step = {1, 4, 0, 1, 1, 1};
                break;
            case plat::VK_UP:
                step = {0, 1, ph, 4 * std::max(w, 1L), 1, 1};
                break;
            case plat::VK_DOWN:
                step = {0, 1, -ph, 4 * std::max(w, 1L), 1, 1};
                break;
            case plat::VK_ADD:
                step = {0, 1, 0, 1, 1, 2};
                break;
            case plat::VK_SUBTRACT:
                step = {0, 1, 0, 1, 2, 1};
                break;
            default:
                return false;
        }
        area = deepArea(
            movedPlace(currentPlace(p), step.reNum, step.reDen, step.imNum, step.imDen, step.widthNum, step.widthDen));
    } else {
        switch (virtualKey) {
            case plat::VK_LEFT:
                area.centreRe -= s.areaWidth / 4;
                break;
            case plat::VK_RIGHT:
                area.centreRe += s.areaWidth / 4;
                break;
            case plat::VK_UP:
                area.centreIm += h / 4;
                break;
            case plat::VK_DOWN:
                area.centreIm -= h / 4;
                break;
            case plat::VK_ADD:
                area.areaWidth /= 2;
                break;
            case plat::VK_SUBTRACT:
                area.areaWidth *= 2;
                break;
            default:
                return false;
        }
    }
    if (p.drawState == Drawing || p.drawState == Animating) return true;
    const plat::RECT c = shownPicture(window);
    const int cw = c.right - c.left, ch = c.bottom - c.top;
    if (cw <= 0 || ch <= 0) return true;
    zoomTo(window, static_cast<std::int16_t>(cw), static_cast<std::int16_t>(ch), area);
    return true;
}

}  // namespace spiralux
