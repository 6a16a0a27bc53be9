// Headless backend, system side: failure injection and read-back of the
// clipboard, beeps, help and started processes.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/types.h"

namespace plat::headless {

// The n-th next call (1: the very next) fails; 0 cancels.
void failGlobalAlloc(int nth);
void failGlobalLock(int nth);
void failLocalAlloc(int nth);

ClipboardContents clipboardContents();
void setClipboardContents(const ClipboardContents& contents);
// Refuse OpenClipboard, as when another program holds it.
void lockClipboard(bool locked);

int beepCount();
// The help file shown last, empty when the help viewer is closed.
std::string helpShown();

}  // namespace plat::headless
