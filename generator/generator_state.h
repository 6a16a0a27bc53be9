// The library's static state, kept between calls while the library is loaded.
#pragma once

#include <cstdint>

#include "protocol/settings_record.h"

namespace spiralux::gen {

struct GeneratorState {
    PictureSettings settingsCopy;
    std::int16_t drawState;
    std::uint8_t* bits;
    // Resume state of the fixed-point scan.
    std::int16_t fixedRow, fixedStep, fixedCoarseStep;
    std::int32_t fixedIm;
    // Resume state of the floating-point scan.
    std::int16_t floatRow, floatStep, floatCoarseStep;
    double floatIm;
};

// The one instance, zero at load.
GeneratorState& generatorState();

}  // namespace spiralux::gen
