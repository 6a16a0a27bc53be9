// What the program and the generator library agree on for a picture below
// the extended-precision limit (Deep Zoom): the place in full precision, the
// wider iteration bound, and the second entry point that draws it. The scan,
// the algorithms, the threads, the pump and the colours are those of
// MAND_MAIN; only the per-pixel computation differs.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "protocol/settings_record.h"

namespace spiralux {

// The highest iteration bound of a deep picture.
constexpr std::int32_t deepMaxIterations = 10'000'000;

// A deep picture. The texts are decimal numbers in the C conventions ("-0.75",
// "1.5e-1200"), as many digits as the place has. Pixel (x, y), y = 0 the top
// row, is at c = (left + x*p, top - y*p) with p = width / pictureWidth,
// left = centreRe - width/2 and top = centreIm + pictureHeight*p/2; the
// picture's size is the settings record's.
struct DeepCall {
    const char* centreRe = nullptr;
    const char* centreIm = nullptr;
    const char* width = nullptr;
    std::int32_t maxIterations = 0;
    std::int16_t colourCount = 0;
    std::int16_t newPicture = 0;
    // Called between pieces of the reference orbit with 0..100 (may be null);
    // the generator also takes one message from the queue there, so Pause
    // and Close act while the orbit is computed.
    void (*orbitProgress)(int percent, void* context) = nullptr;
    void* progressContext = nullptr;
    // A film's deepest frame (may be null, and 0: this picture's own): the
    // reference orbit is computed for this width's precision and this bound,
    // so that one orbit serves every frame of the film, and pieces of a film
    // drawn apart compute the same orbit.
    const char* orbitWidth = nullptr;
    std::int32_t orbitIterations = 0;
};

// What the deep entry returns.
enum DeepResult : std::int16_t {
    deepDone = 0,         // the picture is complete, or paused (the draw state tells)
    deepOutOfMemory = 1,  // the orbit or its table does not fit in the process's memory
    deepBadPlace = 2,     // a text is not a number
};

// The library's second export, fetched by the name deepEntryName.
using MandDeepFunction = std::int16_t (*)(const DeepCall* call, plat::HDC hdc, const PictureSettings* settings,
                                          std::int16_t drawState, std::uint8_t* bits);
constexpr const char* deepEntryName = "mand_deep";

}  // namespace spiralux
