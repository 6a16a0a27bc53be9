// The name of intermediate film frame files: a chosen path split into its
// folder, a name of at most five characters and its extension.
#pragma once

#include "app/shell/program_state.h"

namespace spiralux {

// Fills the frame file name from a full path: the folder up to and including
// its last separator (searched from the second character on), of the file
// part the characters before the first dot (at most nameLength), and the
// extension from that dot on. Each part is cut to its field's room.
void splitFrameFileName(FrameFileName& target, const char* path, int nameLength);

}  // namespace spiralux
