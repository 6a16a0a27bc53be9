// The progressive scan: passes on 8-, 4-, 2- and 1-pixel grids, in fixed
// point or in doubles, stoppable at the start of any row and resumable there.
#pragma once

#include <cstdint>

#include "generator/generator_state.h"
#include "platform/types.h"

namespace spiralux::gen {

struct ScanArguments {
    double leftRe;
    double bottomIm;
    double pixelSize;
    std::int16_t maxIterations;
    std::int16_t colourCount;
    std::int16_t newPicture;
    plat::HDC hdc;
};

namespace deep {
struct DeepPixels;
}

void ScanFixed(GeneratorState& st, const ScanArguments& args);
void ScanFloat(GeneratorState& st, const ScanArguments& args);
// A deep picture: the rows by number, the kernel pixels.count(x, y).
void ScanDeep(GeneratorState& st, const ScanArguments& args, const deep::DeepPixels& pixels);

}  // namespace spiralux::gen
