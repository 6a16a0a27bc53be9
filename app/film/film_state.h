// What the film feature keeps for the whole run: the film in memory, where
// its frame files go, and what its dialogs hold while one is open.
#pragma once

#include <array>
#include <cstdint>

#include "app/core/limits.h"
#include "platform/types.h"

namespace spiralux {

// Where intermediate film frames are saved: directory + name + NNN + extension,
// each with room for what a path can hold.
struct FrameFileName {
    char directory[maxPathLength];
    char name[13];
    char extension[256];
};

constexpr int maxFilmFrames = 500;

// The film in memory: one header for every frame and up to 500 frame blocks.
struct FilmStore {
    std::array<std::uint8_t, 1064> header{};
    std::array<plat::HGLOBAL, maxFilmFrames> frames{};
    std::int16_t count = 0;
    // False only where nobody reads the frames (a batch run that writes no
    // film): each frame still takes its block, so that lack of memory is met
    // where it would be, but the picture's bytes are not copied into it.
    bool keepsPixels = true;
    // After a load: the frame (1-based) whose data the file ended inside,
    // which keeps zeros in its tail; 0 when every frame read was whole.
    std::int16_t frameCutShort = 0;
};

// A vertical scroll bar used as up and down buttons for an edit field.
struct SpinControl {
    plat::HWND scrollBar{};
    std::int16_t minimum = 0, maximum = 0;
    std::int16_t lineStep = 0, pageStep = 0;
    std::uint16_t editId = 0;    // the edit showing the value (0: none)
    std::uint16_t inverted = 0;  // nonzero: position = minimum + maximum - value, so that up raises the value
};

// What the Film menu's dialogs keep while one is open: the two spins of Film
// Parameters and the fields it writes through (put back by Cancel), and the
// speed Animation Speed opened with.
struct FilmDialogState {
    SpinControl frameSpin, zoomSpin;
    std::int16_t frameCount = 0, zoomPercent = 0, iterationBase = 0, iterationIncrease = 0;
    std::int16_t zoomDirection = 0, keepDetail = 0;
    std::int16_t generateFilm = 0;  // as it was at opening: an OK refused for a range leaves it to Cancel
    std::int16_t animSpeed = 0;
};

struct FilmState {
    FilmStore store;
    FrameFileName frameFileName{};
    FilmDialogState dialogs;
};

}  // namespace spiralux
