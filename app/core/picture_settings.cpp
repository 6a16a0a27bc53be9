/*
 * Fills a settings record from constant tables and fixed values. The start-up defaults set the
 * picture size and then run the option and colour defaults, and the options take their area from
 * the first example. Each function writes just its own group of fields, so one group can be reset
 * while the rest keep their values.
 */
#include "app/core/picture_settings.h"

#include <algorithm>

namespace spiralux {

// Entry 0 is also the default area, so reordering the table changes the defaults.
const std::array<ExampleArea, 8> exampleAreas = {{
    {"Example 1    ", -0.7, 0.0, 3.0, 120},
    {"Example 2    ", -0.562425, 0.643, 0.01395, 120},
    {"Example 3    ", -0.55665, 0.64518, 0.0006417, 120},
    {"Example 4    ", -1.002555, 0.288465, 0.00187, 120},
    {"Example 5    ", 0.2672673833336405, -0.0039400492108345, 0.0020064553626912, 120},
    {"Example 6    ", -1.575094363734336, 0.0061199197579218, 2.24e-8, 220},
    {"Example 7    ", -1.414494935270495, -0.14632431943179, 1.194e-11, 400},
    {"Example 8    ", -0.736, 0.2115, 0.02, 120},
}};

const std::array<KeyColour, keyColourCount> defaultKeyColours = {{
    {0, 0, 1, 0},  // blue
    {1, 1, 0, 0},  // yellow
    {1, 0, 1, 0},  // magenta
    {0, 1, 0, 0},  // green
    {1, 1, 1, 0},  // white
    {0, 0, 0, 0},  // black
    {1, 0, 0, 0},  // red
    {0, 1, 1, 0},  // cyan
}};

void useExampleArea(PictureSettings& s, const ExampleArea& area) {
    s.centreRe = area.centreRe;
    s.centreIm = area.centreIm;
    s.areaWidth = area.areaWidth;
    s.iterations = area.iterations;
}

void setDefaultOptions(PictureSettings& s) {
    // Sets the iteration bound too: example 1 gives 120 with a width of 3 around -0.7.
    useExampleArea(s, exampleAreas[0]);
    s.generateFilm = 0;
    s.keepDetail = 1;
    s.iterationBase = 94;
    s.iterationIncrease = 29;
    s.saveFrames = 0;
    s.zoomDirection = 1;
    s.frameCount = 20;
    s.zoomPercent = 10;
    s.pong = 1;
    s.reverse = 0;
    s.continuous = 0;
    s.animSpeed = 15;
    s.autoStart = 1;
    s.autoZoom = 1;
    s.zoomToNewWindow = 0;
    s.showMode = 0;
    s.showInterval = 1000;
    s.algorithm = 1;
}

void setDefaultColours(PictureSettings& s) {
    s.intensityRed = 255;
    s.intensityGreen = 255;
    s.intensityBlue = 255;
    // Copies keyColourCount entries, so the record's array must hold at least that many.
    std::copy(defaultKeyColours.begin(), defaultKeyColours.end(), s.keyColours);
    s.greyScale = 0;
}

void setStartupDefaults(PictureSettings& s) {
    s.pictureWidth = 340;
    s.pictureHeight = 250;
    setDefaultOptions(s);
    setDefaultColours(s);
}

}  // namespace spiralux
