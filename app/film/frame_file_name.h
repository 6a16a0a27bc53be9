// The name of intermediate film frame files: a chosen path split into its
// folder, a name of at most five characters and its extension.
#pragma once

#include <string>

#include "app/core/program_state.h"

namespace spiralux {

// Fills the frame file name from a full path: the folder up to and including
// its last separator (searched from the second character on), of the file
// part the characters before the first dot (at most nameLength), and the
// extension from that dot on. The name is cut between characters, never
// inside a UTF-8 sequence. False, with the target left empty, when the path
// gives no name or a part does not fit its field: a frame file name that
// cannot be formed whole is not formed at all.
bool splitFrameFileName(FrameFileName& target, const char* path, int nameLength);
// The file of film frame k (1-based): directory + name + k in three digits + extension.
std::string frameFilePath(const FrameFileName& f, int k);

}  // namespace spiralux
