// What the program and the generator library agree on besides the settings
// record: the entry point's signature, the draw states it passes, the command
// that pauses a run and the rule by which the scan stops.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "protocol/settings_record.h"

namespace spiralux {

// The program-wide draw state; the generator gets it by value and keeps a copy.
enum DrawState : std::int16_t { Idle = 0, Drawing = 1, Paused = 2, Animating = 3 };

// Image > Pause drawing. The generator's pump sets its copy of the draw state
// to Paused when it takes this command from the queue.
constexpr unsigned pauseDrawingCommand = 513;

// A scan goes on only while its copy of the draw state is Drawing; it checks
// at the start of each row and returns there, to be resumed later.
constexpr bool scanMustStop(std::int16_t drawState) { return drawState != Drawing; }

// The library's one export, fetched by the name generatorEntryName.
using MandMainFunction = std::int16_t (*)(double leftRe, double bottomIm, double pixelSize, std::int16_t maxIterations,
                                          std::int16_t colourCount, std::int16_t newPicture, plat::HDC hdc,
                                          std::int16_t fixedPoint, const PictureSettings* settings,
                                          std::int16_t drawState, std::uint8_t* bits);
constexpr const char* generatorEntryName = "mand_main";

// How far the picture being drawn has come: the pass (1 to 4, the 8-, 4-, 2-
// and 1-pixel grids; 0 before any picture) and the share of all the passes'
// rows done, in per cent. Read by the program while a drawing run pumps.
struct DrawProgress {
    std::int16_t pass = 0;
    std::int16_t percent = 0;
};
// The library's progress read-out, fetched by the name progressEntryName.
using MandProgressFunction = DrawProgress (*)();
constexpr const char* progressEntryName = "mand_progress";

}  // namespace spiralux
