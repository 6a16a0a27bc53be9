// The settings line reader: any text is read without fault, and a line it
// accepts carries only values the program's own dialogs and menus allow.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/core/settings_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);  // the reader stops at a 0 as at the end
    spiralux::PictureSettings s{};
    spiralux::setStartupDefaults(s);
    const spiralux::PictureSettings before = s;
    spiralux::DeepZoom deep;
    const std::int16_t level = spiralux::parseSettingsLine(line.c_str(), s, &deep);
    if (level == 0) {
        if (std::memcmp(&s, &before, sizeof s) != 0 || deep.on) std::abort();  // a refused line changes nothing
        return 0;
    }
    // A Deep Zoom group carries a place of some width, its rounding in the doubles, a bound the line's own cut.
    if (deep.on && (!spiralux::isPlaceWidth(deep.place.width) || !deep.place.roundsTo(s) || deep.iterations < 1 ||
                    deep.iterations > spiralux::deepIterationLimit ||
                    std::min(deep.iterations, spiralux::shallowIterationLimit) != s.iterations))
        std::abort();
    const bool inRange = level >= 1 && s.pictureWidth >= 1 && s.pictureHeight >= 1 && s.iterations >= 1 &&
                         s.frameCount >= 2 && s.frameCount <= 500 && s.zoomPercent >= 1 && s.zoomPercent <= 99 &&
                         s.iterationBase >= 1 && s.iterationBase <= 999 && s.iterationIncrease >= 1 &&
                         s.iterationIncrease <= 100 && s.backgroundIndex >= 0 && s.backgroundIndex <= 255 &&
                         (s.showInterval == 0 || (s.showInterval >= 100 && s.showInterval <= 10000)) &&
                         s.algorithm >= 0 && s.algorithm <= 2;
    if (!inRange) std::abort();
    return 0;
}
