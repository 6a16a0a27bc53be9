// The headless backend's input: what tests feed arrives as messages.
#include "platform/headless/headless_backend.h"

namespace plat::headless {

void HeadlessBackend::collectInput() {}

void HeadlessBackend::waitForInput(int timeoutMs) {
    if (timeoutMs > 0) clock_ += static_cast<DWORD>(timeoutMs);
}

void HeadlessBackend::setCursor(HCURSOR) {}

}  // namespace plat::headless
