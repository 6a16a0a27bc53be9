// The control numbers of the program's dialogs, shared by their templates
// and their dialog procedures.
#pragma once

namespace spiralux::controls {

// AREA
namespace area {
constexpr int centreRe = 2561;
constexpr int centreIm = 2562;
constexpr int width = 2563;
constexpr int examples = 3073;
constexpr int exampleList = 3074;
}  // namespace area

// ITERATIONS
namespace iterations {
constexpr int value = 2566;
constexpr int scrollBar = 3109;
}  // namespace iterations

// SHOWMODE
namespace showMode {
constexpr int everyPixel = 3102;
constexpr int wholePicture = 3103;
constexpr int intervals = 3104;
constexpr int intervalBar = 3105;
constexpr int intervalValue = 2580;
}  // namespace showMode

// GUESSMODE
namespace algorithm {
constexpr int exact = 3106;
constexpr int lastTwoSteps = 3107;
constexpr int allSteps = 3108;
}  // namespace algorithm

}  // namespace spiralux::controls
