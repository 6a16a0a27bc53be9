// What the export feature keeps for the whole run: the file dialog's record.
#pragma once

#include <cstdint>

#include "app/core/limits.h"

namespace spiralux {

class HeldFiles;

// The one file dialog's record, kept for the whole run: its buffers (room
// for any full path) and the type chosen last (0 until a dialog has been
// completed).
struct FileDialogState {
    bool initialised = false;
    char file[maxPathLength] = {};
    char title[maxPathLength] = {};
    std::uint32_t typeIndex = 0;
};

struct ExportState {
    FileDialogState fileDialog;
    // While set, every file written waits there for the end of the run
    // (spiralux-render: a run that fails replaces nothing).
    HeldFiles* heldFiles = nullptr;
};

}  // namespace spiralux
