// The library's static state, kept between calls while the library is loaded.
#pragma once

#include <cstdint>
#include <memory>

#include "protocol/settings_record.h"

namespace spiralux::gen {

namespace deep {
class DeepCache;
}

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
    // Resume state of the deep scan (rows by number), and its reference
    // orbit, kept while the place, its precision and the bound stay.
    std::int16_t deepRow, deepStep, deepCoarseStep;
    std::int32_t deepIm;
    std::shared_ptr<deep::DeepCache> deep;
};

// The one instance, zero at load.
GeneratorState& generatorState();

}  // namespace spiralux::gen
