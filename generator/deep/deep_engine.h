// A deep picture from its call: the place read in full precision, the
// reference orbit and its approximation table (kept between calls while
// they still serve), then the progressive scan with the deep kernel.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "generator/deep/approximation_table.h"
#include "generator/deep/deep_pixels.h"
#include "generator/deep/reference_orbit.h"
#include "generator/generator_state.h"
#include "platform/types.h"
#include "protocol/deep_call.h"

namespace spiralux::gen::deep {

// The place of a deep picture as the kernels need it.
struct DeepPlace {
    OrbitKey key;
    double halfMantissa = 0;  // half a pixel = halfMantissa * 2^halfExponent
    long halfExponent = 0;
    bool wide = false;
};

// Reads the call's texts for a picture of width x height pixels; none when a
// text is not a finite number or the width is not positive.
std::optional<DeepPlace> readPlace(const DeepCall& call, int width, int height);

// The largest |dc| of a picture, a little over: what the table allows for.
double largestDc(const DeepPlace& place, int width, int height);
// The kernel of a picture with this orbit (complete) and table (may be null).
DeepPixels pixelsFor(const DeepPlace& place, const ReferenceOrbit& orbit, int maxIterations, int width, int height,
                     const ApproximationTable* table, const WideApproximationTable* wideTable = nullptr);
// The wide table of a wide picture's orbit.
std::unique_ptr<WideApproximationTable> wideTableFor(const DeepPlace& place, const ReferenceOrbit& orbit, int width,
                                                     int height);

// What is kept between calls: the last orbit and the table made from it.
class DeepCache {
public:
    std::unique_ptr<ReferenceOrbit> orbit;
    std::unique_ptr<ApproximationTable> table;
    std::unique_ptr<WideApproximationTable> wideTable;
    double tableDcMax = -1;
    long tableDcExponent = 0;
};

// Whether the table is used; the benchmarks compare with and without it.
enum class UseTable { yes, no };

// Draws or resumes the picture of `call` into st.bits (st's settings, draw
// state and bits set by the caller).
DeepResult drawDeep(GeneratorState& st, const DeepCall& call, plat::HDC hdc, UseTable useTable = UseTable::yes);

}  // namespace spiralux::gen::deep
