/*
 * Composes the status line's text from the program state and hands it to the window. A mouse move
 * stores the pointer's place and refreshes the line; other callers can refresh it through
 * updateStatusLine, which reuses the stored place. The text comes from doubles, unless Deep Zoom
 * is on and the place or the iteration bound needs the full-precision form.
 */
#include "app/drawing/status_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/core/deep_zoom.h"
#include "app/core/window_title.h"
#include "app/drawing/generator_arguments.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

int pointDecimals(double pixelSize) {
    // The negated test also catches NaN, which would otherwise reach the cast to int.
    if (!(pixelSize > 0) || pixelSize >= 1) return 0;
    // For 0.00025, -log10 is about 3.6, so 4 decimals.
    return std::clamp(static_cast<int>(std::ceil(-std::log10(pixelSize))), 0, 17);
}

namespace {

// The status line of a place finer than a double shows (Deep Zoom on): the
// pixel's point with the digits Show Position gives, the width, the 32-bit bound.
std::string deepStatusLineText(const Program& p, const Place& place, int x, int y) {
    const PictureSettings& s = p.settings;
    std::string text;
    if (s.pictureWidth > 0 && s.pictureHeight > 0 && x >= 0 && y >= 0 && x < s.pictureWidth && y < s.pictureHeight) {
        const long w = s.pictureWidth, h = s.pictureHeight;
        // Offsets from the centre as fractions of the width, in whole numbers to stay exact. In a
        // 400 by 300 picture, x = 100 gives -200/800, a quarter of the width to the left; y = 0
        // gives 300/800, half the height up.
        const Place point = movedPlace(place, 2L * x - w, 2L * w, 2L * (h - y) - h, 2L * w, 1, 1);
        const std::string position = positionText(point, s.pictureWidth);
        // The cut drops the text from " i, " on, so the " i" is put back.
        text = position.substr(0, position.find(" i, ")) + " i    ";
    }
    return text + "width " + bigDecimalText(place.width, 6) + "    iterations " + std::to_string(iterationBound(p));
}

}  // namespace

std::string statusLineText(const Program& p, int x, int y) {
    const PictureSettings& s = p.settings;
    if (p.deep.on) {
        const Place place = currentPlace(p);
        // Any one of three reasons picks the deep text: pixels too fine for doubles, a place the
        // settings' doubles do not hold exactly, or a bound above the shallow limit. The negated
        // comparison sends a NaN pixel size there too.
        if (!(s.areaWidth / s.pictureWidth >= minimumPixelSize) || !(place == Place::ofSettings(s)) ||
            iterationBound(p) > shallowIterationLimit)
            return deepStatusLineText(p, place, x, y);
    }
    char text[160];
    int n = 0;
    if (s.pictureWidth > 0 && s.pictureHeight > 0 && x >= 0 && y >= 0 && x < s.pictureWidth && y < s.pictureHeight) {
        // The generator's point for the pixel: rows run down from the top edge, columns right from the left.
        const GeneratorArguments a = generatorArguments(s, fixedPointTolerance);
        const double re = a.leftRe + x * a.pixelSize;
        // The imaginary part counts up from the bottom edge while y counts down, so y = 0 gives
        // the top edge.
        const double im = a.bottomIm + (s.pictureHeight - y) * a.pixelSize;
        const int d = pointDecimals(a.pixelSize);
        n = std::snprintf(text, sizeof text, "%.*f %+.*f i    ", d, re, d, im);
    }
    // n is where the next part begins; it is still 0 when the pointer is off the picture, and the
    // line then starts with the width.
    n += std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "width %.6g    iterations %d", s.areaWidth,
                       static_cast<int>(s.iterations));
    // generatorProgress may be unset, so it is tested before the call; pass 0 adds nothing.
    if ((p.drawState == Drawing || p.drawState == Paused) && p.generatorProgress) {
        const DrawProgress progress = p.generatorProgress();
        if (progress.pass > 0)
            std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "    pass %d of 4, %d %%",
                          static_cast<int>(progress.pass), static_cast<int>(progress.percent));
    }
    return text;
}

void updateStatusLine(plat::HWND window) {
    const Program& p = program();
    if (!p.statusLine) return;
    plat::SetStatusText(window, statusLineText(p, p.drawing.pointerX, p.drawing.pointerY).c_str());
}

void statusLinePointer(plat::HWND window, plat::LPARAM lParam) {
    Program& p = program();
    // The signed cast matters while the mouse is captured: left of the window the word 0xFFFF must
    // become -1, which the bounds test in statusLineText rejects, not 65535.
    p.drawing.pointerX = static_cast<std::int16_t>(plat::LOWORD(lParam));
    p.drawing.pointerY = static_cast<std::int16_t>(plat::HIWORD(lParam));
    updateStatusLine(window);
}

}  // namespace spiralux
