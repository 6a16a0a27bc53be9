/*
 * Keeps the one State of the process, created on first use, and gives access to its backend.
 * state() installs the default backend whenever none is set, so setBackend with null brings the
 * default back at the next access. Surface::resize asks that same state whether pixels are kept at
 * all and whether memory allows the new size.
 */
#include "platform/core/state.h"

#include <algorithm>
#include <new>

namespace plat::core {

bool Surface::resize(int w, int h, std::uint32_t fill) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width && h == height) return true;  // nothing to copy: no second surface at once
    if (!state().backend->keepsSurfaces()) {
        pixels = {};
        width = w;
        height = h;
        return true;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // For 640 by 480 this asks for 307200 pixels, 1228800 bytes; the division check comes before
    // the product so that it cannot overflow.
    if (failsNow(state().memory.failSurfaceIn) || count > SIZE_MAX / sizeof(std::uint32_t) ||
        !memoryAffordable(count * sizeof(std::uint32_t)))
        return false;
    // Filled apart from the old pixels, so a failed allocation leaves the surface unchanged.
    std::vector<std::uint32_t> next;
    try {
        next.assign(count, fill);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int y = 0; y < std::min(h, height); ++y)
        for (int x = 0; x < std::min(w, width); ++x)
            next[static_cast<std::size_t>(y) * w + x] = pixels[static_cast<std::size_t>(y) * width + x];
    pixels = std::move(next);
    width = w;
    height = h;
    return true;
}

State& state() {
    static State instance;
    if (!instance.backend) instance.backend = makeDefaultBackend();
    return instance;
}

void resetState() {
    State& s = state();
    s = State{};
    s.backend = makeDefaultBackend();
}

}  // namespace plat::core

namespace plat {

void setBackend(std::unique_ptr<Backend> b) { core::state().backend = std::move(b); }

Backend& backend() { return *core::state().backend; }

}  // namespace plat
