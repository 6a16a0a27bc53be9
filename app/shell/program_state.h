// The program-wide records of the main program: one instance each for the
// whole run, as the program was designed around them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/shell/picture_settings.h"
#include "platform/types.h"
#include "protocol/generator_protocol.h"

namespace spiralux {

class RunObserver;  // app/drawing/run_observer.h

// DrawState, what the program is doing, is shared with the generator (protocol/generator_protocol.h).

// The picture: a 1064-byte header block (BITMAPINFOHEADER and a 256-entry
// colour table) and the pixel bits, both movable global memory.
struct FrameBuffer {
    plat::HGLOBAL header{};
    plat::HGLOBAL bits{};
};

// The longest path the system takes, with its ending 0.
constexpr std::size_t maxPathLength = 4096;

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
};

// The zoom rectangle in client coordinates; empty when right <= left or bottom <= top.
struct ZoomSelection {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
};

// The arguments of a generator call, kept to tell whether a resume can
// continue the interrupted picture.
struct GeneratorCall {
    double leftRe = 0, bottomIm = 0, pixelSize = 0;
    std::int16_t iterations = 0, colourCount = 0, width = 0, height = 0;
    bool fixedPoint = false;
    bool operator==(const GeneratorCall&) const = default;
};

// State of the drawing run between commands.
struct RunState {
    std::int16_t sequenceDone = 1;
    std::int16_t filmPosition = 0;
    std::int16_t filmEnd = 0;
    std::int16_t showTimer = 0;
    GeneratorCall lastCall;
};

constexpr int messageBufferSize = 500;

// The one file dialog's record, kept for the whole run: its buffers (room
// for any full path) and the type chosen last (0 until a dialog has been
// completed).
struct FileDialogState {
    bool initialised = false;
    char file[maxPathLength] = {};
    char title[maxPathLength] = {};
    std::uint32_t typeIndex = 0;
};

// The Colors menu's dialogs: what lives from one opening to the next, and
// what an open dialog keeps (the copies of the palette taken at its opening,
// local memory blocks freed when it closes).
struct ColourDialogState {
    std::int16_t setNewPosition = 0;  // the key colour the Palette dialog's next colour button replaces
    plat::HWND paletteDialogWindow{};  // the open Palette dialog, set each time it paints
    plat::HLOCAL paletteCopy{};        // Palette dialog: picturePalette's entries at opening
    plat::HLOCAL intensityCopy{};      // Intensity dialog: the same
    std::uint8_t intensitiesAtOpening[3] = {};
    int intensityDivisors[3] = {1, 1, 1};  // the intensities at opening, 0 taken as 1
    std::int16_t lastPicked = 0;       // Background dialog
    bool dragging = false;
    bool picked = false;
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
    std::int16_t animSpeed = 0;
};

// An area drawn in the window: where Back and Forward lead.
struct DrawnArea {
    double centreRe = 0, centreIm = 0, areaWidth = 0;
    std::int16_t iterations = 0, pictureWidth = 0, pictureHeight = 0;
    bool operator==(const DrawnArea&) const = default;
};

// The areas drawn in this window, oldest first, and the one drawn last or
// gone back to.
struct AreaHistory {
    std::vector<DrawnArea> areas;
    std::size_t current = 0;
};

// The built-in texts of the Disclaimer, Terms of use and Author dialogs, in
// their stored (shifted) form except while their dialog is open.
struct HelpTexts {
    std::string disclaimer, terms, author, authorLine;
    bool readable = false;  // a text dialog is open and has shifted its texts back
};
// The texts as the program carries them (app/help).
HelpTexts storedHelpTexts();

struct Program {
    std::string appName;  // string 2816, at most 9 characters
    std::int16_t zoomLevel = 0;
    char messageBuffer[messageBufferSize] = {};

    plat::HINSTANCE instance{};
    plat::HWND mainWindow{};
    plat::HACCEL accelerators{};
    plat::HINSTANCE generatorLibrary{};
    MandMainFunction generatorEntry = nullptr;

    // Aligned so that its doubles and the 16-bit fields at even offsets are.
    alignas(8) PictureSettings settings{};
    FrameBuffer frameBuffer;
    std::int16_t colourTableStale = 0;
    // The logical palette record (LOGPALETTE layout) in local memory, and the palette made from it.
    plat::HLOCAL workingPalette{};
    plat::HPALETTE picturePalette{};

    DrawState drawState = Idle;
    // Batch rendering may force the number format: 0 as the program chooses, 1 fixed point, 2 floating point.
    std::int16_t numberFormat = 0;
    // Batch rendering of part of a film: the frames of the film before that
    // part, so that the frame files are numbered as in a whole run.
    std::int16_t framesBefore = 0;
    RunState run;
    FrameFileName frameFileName{};
    FilmStore filmStore;
    ZoomSelection zoomSelection;
    FileDialogState fileDialog;
    FilmDialogState filmDialogs;
    ColourDialogState colourDialogs;
    HelpTexts helpTexts = storedHelpTexts();
    std::int16_t selectionAnchorX = 0, selectionAnchorY = 0;
    bool selecting = false;  // the button is held after a press that started a selection
    // Told about each generator call of a drawing run; none in the desktop program.
    RunObserver* runObserver = nullptr;
    bool dragging = false;   // the pointer has moved the drag distance since the press
    AreaHistory history;
    bool showPosition = false;  // the resting title shows the centre and the width
};

// The one instance.
Program& program();
// A fresh instance, as at load (for tests, which start the program many times in one process).
void resetProgram();

}  // namespace spiralux
