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

std::string positionText(const Place& place, std::int16_t pictureWidth) {
    // -log10(pixel) + 3, from the width's binary exponent and the picture's width.
    const double log10Pixel = place.log10Width() - std::log10(std::max<int>(pictureWidth, 1));
    const long decimals = std::isfinite(log10Pixel) ? std::max(7L, static_cast<long>(std::ceil(-log10Pixel)) + 3) : 7L;
    auto centre = [&](const BigReal& v) {
        // Significant digits: the decimals and the digits before the point.
        long whole = 1;
        if (!mpfr_zero_p(v.get())) {
            BigReal magnitude(0.0, 64);
            mpfr_abs(magnitude.get(), v.get(), MPFR_RNDN);
            mpfr_log10(magnitude.get(), magnitude.get(), MPFR_RNDN);
            whole = static_cast<long>(std::floor(magnitude.toDouble())) + 1;
        }
        const long digits = std::clamp(whole + decimals, 1L, static_cast<long>(maxPlaceDigits));
        return bigDecimalText(v, static_cast<std::size_t>(digits), true);
    };
    const std::string im = centre(place.centreIm);
    return centre(place.centreRe) + (im.front() == '-' ? " " : " +") + im + " i, width " + bigDecimalText(place.width, 2);
}

}  // namespace spiralux
