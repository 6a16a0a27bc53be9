// The headless backend: no presentation, everything driven and read by tests
// and by the batch renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display_model.h"
#include "platform/types.h"

namespace plat::headless {

// The display models (platform/display_model.h), under the names tests use.
using plat::display16;
using plat::display2;
using plat::DisplayModel;
using plat::paletteDisplay256;
using plat::trueColourDisplay;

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
