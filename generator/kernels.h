// The two iteration kernels of z -> z^2 + c and the conversion to fixed point.
// Fixed point: a signed 32-bit r stands for r / 2^29, range [-4, 4).
#pragma once

#include <cstdint>

#include "generator/extended.h"

namespace spiralux::gen {

// v * 2^29 rounded half away from zero, low 32 bits of the 64-bit truncation.
inline std::int32_t ToFixed(double v) {
    const Extended p = Extended(v) * Extended(536870912.0);
    const Extended zero(0.0);
    const Extended half(0.5);
    const Extended rounded = (p > zero) ? p + half : p - half;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(truncToInt64(rounded))));
}

namespace detail {

// The one fixed-point loop: continues an orbit at zr + i zi from step `done`
// towards the step limit. Returns the escape count (k - 1 for a first escape
// at zk), or -1 when the point counts as inside.
inline int continueFixed(std::int32_t zr, std::int32_t zi, std::int32_t cr, std::int32_t ci, std::uint32_t done,
                         std::uint32_t limit) {
    for (;;) {
        const std::int64_t p = std::int64_t{zr} * zr;
        const std::int64_t q = std::int64_t{zi} * zi;
        // The three escape tests in one: zr^2 >= 2^60, zi^2 >= 2^60, or the
        // 32-bit sum of the shifted squares >= 2^31 all mean that this 64-bit
        // sum is >= 2^31 (each shifted square is below 2^31 unless its own
        // test holds, so the 32-bit sum cannot wrap).
        if (static_cast<std::uint64_t>(p >> 29) + static_cast<std::uint64_t>(q >> 29) >= 0x80000000u)
            return static_cast<std::int16_t>(static_cast<std::uint16_t>(done));
        // The shift by 28 instead of 29 supplies the factor 2 of 2 zr zi.
        const std::uint32_t twoRI = static_cast<std::uint32_t>(static_cast<std::uint64_t>((std::int64_t{zr} * zi) >> 28));
        zi = static_cast<std::int32_t>(twoRI + static_cast<std::uint32_t>(ci));
        zr = static_cast<std::int32_t>(static_cast<std::uint32_t>(p >> 29) - static_cast<std::uint32_t>(q >> 29) +
                                       static_cast<std::uint32_t>(cr));
        if (++done == limit) return -1;
    }
}

// The 16-bit countdown from the bound: a bound of 0 runs 65536 steps.
inline std::uint32_t fixedStepLimit(std::int16_t maxIterations) {
    const std::uint16_t bound = static_cast<std::uint16_t>(maxIterations);
    return bound != 0 ? bound : 0x10000u;
}

}  // namespace detail

// Iterates c = cr + i ci from z1 = c up to maxIterations times, testing
// z1 ... zN. Returns the escape count (k - 1 for a first escape at zk) when
// the orbit leaves |z| < 2, else -1.
inline int IterateFixed(std::int32_t cr, std::int32_t ci, std::int16_t maxIterations) {
    return detail::continueFixed(cr, ci, cr, ci, 0, detail::fixedStepLimit(maxIterations));
}

// IterateFixed for two points of one row at once (same ci), interleaved so
// that the processor works on both multiplication chains together. Each
// result is what IterateFixed gives for that point alone.
inline void IterateFixedPair(std::int32_t cr0, std::int32_t cr1, std::int32_t ci, std::int16_t maxIterations, int& n0,
                             int& n1) {
    const std::uint32_t limit = detail::fixedStepLimit(maxIterations);
    std::int32_t zr0 = cr0, zi0 = ci, zr1 = cr1, zi1 = ci;
    std::uint32_t done = 0;
    for (;;) {
        const std::int64_t p0 = std::int64_t{zr0} * zr0;
        const std::int64_t q0 = std::int64_t{zi0} * zi0;
        const std::int64_t p1 = std::int64_t{zr1} * zr1;
        const std::int64_t q1 = std::int64_t{zi1} * zi1;
        const bool out0 = static_cast<std::uint64_t>(p0 >> 29) + static_cast<std::uint64_t>(q0 >> 29) >= 0x80000000u;
        const bool out1 = static_cast<std::uint64_t>(p1 >> 29) + static_cast<std::uint64_t>(q1 >> 29) >= 0x80000000u;
        if (out0 | out1) {
            // The one loop carries on with the orbit that has not escaped.
            n0 = out0 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(done))
                      : detail::continueFixed(zr0, zi0, cr0, ci, done, limit);
            n1 = out1 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(done))
                      : detail::continueFixed(zr1, zi1, cr1, ci, done, limit);
            return;
        }
        const std::uint32_t t0 = static_cast<std::uint32_t>(static_cast<std::uint64_t>((std::int64_t{zr0} * zi0) >> 28));
        const std::uint32_t t1 = static_cast<std::uint32_t>(static_cast<std::uint64_t>((std::int64_t{zr1} * zi1) >> 28));
        zi0 = static_cast<std::int32_t>(t0 + static_cast<std::uint32_t>(ci));
        zi1 = static_cast<std::int32_t>(t1 + static_cast<std::uint32_t>(ci));
        zr0 = static_cast<std::int32_t>(static_cast<std::uint32_t>(p0 >> 29) - static_cast<std::uint32_t>(q0 >> 29) +
                                        static_cast<std::uint32_t>(cr0));
        zr1 = static_cast<std::int32_t>(static_cast<std::uint32_t>(p1 >> 29) - static_cast<std::uint32_t>(q1 >> 29) +
                                        static_cast<std::uint32_t>(cr1));
        if (++done == limit) {
            n0 = n1 = -1;
            return;
        }
    }
}

namespace detail {

// The one floating-point loop: continues the orbit of c = ecr + i eci whose
// step `count` gave zr + i zi (with its squares zr2, zi2) without escaping.
// Returns the count k of the first escaping zk, or -1 when the point counts
// as inside (after step maxIterations + 1, or when the magnitude is NaN).
// Always inlined, so that a caller built for other processor features (the
// software kernels' BMI2 form) gets its own copy of the loop.
template <class Number>
[[gnu::always_inline]] inline int continueFloat(Number zr, Number zi, Number zr2, Number zi2, const Number& ecr,
                                                const Number& eci, int count, int maxIterations) {
    for (;;) {
        if (count > maxIterations) return -1;
        ++count;
        // zr^2 and zi^2 of the magnitude are the squares this step needs:
        // computing them once gives the same values as computing them twice.
        const Number t = zr2 - zi2 + ecr;
        zi = twice(zr) * zi + eci;
        zr = t;
        zr2 = zr * zr;
        zi2 = zi * zi;
        const FourTest m = sumToDoubleVersusFour(zr2, zi2);
        if (m != FourTest::kBelow) return m == FourTest::kNotBelow ? count : -1;
    }
}

}  // namespace detail

// Iterates c = cr + i ci from z = 0 in extended precision, with the squared
// magnitude rounded to a double, testing z1 ... z(N+1). Returns the count k of
// the first escaping zk, or -1 when the point counts as inside.
// The count is kept wider than 16 bits so that a bound of 32767 still ends.
template <class Number>
[[gnu::always_inline]] inline int IterateFloatIn(double cr, double ci, int maxIterations) {
    if (maxIterations < 0) return -1;
    const Number zero(0.0);
    return detail::continueFloat(zero, zero, zero, zero, Number(cr), Number(ci), 0, maxIterations);
}

// IterateFloatIn for two points of one row at once (same ci), the two orbits
// interleaved so that the processor overlaps their operations. When one
// escapes, the other carries on in the one loop. Each result is what
// IterateFloatIn gives for that point alone.
template <class Number>
[[gnu::always_inline]] inline void IterateFloatPairIn(double cr0, double cr1, double ci, int maxIterations, int& n0,
                                                      int& n1) {
    n0 = n1 = -1;
    if (maxIterations < 0) return;
    const Number ecr0(cr0);
    const Number ecr1(cr1);
    const Number eci(ci);
    Number zr0(0.0), zi0(0.0), zr20(0.0), zi20(0.0);
    Number zr1(0.0), zi1(0.0), zr21(0.0), zi21(0.0);
    for (int count = 0; count <= maxIterations;) {
        ++count;
        const Number t0 = zr20 - zi20 + ecr0;
        const Number t1 = zr21 - zi21 + ecr1;
        zi0 = twice(zr0) * zi0 + eci;
        zi1 = twice(zr1) * zi1 + eci;
        zr0 = t0;
        zr1 = t1;
        zr20 = zr0 * zr0;
        zr21 = zr1 * zr1;
        zi20 = zi0 * zi0;
        zi21 = zi1 * zi1;
        const FourTest m0 = sumToDoubleVersusFour(zr20, zi20);
        const FourTest m1 = sumToDoubleVersusFour(zr21, zi21);
        if (m0 != FourTest::kBelow || m1 != FourTest::kBelow) {
            n0 = m0 == FourTest::kBelow ? detail::continueFloat(zr0, zi0, zr20, zi20, ecr0, eci, count, maxIterations)
                 : m0 == FourTest::kNotBelow ? count
                                             : -1;
            n1 = m1 == FourTest::kBelow ? detail::continueFloat(zr1, zi1, zr21, zi21, ecr1, eci, count, maxIterations)
                 : m1 == FourTest::kNotBelow ? count
                                             : -1;
            return;
        }
    }
}

// The kernel in the number type of this library build.
inline int IterateFloat(double cr, double ci, int maxIterations) {
    return IterateFloatIn<Extended>(cr, ci, maxIterations);
}

}  // namespace spiralux::gen
