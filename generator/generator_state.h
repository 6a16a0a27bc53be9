// The library's static state, kept between calls while the library is loaded.
#pragma once

#include <cstdint>

#include "protocol/settings_record.h"

namespace spiralux::gen {

struct GeneratorState {
    PictureSettings settingsCopy;
    std::int16_t drawState;
    std::uint8_t* bits;
    std::int16_t maxIterations;
    // Resume state of the fixed-point scan.
    std::int16_t fixedRow, fixedStep, fixedCoarseStep;
    std::int32_t fixedRe, fixedIm;
    // Resume state of the floating-point scan.
    std::int16_t floatRow, floatStep, floatCoarseStep;
    double floatIm;
    std::int16_t escapeCount;
};

// The one instance, zero at load.
GeneratorState& generatorState();

}  // namespace spiralux::gen
