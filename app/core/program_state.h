// The program-wide record of the main program: one instance for the whole
// run, as the program was designed around it. What the whole program shares
// (its name, instance, main window, generator, settings, draw state) is here;
// each feature's own state is a record of that feature, composed in.
#pragma once

#include <cstdint>
#include <string>

#include "app/colours/colours_state.h"
#include "app/core/limits.h"
#include "app/core/picture_settings.h"
#include "app/core/place.h"
#include "app/drawing/drawing_state.h"
#include "app/export/export_state.h"
#include "app/film/film_state.h"
#include "app/help/help_state.h"
#include "app/places/places_state.h"
#include "platform/types.h"
#include "protocol/deep_call.h"
#include "protocol/generator_protocol.h"

namespace spiralux {

// DrawState, what the program is doing, is shared with the generator (protocol/generator_protocol.h).

struct Program {
    std::string appName;  // string 2816, at most 9 characters
    std::int16_t zoomLevel = 0;
    char messageBuffer[messageBufferSize] = {};

    plat::HINSTANCE instance{};
    plat::HWND mainWindow{};
    plat::HACCEL accelerators{};
    plat::HINSTANCE generatorLibrary{};
    MandMainFunction generatorEntry = nullptr;
    MandProgressFunction generatorProgress = nullptr;  // none in a library without the read-out
    // The entry of pictures below the extended-precision limit; none in a library without it.
    MandDeepFunction deepEntry = nullptr;

    // Aligned so that its doubles and the 16-bit fields at even offsets are.
    alignas(8) PictureSettings settings{};
    // Deep Zoom: the toggle, the place in full precision beside the doubles, the wider bound.
    DeepZoom deep;
    DrawState drawState = Idle;
    bool showPosition = false;  // the resting title shows the centre and the width
    bool statusLine = false;    // Options > Status Bar
    bool fitToWindow = false;   // Options > Fit to Window
    bool fitPending = false;    // full screen entered or left: the picture follows the next size once

    DrawingState drawing;
    ColoursState colours;
    FilmState film;
    ExportState files;
    HelpState help;
    PlacesState places;
};

// The one instance.
Program& program();
// A fresh instance, as at load (for tests, which start the program many times in one process).
void resetProgram();

}  // namespace spiralux
