// The headless backend's input: what tests feed arrives as messages through
// the input entry points at once, so there is nothing to collect.
#include <stdexcept>

#include "platform/headless/headless_backend.h"

namespace plat::headless {

void HeadlessBackend::collectInput() {}

// Nothing outside the process can arrive: waiting for a timer moves the fake
// clock on to it, and waiting with no timer running could never end.
void HeadlessBackend::waitForInput(int timeoutMs) {
    if (timeoutMs < 0)
        throw std::logic_error("headless backend: waiting for input with an empty queue and no timer running");
    clock_ += static_cast<DWORD>(timeoutMs);
}

// The cursor is kept by the core (headless::currentCursor); nothing to show.
void HeadlessBackend::setCursor(HCURSOR) {}

}  // namespace plat::headless
