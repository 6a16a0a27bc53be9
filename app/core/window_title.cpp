#include "app/core/window_title.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/core/decimal_text.h"

namespace spiralux {

namespace {

// Decimals that put the centre's last digit at a thousandth of the width at
// most (finer than a pixel of any picture up to 1000 pixels wide), and no more,
// so that the title stays short for the areas seen most.
int positionDecimals(double width) {
    constexpr int fewest = 3, most = 20;
    if (!(width > 0) || !std::isfinite(width)) return fewest;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(width))) + 3, fewest, most);
}

}  // namespace

std::string positionText(const PictureSettings& s) {
    const int places = positionDecimals(s.areaWidth);
    const std::string im = fixedDecimals(s.centreIm, places);
    char width[32];
    const auto written =
        std::to_chars(width, width + sizeof width, static_cast<double>(s.areaWidth), std::chars_format::general, 2);
    return fixedDecimals(s.centreRe, places) + (im.front() == '-' ? " " : " +") + im + " i, width " +
           std::string(width, written.ptr);
}

}  // namespace spiralux
