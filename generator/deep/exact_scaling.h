// Exact powers of two and scalings by them for the deep loops: the same
// values as std::ldexp gives, without its call and its range checks.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace spiralux::gen::deep {

// 2^k for any k: 0 below the subnormals, infinity above the doubles.
inline double powerOfTwo(long k) {
    if (k >= -1022) return k <= 1023 ? std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52) : HUGE_VAL;
    return k >= -1074 ? std::bit_cast<double>(std::uint64_t{1} << (k + 1074)) : 0.0;
}

// x 2^k, rounded once as std::ldexp rounds it.
inline double scaled(double x, long k) {
    constexpr std::uint64_t exponentBits = std::uint64_t{0x7FF} << 52;
    const std::uint64_t b = std::bit_cast<std::uint64_t>(x);
    const long biased = static_cast<long>((b & exponentBits) >> 52);
    if (biased == 0 || biased == 0x7FF) [[unlikely]]  // zero, subnormal, infinity or NaN
        return std::ldexp(x, static_cast<int>(std::clamp(k, -4000L, 4000L)));
    const long to = biased + k;
    if (to >= 1 && to <= 0x7FE) [[likely]]
        return std::bit_cast<double>((b & ~exponentBits) | (static_cast<std::uint64_t>(to) << 52));
    if (to > 0x7FE) return std::copysign(HUGE_VAL, x);
    if (to <= -53) return std::copysign(0.0, x);  // below half the least subnormal
    // A subnormal result: exact at 2^1022 above it, then one rounding.
    return std::bit_cast<double>((b & ~exponentBits) | (static_cast<std::uint64_t>(to + 1022) << 52)) * 0x1p-1022;
}

// std::ilogb of a nonzero finite x.
inline int binaryExponent(double x) {
    const auto biased = static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7FF);
    return biased != 0 ? biased - 1023 : std::ilogb(x);
}

}  // namespace spiralux::gen::deep
