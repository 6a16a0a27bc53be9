/*
 * Turns picture settings into the edges, lengths and number format of a generator call.
 * generatorArguments derives the lengths, then fixedPointAdequate quantises each and compares it
 * with the original. areaInFixedRange is a separate check on the result and does not change the
 * format chosen.
 */
#include "app/drawing/generator_arguments.h"

#include <cstdint>

namespace spiralux {

namespace {

// v * 2^29 rounded half away from zero, its 64-bit truncation cut to 32 bits.
std::int32_t quantise(double v) {
    const long double p = static_cast<long double>(v) * 536870912.0L;
    const long double rounded = p > 0 ? p + 0.5L : p - 0.5L;
    // Written as a negation so that NaN, which fails both comparisons, also gives 0.
    if (!(rounded < 0x1p63L && rounded > -0x1p63L)) return 0;  // the x87's indefinite integer has low bits 0
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(rounded))));
}

}  // namespace

bool fixedPointAdequate(double pixelSize, double areaWidth, double areaHeight, double tolerance) {
    for (double v : {pixelSize, areaWidth, areaHeight}) {
        // With tolerance 0.05 a length of 10.4 units passes as 10 (ratio 1.04), while 1.4 units
        // fails as 1. A length of 4 wraps to -4 and fails too.
        const double q = quantise(v) / 536870912.0;
        if (q == 0) return false;
        const double r = v / q;
        if (r < 1 - tolerance || r > 1 + tolerance) return false;
    }
    return true;
}

GeneratorArguments generatorArguments(const PictureSettings& s, double tolerance) {
    GeneratorArguments a{};
    a.pixelSize = s.areaWidth / s.pictureWidth;
    a.areaHeight = static_cast<double>(s.pictureHeight) / s.pictureWidth * s.areaWidth;
    a.leftRe = s.centreRe + (-0.5) * s.areaWidth;
    a.bottomIm = s.centreIm + (-0.5) * a.areaHeight;
    a.fixedPoint = fixedPointAdequate(a.pixelSize, s.areaWidth, a.areaHeight, tolerance);
    return a;
}

bool areaInFixedRange(const GeneratorArguments& a, const PictureSettings& s) {
    const double right = a.leftRe + s.areaWidth;
    const double top = a.bottomIm + a.areaHeight;
    // Half open: an edge at exactly 4 is outside, one at -4 inside.
    auto inside = [](double v) { return v >= -4.0 && v < 4.0; };
    return inside(a.leftRe) && inside(right) && inside(a.bottomIm) && inside(top);
}

}  // namespace spiralux
