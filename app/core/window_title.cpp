#include "app/core/window_title.h"

#include <charconv>

#include "app/core/decimal_text.h"

namespace spiralux {

std::string positionText(const PictureSettings& s) {
    const std::string im = fixedDecimals(s.centreIm, 7);
    char width[32];
    const auto written =
        std::to_chars(width, width + sizeof width, static_cast<double>(s.areaWidth), std::chars_format::general, 2);
    return fixedDecimals(s.centreRe, 7) + (im.front() == '-' ? " " : " +") + im + " i, width " +
           std::string(width, written.ptr);
}

}  // namespace spiralux
