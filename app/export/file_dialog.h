// The program's one file dialog (save mode), shared by pictures and films.
#pragma once

#include "platform/types.h"

namespace spiralux {

enum class FileTypes { Bitmap, Film };

// Empties the file name and runs the save dialog with the type list and flags;
// nonzero when the user chose a name (then in program().fileDialog.file).
int chooseFile(plat::DWORD flags, FileTypes types);

}  // namespace spiralux
