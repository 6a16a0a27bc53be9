// The extended-precision number types of the floating-point kernel: the x87
// unit's 80-bit format, in hardware (long double) or emulated in software.
// Both are always available; Extended is the one this library build uses.
#pragma once

#include <cstdint>

#include "generator/soft_extended.h"

namespace spiralux::gen {

inline double roundToDouble(const SoftExtended& x) { return x.toDouble(); }
inline std::int64_t truncToInt64(const SoftExtended& x) { return x.truncToInt64(); }

inline SoftExtended twice(const SoftExtended& x) { return x.twice(); }

inline double roundToDouble(long double x) { return static_cast<double>(x); }
inline long double twice(long double x) { return 2.0L * x; }
// double(a + b) compared with 4, as the kernel's escape test asks it.
using FourTest = SoftExtended::FourTest;
inline FourTest sumToDoubleVersusFour(long double a, long double b) {
    const double m = static_cast<double>(a + b);
    return m < 4.0 ? FourTest::kBelow : m >= 4.0 ? FourTest::kNotBelow : FourTest::kUnordered;
}
// Truncation toward zero; out of range gives the x87 "integer indefinite".
inline std::int64_t truncToInt64(long double x) {
    if (!(x < 0x1p63L && x > -0x1p63L)) return INT64_MIN;
    return static_cast<std::int64_t>(x);
}

#ifdef SPIRALUX_SOFT_FLOAT
using Extended = SoftExtended;
#else
using Extended = long double;
#endif

}  // namespace spiralux::gen
