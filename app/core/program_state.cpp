/*
 * Keeps one Program, built on first use; a reset assigns over it, so references stay valid.
 */
#include "app/core/program_state.h"

namespace spiralux {

namespace {
Program& instance() {
    static Program p;
    return p;
}
}  // namespace

Program& program() { return instance(); }

void resetProgram() { instance() = Program{}; }

}  // namespace spiralux
