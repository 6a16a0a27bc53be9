/*
 * Turns one running count of finished rows into a pass number from 1 to 4 and a percentage of the
 * rows of all four passes together. A scan calls start before counting rows, and progress works
 * everything out from the count.
 */
#include "generator/draw_progress.h"

#include <algorithm>

namespace spiralux::gen {

namespace {
// Rows of the pass with grid step s: every s-th row from the top.
int passRows(int height, int s) { return (height + s - 1) / s; }
}  // namespace

void ProgressCount::start(int height, int step, int row) {
    height_ = std::max(height, 0);
    done_ = 0;
    // Credits the coarser passes in full: height 100, step 2, row 10 gives 13 + 25 + 5 = 43 of 188
    // rows, which progress reports as pass 3, 22 percent.
    for (int s = 8; s > step; s >>= 1) done_ += passRows(height_, s);
    done_ += (std::max(row, 0) + step - 1) / step;
}

DrawProgress ProgressCount::progress() const {
    int total = 0;
    int pass = 0;
    int index = 1;
    for (int s = 8; s >= 1; s >>= 1, ++index) {
        total += passRows(height_, s);
        if (pass == 0 && done_ < total) pass = index;
    }
    if (total == 0) return {};
    if (pass == 0) pass = 4;
    return {static_cast<std::int16_t>(pass), static_cast<std::int16_t>(std::min(done_, total) * 100 / total)};
}

ProgressCount& progressCount() {
    static ProgressCount count;
    return count;
}

}  // namespace spiralux::gen
