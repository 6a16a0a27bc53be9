// Keeping the interface alive during a scan: one message per finished row.
#pragma once

#include "generator/generator_state.h"
#include "protocol/generator_protocol.h"

namespace spiralux::gen {

// Takes one waiting message, if any, notes a Pause drawing command in the
// state and dispatches the message.
void pumpOneMessage(GeneratorState& st);
// After each finished row of a scan: counts the row for the progress
// read-out, then takes one message as pumpOneMessage does.
void pumpAfterRow(GeneratorState& st);

// The scan may go on only while its copy of the draw state is Drawing.
inline bool mustStop(const GeneratorState& st) { return scanMustStop(st.drawState); }

}  // namespace spiralux::gen
