// Headless backend, system side: what tests set and read of memory, the
// clipboard, beeps, help and WinExec.
#include "platform/headless_system.h"

#include <algorithm>

#include "platform/core/state.h"
#include "platform/headless/headless_backend.h"

namespace plat::headless {

namespace {
HeadlessBackend* headlessBackend() { return dynamic_cast<HeadlessBackend*>(core::state().backend.get()); }
}  // namespace

void failGlobalAlloc(int nth) { core::state().memory.failGlobalAllocIn = std::max(nth, 0); }
void failGlobalLock(int nth) { core::state().memory.failGlobalLockIn = std::max(nth, 0); }
void failLocalAlloc(int nth) { core::state().memory.failLocalAllocIn = std::max(nth, 0); }
void failSurfaceAlloc(int nth) { core::state().memory.failSurfaceIn = std::max(nth, 0); }
void limitMemory(std::size_t bytes) { core::state().memory.limit = bytes; }

ClipboardContents clipboardContents() { return backend().clipboard(); }
void setClipboardContents(const ClipboardContents& contents) { backend().setClipboard(contents); }
void lockClipboard(bool locked) { core::state().clipboard.lockedElsewhere = locked; }

int beepCount() {
    const HeadlessBackend* b = headlessBackend();
    return b ? b->beeps() : 0;
}

std::string helpShown() {
    const HeadlessBackend* b = headlessBackend();
    return b ? b->helpShown() : std::string{};
}

void startRealProcesses(bool real) {
    if (HeadlessBackend* b = headlessBackend()) b->processStarts().real = real;
}

std::vector<std::string> processesStarted() {
    HeadlessBackend* b = headlessBackend();
    return b ? b->processStarts().commandLines : std::vector<std::string>{};
}

void failWinExec(UINT result) {
    if (HeadlessBackend* b = headlessBackend()) b->processStarts().failWith = result;
}

}  // namespace plat::headless
