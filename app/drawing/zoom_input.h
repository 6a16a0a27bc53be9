// Dragging the zoom rectangle with the left button, and Zoom in.
#pragma once

#include <optional>

#include "app/core/place.h"
#include "platform/types.h"

namespace spiralux {

// WM_LBUTTONDOWN, WM_MOUSEMOVE and WM_LBUTTONUP of the main window.
void zoomMouse(plat::HWND window, plat::UINT message, plat::LPARAM lParam);
// Erases the old outline, then starts a selection at the point or spans it to the point.
void trackSelection(plat::HWND window, int x, int y, bool start);

// The doubles, and with Deep Zoom on the place in full precision they round.
struct ZoomArea {
    double centreRe, centreIm, areaWidth;
    std::optional<Place> place;
};
// The area the selection covers, mapped onto the picture as it is shown.
ZoomArea selectionToArea(plat::HWND window);
// Zoom in (command 516).
void zoomIn(plat::HWND window);
// WM_MOUSEWHEEL: each notch away from the user halves the width, each notch
// toward the user doubles it, about the point under the pointer, which stays
// under it; the zoom goes the way Zoom in goes (same or new window). Nothing
// while a picture is drawn or a film played.
void wheelZoom(plat::HWND window, plat::WPARAM wParam, plat::LPARAM lParam);
// WM_KEYDOWN of the main window: the arrows move the area by a quarter of the
// picture's width or height (Right and Up toward larger real and imaginary
// parts), + and - zoom x2 in and out about the centre, all by the wheel's
// path; Esc pauses a drawing. False for any other key, and nothing while a
// picture is drawn (but Esc) or a film played.
bool navigationKey(plat::HWND window, plat::UINT virtualKey);

}  // namespace spiralux
