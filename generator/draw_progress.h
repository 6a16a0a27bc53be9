// How far the scan has come, kept for the program's progress read-out: the
// rows of the picture's passes that are finished, counted where the scan
// pumps (once per finished row, in row order, on the calling thread).
#pragma once

#include "protocol/generator_protocol.h"

namespace spiralux::gen {

class ProgressCount {
public:
    // A scan of a picture `height` rows high begins, or resumes, at row
    // `row` of the pass with grid step `step` (8, 4, 2 or 1).
    void start(int height, int step, int row);
    // One more row is finished.
    void rowDone() { ++done_; }
    DrawProgress progress() const;

private:
    int height_ = 0;
    int done_ = 0;
};

// The one count, read by mand_progress.
ProgressCount& progressCount();

}  // namespace spiralux::gen
