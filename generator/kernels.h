// The two iteration kernels of z -> z^2 + c and the conversion to fixed point.
// Fixed point: a signed 32-bit r stands for r / 2^29, range [-4, 4).
#pragma once

#include <cstdint>

#include "generator/extended.h"
#include "generator/generator_state.h"

namespace spiralux::gen {

// v * 2^29 rounded half away from zero, low 32 bits of the 64-bit truncation.
inline std::int32_t ToFixed(double v) {
    const Extended p = Extended(v) * Extended(536870912.0);
    const Extended zero(0.0);
    const Extended half(0.5);
    const Extended rounded = (p > zero) ? p + half : p - half;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(truncToInt64(rounded))));
}

// Iterates the point (fixedRe, fixedIm) of the state up to maxIterations times,
// testing z1 ... zN. Returns 1 and sets escapeCount (k - 1 for a first escape
// at zk) when the orbit leaves |z| < 2, else 0.
inline int IterateFixed(GeneratorState& st) {
    const std::int32_t cr = st.fixedRe;
    const std::int32_t ci = st.fixedIm;
    std::int32_t zr = cr;
    std::int32_t zi = ci;
    const std::uint16_t bound = static_cast<std::uint16_t>(st.maxIterations);
    std::uint16_t countdown = bound;
    constexpr std::int64_t two60 = std::int64_t{1} << 60;
    for (;;) {
        const std::int64_t p = std::int64_t{zr} * zr;
        if (p >= two60) break;
        const std::int64_t q = std::int64_t{zi} * zi;
        if (q >= two60) break;
        const std::uint32_t zr2 = static_cast<std::uint32_t>(p >> 29);
        const std::uint32_t zi2 = static_cast<std::uint32_t>(q >> 29);
        if (zr2 + zi2 >= 0x80000000u) break;
        // The shift by 28 instead of 29 supplies the factor 2 of 2 zr zi.
        const std::uint32_t twoRI = static_cast<std::uint32_t>(static_cast<std::uint64_t>((std::int64_t{zr} * zi) >> 28));
        zi = static_cast<std::int32_t>(twoRI + static_cast<std::uint32_t>(ci));
        zr = static_cast<std::int32_t>(zr2 - zi2 + static_cast<std::uint32_t>(cr));
        if (--countdown == 0) return 0;
    }
    st.escapeCount = static_cast<std::int16_t>(bound - countdown);
    return 1;
}

// Iterates c = cr + i ci from z = 0 in extended precision, with the squared
// magnitude rounded to a double, testing z1 ... z(N+1). Returns the count k of
// the first escaping zk, or -1 when the point counts as inside.
// The count is kept wider than 16 bits so that a bound of 32767 still ends.
inline int IterateFloat(double cr, double ci, int maxIterations) {
    if (maxIterations < 0) return -1;
    const Extended ecr(cr);
    const Extended eci(ci);
    const Extended two(2.0);
    Extended zr(0.0);
    Extended zi(0.0);
    // zr^2 and zi^2 of the magnitude are the squares the next step needs:
    // computing them once gives the same values as computing them twice.
    Extended zr2(0.0);
    Extended zi2(0.0);
    double m = 0.0;
    int count = 0;
    while (m < 4.0) {
        const Extended t = zr2 - zi2 + ecr;
        zi = two * zr * zi + eci;
        zr = t;
        zr2 = zr * zr;
        zi2 = zi * zi;
        m = roundToDouble(zr2 + zi2);
        if (++count > maxIterations) break;
    }
    return m >= 4.0 ? count : -1;
}

}  // namespace spiralux::gen
