// The processes WinExec started.
#pragma once

#include <vector>

namespace plat::core {

// Waits for every started process not reaped yet; their exit codes in
// starting order (-1 for one that did not exit normally).
std::vector<int> waitForStartedProcesses();

}  // namespace plat::core
