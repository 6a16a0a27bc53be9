/*
 * Clears the platform model, then the program's records, and installs a given backend last.
 */
#include "app/shell/fresh_start.h"

#include "app/core/program_state.h"
#include "platform/headless.h"

namespace spiralux {

void startAfresh(std::unique_ptr<plat::Backend> backend) {
    plat::headless::reset();
    resetProgram();
    if (backend) plat::setBackend(std::move(backend));
}

}  // namespace spiralux
