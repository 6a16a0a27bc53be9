// Command-line options of spiralux-render.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/core/picture_settings.h"
#include "app/core/place.h"
#include "app/export/export_state.h"
#include "app/places/palette_file.h"
#include "app/places/places_state.h"
#include "tools/render/film_range.h"

namespace spiralux::render {

enum class NumberFormat { Auto, Fixed, Float };

struct RenderOptions {
    PictureSettings settings{};     // the picture, as the program's defaults and the options make it
    DeepZoom deep;                  // --deep-zoom on: the place in full precision and the wider bound
    std::optional<int> background;  // palette index of the inside; default as the program chooses
    bool paletteChanged = false;    // colours, key colours or intensities differ from the defaults
    bool grey = false;
    NumberFormat numberFormat = NumberFormat::Auto;
    int generator = 87;
    int threads = 0;                       // threads that draw; 0: as the library chooses
    std::string output;                    // the picture (the last frame of a film)
    std::string frames;                    // DIR/NAME.BMP for the frame files of a film
    std::string saveFilm;                  // FILE.flm: the film drawn, saved with Save Film As
    std::string loadFilm;                  // FILE.flm: a film loaded with Load Film instead of drawing
    std::optional<int> frame;              // with loadFilm: the frame (0 the first) that -o writes
    std::optional<FrameRange> frameRange;  // only these frames of the film
    std::string joinFrames;                // DIR/NAME.BMP: frame files taken as the film instead of drawing
    std::string exportFilm;                // FILE.gif or FILE.mp4: the film, as Film > Export Film writes it
    int mp4Quality = defaultMp4Quality;    // the MP4's constant rate factor
    std::string settingsLine;
    bool keepGoing = false;                             // a film goes on after a frame file that cannot be written
    PlacesState place;                                  // the area text of --location, every digit
    std::string saveLocation;                           // FILE.sxloc: the picture's (first frame's) location
    std::optional<std::vector<PaletteColour>> palette;  // --palette FILE.gpl: the colours of the picture
    bool help = false;
};

// Parses the arguments (without the program name). On a bad option returns
// nothing and sets error to a message for the user.
std::optional<RenderOptions> parseRenderOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const renderUsage;

}  // namespace spiralux::render
