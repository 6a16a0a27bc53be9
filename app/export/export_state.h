// What the export feature keeps for the whole run: the file dialog's record
// and the quality of an MP4 export.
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

// The MP4 video's quality: the H.264 constant rate factor (0 lossless to 51,
// lower is better). 12 with full-resolution colour keeps the set's fine detail
// (over 35 dB PSNR against the frames of a zoom film); 4:2:0 colour cannot,
// whatever the rate, since neighbouring pixels of a palette picture differ in hue.
constexpr int defaultMp4Quality = 12;
constexpr int bestMp4Quality = 0, worstMp4Quality = 51;

struct ExportState {
    FileDialogState fileDialog;
    // While set, every file written waits there for the end of the run
    // (spiralux-render: a run that fails replaces nothing).
    HeldFiles* heldFiles = nullptr;
    int mp4Quality = defaultMp4Quality;  // of an MP4 export
};

}  // namespace spiralux
