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

// PALETTE
namespace palette {
constexpr int setNew = 3087;
constexpr int colourIntensity = 3096;
constexpr int clear = 3085;
constexpr int original = 3086;
constexpr int black = 3088;
constexpr int red = 3089;
constexpr int yellow = 3090;
constexpr int green = 3091;
constexpr int cyan = 3092;
constexpr int blue = 3093;
constexpr int magenta = 3094;
constexpr int white = 3095;
// The button of each of the built-in key colours, in their order.
constexpr int keyColourButtons[8] = {blue, yellow, magenta, green, white, black, red, cyan};
}  // namespace palette

// INTENSITA
namespace intensity {
constexpr int redBar = 3097;
constexpr int greenBar = 3098;
constexpr int blueBar = 3099;
constexpr int redValue = 2571;
constexpr int greenValue = 2572;
constexpr int blueValue = 2573;
}  // namespace intensity

// PARAMETERS
namespace parameters {
constexpr int generateFilm = 3081;
constexpr int filmGroup = 3331;
constexpr int quantityLabel = 3329;
constexpr int frameCount = 2567;
constexpr int frameSpin = 3080;
constexpr int directionFrame = 3083;
constexpr int zoomIn = 3075;
constexpr int zoomOut = 3076;
constexpr int keepDetail = 3079;
constexpr int zoomLabel = 3330;
constexpr int zoomPercent = 2568;
constexpr int zoomSpin = 3110;
constexpr int saveFrames = 3078;
constexpr int fileName = 3100;
constexpr int fileNameShown = 2574;
constexpr int advanced = 3082;
constexpr int advancedFrame = 3084;
constexpr int baseLabel = 3332;
constexpr int iterationBase = 2569;
constexpr int increaseLabel = 3333;
constexpr int iterationIncrease = 2570;
constexpr int firstFrameLabel = 3334;
constexpr int firstFrameIterations = 2576;
constexpr int lastFrameLabel = 3335;
constexpr int lastFrameIterations = 2577;
}  // namespace parameters

// ANIMSPEED
namespace animationSpeed {
constexpr int scrollBar = 3077;
constexpr int value = 2575;
constexpr int slowestLabel = 103;
constexpr int fastestLabel = 101;
}  // namespace animationSpeed

// DISCLAIMER, TERMS, AUTHOR, ABOUT
namespace help {
constexpr int disclaimerText = 2690;
constexpr int termsText = 2691;
constexpr int authorText = 2692;
constexpr int authorLine = 2581;
constexpr int version = 2579;
constexpr int unnumbered = -1;  // statics the program never addresses
}  // namespace help

}  // namespace spiralux::controls
