// Headless backend, system side: failure injection and read-back of the
// clipboard, beeps, help and started processes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/types.h"

namespace plat::headless {

// The n-th next call (1: the very next) fails; 0 cancels.
void failGlobalAlloc(int nth);
void failGlobalLock(int nth);
void failLocalAlloc(int nth);
// The n-th next window surface that needs new memory gets none (the window
// keeps its size, or is not created), as when the machine is out of memory.
void failSurfaceAlloc(int nth);
// The n-th next file creation or write of the program's file writer is
// refused, as by a folder that cannot be written or a full disk; 0 cancels.
void failFileCreation(int nth);
void failFileWrite(int nth);
// Leaves the model this many bytes of memory for global and local blocks
// together, as on a machine short of memory; reset() lifts the limit.
void limitMemory(std::size_t bytes);

// Objects the program made and has not released: device contexts got and not
// released, palettes, brushes and pens not deleted (stock objects and those
// the clipboard owns aside), global and local blocks not freed (those the
// clipboard owns aside), and blocks still locked.
struct LiveObjects {
    int deviceContexts = 0;
    int gdiObjects = 0;
    int globalBlocks = 0;
    int localBlocks = 0;
    int lockedBlocks = 0;
    bool operator==(const LiveObjects&) const = default;
};
LiveObjects liveObjects();

// The clipboard's store, as another program would see and change it.
ClipboardContents clipboardContents();
void setClipboardContents(const ClipboardContents& contents);
// Refuse OpenClipboard, as when another program holds it.
void lockClipboard(bool locked);

int beepCount();
// The help file shown last, empty when the help viewer is closed.
std::string helpShown();

// WinExec under the headless backend records its command line and starts
// nothing (it reports success), unless real processes are asked for.
void startRealProcesses(bool real);
// The command lines WinExec was given since the last reset.
std::vector<std::string> processesStarted();
// The next WinExec fails with this result (below 32) and starts nothing.
void failWinExec(UINT result);
// Waits for every process WinExec started since the last call (the last 64
// at most) that has not ended yet; their exit codes in starting order (-1 for one that did not exit normally).
std::vector<int> waitForStartedProcesses();

}  // namespace plat::headless
