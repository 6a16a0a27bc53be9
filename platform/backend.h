// What a presentation backend (the desktop, or none for tests) does for the core.
#pragma once

#include <memory>

#include "platform/types.h"

namespace plat {

class Backend {
public:
    virtual ~Backend() = default;
    // Turns waiting native input (mouse, keys, menu picks, resizes, closing)
    // into queued messages. Called whenever the queue is read.
    virtual void collectInput() {}
    // Blocks until native input may be there or the timeout (milliseconds, -1
    // for none) has passed.
    virtual void waitForInput(int timeoutMs) = 0;
    // Milliseconds since some fixed start, for GetTickCount and timers.
    virtual DWORD tickCount() = 0;
    // The model changed: a window appeared, went, moved, was retitled, or a
    // part of its surface was drawn.
    virtual void windowCreated(HWND) {}
    virtual void windowDestroyed(HWND) {}
    virtual void windowChanged(HWND) {}
    virtual void surfaceChanged(HWND, const RECT&) {}
};

// Installs the backend; until one is installed the headless one serves.
void setBackend(std::unique_ptr<Backend> backend);
Backend& backend();

}  // namespace plat
