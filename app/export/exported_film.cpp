/*
 * Translates the playback settings into a frame order, a loop flag and a frame time for export.
 */
#include "app/export/exported_film.h"

#include <algorithm>

#include "app/film/animation.h"

namespace spiralux {

std::vector<int> exportOrder(int count, const PictureSettings& s) {
    std::vector<int> order;
    if (count <= 0) return order;
    const bool reverse = s.reverse != 0;
    const int first = reverse ? count - 1 : 0;
    const int step = reverse ? -1 : 1;
    for (int k = 0; k < count; ++k) order.push_back(first + k * step);
    // The return leg omits both end frames: four frames give 0 1 2 3 2 1, or 3 2 1 0 1 2 reversed,
    // and one or two frames gain nothing.
    if (s.pong != 0)
        for (int k = count - 2; k >= 1; --k) order.push_back(first + k * step);
    return order;
}

bool exportLoops(const PictureSettings& s) { return s.pong != 0 || s.continuous != 0; }

int exportFrameMilliseconds(const PictureSettings& s) {
    constexpr int shortest = 20;
    return std::max(animationDelay(s.animSpeed), shortest);
}

}  // namespace spiralux
