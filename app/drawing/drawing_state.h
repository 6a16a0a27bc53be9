// What the drawing feature keeps for the whole run: the picture's frame
// buffer, the run between commands, the zoom selection and the areas drawn.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/place.h"
#include "platform/types.h"

namespace spiralux {

class RunObserver;  // app/drawing/run_observer.h

// The picture: a 1064-byte header block (BITMAPINFOHEADER and a 256-entry
// colour table) and the pixel bits, both movable global memory.
struct FrameBuffer {
    plat::HGLOBAL header{};
    plat::HGLOBAL bits{};
};

// The zoom rectangle in client coordinates; empty when right <= left or bottom <= top.
struct ZoomSelection {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// The reference orbit of a Deep Zoom film: the width of its deepest frame
// drawn deep and the highest bound of those frames (no width: the picture's
// own orbit). One orbit then serves every frame, and a part of the film drawn
// apart computes the very orbit of the whole run.
struct FilmOrbit {
    std::string width;
    std::int32_t iterations = 0;
    bool operator==(const FilmOrbit&) const = default;
};

// The arguments of a generator call, kept to tell whether a resume can
// continue the interrupted picture.
// A picture below the extended-precision limit goes to the deep entry with
// its place as text and its 32-bit bound instead.
struct GeneratorCall {
    double leftRe = 0, bottomIm = 0, pixelSize = 0;
    std::int16_t iterations = 0, colourCount = 0, width = 0, height = 0;
    bool fixedPoint = false;
    bool deep = false;
    std::string deepCentreRe, deepCentreIm, deepWidth;
    std::int32_t deepIterations = 0;
    FilmOrbit deepOrbit;
    bool operator==(const GeneratorCall&) const = default;
};

// State of the drawing run between commands.
struct RunState {
    std::int16_t sequenceDone = 1;
    std::int16_t filmPosition = 0;
    std::int16_t filmEnd = 0;
    std::int16_t showTimer = 0;
    GeneratorCall lastCall;
    FilmOrbit filmOrbit;  // of the film under way, set as it starts
};

// An area drawn in the window: where Back and Forward lead.
// With Deep Zoom on, also the place in full precision where its doubles do
// not hold it, and the bound where it is above 32767.
struct DrawnArea {
    double centreRe = 0, centreIm = 0, areaWidth = 0;
    std::int16_t iterations = 0, pictureWidth = 0, pictureHeight = 0;
    std::optional<Place> place;
    std::int32_t deepIterations = 0;
    bool operator==(const DrawnArea&) const = default;
};

// The areas drawn in this window, oldest first, and the one drawn last or
// gone back to.
struct AreaHistory {
    std::vector<DrawnArea> areas;
    std::size_t current = 0;
};

struct DrawingState {
    FrameBuffer frameBuffer;
    RunState run;
    ZoomSelection zoomSelection;
    std::int16_t selectionAnchorX = 0, selectionAnchorY = 0;
    bool selecting = false;  // the button is held after a press that started a selection
    bool dragging = false;   // the pointer has moved the drag distance since the press
    // Where the pointer was last seen over the client area, for the status line; -1: not yet.
    int pointerX = -1, pointerY = -1;
    AreaHistory history;
    // Told about each generator call of a drawing run; none in the desktop program.
    RunObserver* runObserver = nullptr;
    // Batch rendering may force the number format: 0 as the program chooses, 1 fixed point, 2 floating point.
    std::int16_t numberFormat = 0;
    // Batch rendering of part of a film: the frames of the film before that
    // part, so that the frame files are numbered as in a whole run.
    std::int16_t framesBefore = 0;
    // and the whole film's reference orbit, so that the part computes the orbit the whole run does.
    std::optional<FilmOrbit> wholeFilmOrbit;
};

}  // namespace spiralux
