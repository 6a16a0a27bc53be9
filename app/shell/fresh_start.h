// A fresh program on a fresh platform model, as a new process has them: for
// the render tool and the tests, which run the program many times in one process.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace spiralux {

// Forgets every window, object and record of the platform model and resets
// the program's records, then installs the backend (the headless one when
// none is given).
void startAfresh(std::unique_ptr<plat::Backend> backend = nullptr);

}  // namespace spiralux
