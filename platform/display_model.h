// The display the layer draws for: what GetDeviceCaps reports and how the
// display shows colours. The desktop is a true-colour display; tests choose others.
#pragma once

namespace plat {

// What the display reports to GetDeviceCaps, and how it shows colours: with
// RC_PALETTE it has a 256-entry hardware palette (the static colours at 0 to
// 9 and 246 to 255, the rest for the realised palette); without it, NUMCOLORS
// 1 to 16 makes a display of fixed colours (2: black and white, else the 16
// standard colours) that shows every colour as the nearest of them; any other
// count is a true-colour display.
struct DisplayModel {
    int sizePalette = 0;     // SIZEPALETTE
    int numColors = -1;      // NUMCOLORS
    bool rcPalette = false;  // RC_PALETTE in RASTERCAPS
};

// The desktop's true-colour display, and the ones tests can choose.
constexpr DisplayModel trueColourDisplay{0, -1, false};
constexpr DisplayModel paletteDisplay256{256, 20, true};
constexpr DisplayModel display16{0, 16, false};
constexpr DisplayModel display2{0, 2, false};

}  // namespace plat
