// Headless backend, system side: what tests set and read of memory, the
// clipboard, beeps, help and WinExec.
#include "platform/headless_system.h"

#include <algorithm>

#include "platform/core/process_state.h"
#include "platform/core/state.h"
#include "platform/headless/headless_backend.h"

namespace plat::headless {

namespace {
// Null when another kind of backend is installed; the callers then do nothing or return an empty
// result.
HeadlessBackend* headlessBackend() { return dynamic_cast<HeadlessBackend*>(core::state().backend.get()); }
}  // namespace

// This and the five setters below store into the core state, so they work with any backend. The
// counts are kept from going negative: -3 is stored as 0.
void failGlobalAlloc(int nth) { core::state().memory.failGlobalAllocIn = std::max(nth, 0); }
void failGlobalLock(int nth) { core::state().memory.failGlobalLockIn = std::max(nth, 0); }
void failLocalAlloc(int nth) { core::state().memory.failLocalAllocIn = std::max(nth, 0); }
void failSurfaceAlloc(int nth) { core::state().memory.failSurfaceIn = std::max(nth, 0); }
void failFileCreation(int nth) { core::state().files.refuseCreationIn = std::max(nth, 0); }
void failFileWrite(int nth) { core::state().files.refuseWriteIn = std::max(nth, 0); }
void limitMemory(std::size_t bytes) { core::state().memory.limit = bytes; }

// Stock objects and whatever the clipboard owns are left out, so the counts cover what the program
// itself still holds.
LiveObjects liveObjects() {
    core::State& s = core::state();
    LiveObjects live;
    s.gdi.dcs.forEach([&](std::uint16_t, const core::DeviceContext&) { ++live.deviceContexts; });
    s.gdi.palettes.forEach([&](std::uint16_t, const core::Palette& p) {
        if (!p.stock && !p.clipboardOwned) ++live.gdiObjects;
    });
    // Serves both tables, so brushes and pens add to the same count as the palettes.
    auto brushOrPen = [&](std::uint16_t, const core::Brush& b) {
        if (!b.stock) ++live.gdiObjects;
    };
    s.gdi.brushes.forEach(brushOrPen);
    s.gdi.pens.forEach(brushOrPen);
    // Makes a visitor for one memory table. It refers to the counter in live rather than copying
    // it, and lockedBlocks collects from both tables; a block locked three times adds 1.
    auto block = [&](int& count) {
        return [&](std::uint16_t, const core::MemoryBlock& b) {
            if (b.clipboardOwned) return;
            ++count;
            if (b.locks > 0) ++live.lockedBlocks;
        };
    };
    s.memory.global.forEach(block(live.globalBlocks));
    s.memory.local.forEach(block(live.localBlocks));
    return live;
}

// Asks whichever backend is installed, without needing a HeadlessBackend.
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

// Returns a copy, which later starts do not change.
std::vector<std::string> processesStarted() {
    HeadlessBackend* b = headlessBackend();
    return b ? b->processStarts().commandLines : std::vector<std::string>{};
}

std::vector<int> waitForStartedProcesses() { return core::waitForStartedProcesses(); }

// Holds for one start: answerProcessStart records the command line, returns this value and sets it
// back to 0. Passing 0 cancels a pending failure.
void failWinExec(UINT result) {
    if (HeadlessBackend* b = headlessBackend()) b->processStarts().failWith = result;
}

}  // namespace plat::headless
