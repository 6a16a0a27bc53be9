// The backend without presentation: a fake clock and nothing to wait for.
#pragma once

#include "platform/backend.h"

namespace plat::headless {

class HeadlessBackend : public Backend {
public:
    // Nothing outside the process can arrive, so waiting moves the fake clock
    // to the end of the timeout (the next due timer).
    void waitForInput(int timeoutMs) override {
        if (timeoutMs > 0) clock_ += static_cast<DWORD>(timeoutMs);
    }
    DWORD tickCount() override { return clock_; }
    void advance(DWORD ms) { clock_ += ms; }

private:
    DWORD clock_ = 0;
};

}  // namespace plat::headless
