// The headless backend: no presentation, everything driven and read by tests
// and by the batch renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace plat::headless {

// What the display reports to GetDeviceCaps, and how it shows colours: with
// RC_PALETTE it has a 256-entry hardware palette (the static colours at 0 to
// 9 and 246 to 255, the rest for the realised palette); without it, NUMCOLORS
// 1 to 16 makes a display of fixed colours (2: black and white, else the 16
// standard colours) that shows every colour as the nearest of them; any other
// count is a true-colour display.
struct DisplayModel {
    int sizePalette = 0;   // SIZEPALETTE
    int numColors = -1;    // NUMCOLORS
    bool rcPalette = false; // RC_PALETTE in RASTERCAPS
};

// The desktop's true-colour display, and the ones tests can choose.
constexpr DisplayModel trueColourDisplay{0, -1, false};
constexpr DisplayModel paletteDisplay256{256, 20, true};
constexpr DisplayModel display16{0, 16, false};
constexpr DisplayModel display2{0, 2, false};

// Forgets every window, class, object and queued message and installs the
// headless backend with a fake clock at 0, a true-colour display and a
// 1024 x 768 screen.
void reset();
// Chooses the display; the hardware palette starts afresh with its static colours.
void setDisplay(const DisplayModel& display);
// The screen, whose work area is all of it, or a screen and its work area.
void setScreenSize(int width, int height);
void setScreen(const RECT& screen, const RECT& workArea);

// Fake clock of the headless backend.
void advanceClock(DWORD milliseconds);
// Each GetTickCount call moves the fake clock on by this much afterwards (0,
// the default, leaves it still), so that a program that waits by reading the
// tick count in a loop gets on.
void setTickCountStep(DWORD milliseconds);

// Surface read-back: 0x00RRGGBB per pixel, rows top to bottom.
int surfaceWidth(HWND hwnd);
int surfaceHeight(HWND hwnd);
std::uint32_t surfacePixel(HWND hwnd, int x, int y);
const std::vector<std::uint32_t>& surface(HWND hwnd);

}  // namespace plat::headless
