// The extended-precision number type of the floating-point kernel: the x87
// unit's 80-bit format, in hardware or emulated in software.
#pragma once

#include <cstdint>

#ifdef SPIRALUX_SOFT_FLOAT
#include "generator/soft_extended.h"
#endif

namespace spiralux::gen {

#ifdef SPIRALUX_SOFT_FLOAT

using Extended = SoftExtended;

inline double roundToDouble(const Extended& x) { return x.toDouble(); }
inline std::int64_t truncToInt64(const Extended& x) { return x.truncToInt64(); }

#else

using Extended = long double;

inline double roundToDouble(long double x) { return static_cast<double>(x); }
// Truncation toward zero; out of range gives the x87 "integer indefinite".
inline std::int64_t truncToInt64(long double x) {
    if (!(x < 0x1p63L && x > -0x1p63L)) return INT64_MIN;
    return static_cast<std::int64_t>(x);
}

#endif

}  // namespace spiralux::gen
