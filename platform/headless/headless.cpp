/*
 * Lets tests drive the headless backend and read back what was drawn. Clock and screen calls go to
 * the backend held in the core state, while the display choice is written into that state
 * directly. Surface readers look the window up by handle and throw when there is none.
 */
#include "platform/headless.h"

#include <memory>
#include <stdexcept>

#include "platform/core/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/scripted_answers.h"

namespace plat::core {
std::unique_ptr<Backend> makeDefaultBackend() { return std::make_unique<headless::HeadlessBackend>(); }
}  // namespace plat::core

namespace plat::headless {

namespace {
core::Window& windowOrThrow(HWND hwnd) {
    core::Window* w = core::state().window(hwnd);
    if (!w) throw std::invalid_argument("no such window");
    return *w;
}
}  // namespace

void reset() {
    core::resetState();
    forgetScriptedAnswers();
}

void setDisplay(const DisplayModel& display) { core::state().gdi.display = display; }

void setScreenSize(int width, int height) { setScreen(RECT{0, 0, width, height}, RECT{0, 0, width, height}); }

void setScreen(const RECT& screen, const RECT& workArea) {
    // Under a backend of another type the cast gives null and the call does nothing.
    if (auto* b = dynamic_cast<HeadlessBackend*>(core::state().backend.get()))
        b->setScreenArea(ScreenArea{screen, workArea});
}

void advanceClock(DWORD milliseconds) {
    if (auto* b = dynamic_cast<HeadlessBackend*>(core::state().backend.get())) b->advance(milliseconds);
}

void setTickCountStep(DWORD milliseconds) {
    if (auto* b = dynamic_cast<HeadlessBackend*>(core::state().backend.get())) b->setTickCountStep(milliseconds);
}

int surfaceWidth(HWND hwnd) { return windowOrThrow(hwnd).surface.width; }
int surfaceHeight(HWND hwnd) { return windowOrThrow(hwnd).surface.height; }

std::uint32_t surfacePixel(HWND hwnd, int x, int y) {
    const core::Surface& s = windowOrThrow(hwnd).surface;
    // A surface can have a size but no pixels, so bounds checks alone would not protect the index.
    if (!s.holdsPixels() || x < 0 || y < 0 || x >= s.width || y >= s.height)
        throw std::out_of_range("pixel outside the surface");
    // At width 10, pixel (3, 2) is entry 2 * 10 + 3 = 23.
    return s.pixels[static_cast<std::size_t>(y) * s.width + x];
}

// The window's own vector, not a copy: the reference must not outlive the window.
const std::vector<std::uint32_t>& surface(HWND hwnd) { return windowOrThrow(hwnd).surface.pixels; }

}  // namespace plat::headless
