#include "app/drawing/drawing_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "app/colours/palette_model.h"
#include "app/core/deep_zoom.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/core/window_title.h"
#include "app/drawing/area_history.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/generator_arguments.h"
#include "app/drawing/run_menus.h"
#include "app/drawing/run_observer.h"
#include "app/drawing/status_line.h"
#include "app/drawing/zoom_input.h"
#include "app/drawing/zoom_selection.h"
#include "app/export/clipboard_copy.h"
#include "app/export/picture_file.h"
#include "app/film/film_store.h"
#include "app/film/frame_file_name.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// Formats the title into the shared message buffer and sets it.
template <class... Args>
void setTitle(plat::HWND window, const char* format, Args... args) {
    Program& p = program();
    std::snprintf(p.messageBuffer, messageBufferSize, format, args...);
    plat::SetWindowText(window, p.messageBuffer);
}

// The frame file of the next film frame: directory + name + NNN + extension.
// False when a watcher of the run asks to stop after it.
bool saveFrameFile(Program& p) {
    if (p.film.frameFileName.name[0] == '\0') return true;
    const std::string path = frameFilePath(p.film.frameFileName, p.drawing.framesBefore + p.film.store.count + 1);
    const bool written = saveCurrentPicture(p, path.c_str());
    return !p.drawing.runObserver || p.drawing.runObserver->frameFileWritten(path, written);
}

// False when the film is to stop after this frame.
bool filmFrameStep(Program& p) {
    const bool goOn = p.settings.saveFrames == 0 || saveFrameFile(p);
    appendFrame(p);
    return goOn;
}

// A film frame's bound with Deep Zoom on: as the Parts' schedule while the
// width is a double, then from the place's width on up to 10,000,000.
std::int32_t deepFilmIterations(const PictureSettings& s, const Place& place) {
    const double width = place.width.toDouble();
    const double log10Width = width >= std::numeric_limits<double>::min() ? std::log10(width) : place.log10Width();
    return filmIterationsAt(log10Width, s.iterationBase, s.iterationIncrease, deepIterationLimit);
}

std::int32_t deepFilmIterations(const Program& p) { return deepFilmIterations(p.settings, currentPlace(p)); }

// What the reference orbit's progress updates: the title, and whoever watches the run.
struct OrbitWatch {
    Program* program;
    std::string runTitle;  // the title of the run, shown again when the orbit is done
};

void orbitProgressed(int percent, void* context) {
    const OrbitWatch& watch = *static_cast<OrbitWatch*>(context);
    Program& p = *watch.program;
    const std::string title =
        percent >= 100 ? watch.runTitle : p.appName + " - reference orbit " + std::to_string(percent) + " %";
    plat::SetWindowText(p.mainWindow, title.c_str());
    if (p.drawing.runObserver) p.drawing.runObserver->orbitProgress(percent);
}

// Calls the deep entry; false, with its warning shown, when it could not draw.
bool callDeepEntry(Program& p, const GeneratorCall& call, plat::HDC dc, std::int16_t newPicture, std::uint8_t* bits) {
    char title[messageBufferSize] = {};
    plat::GetWindowText(p.mainWindow, title, sizeof title);
    OrbitWatch watch{&p, title};
    DeepCall deep;
    deep.centreRe = call.deepCentreRe.c_str();
    deep.centreIm = call.deepCentreIm.c_str();
    deep.width = call.deepWidth.c_str();
    deep.maxIterations = call.deepIterations;
    deep.colourCount = call.colourCount;
    deep.newPicture = newPicture;
    deep.orbitWidth = call.deepOrbit.width.empty() ? nullptr : call.deepOrbit.width.c_str();
    deep.orbitIterations = call.deepOrbit.iterations;
    deep.orbitProgress = orbitProgressed;
    deep.progressContext = &watch;
    const std::int16_t result = p.deepEntry(&deep, dc, &p.settings, p.drawState, bits);
    if (result == deepDone) return true;
    showWarning(loadMessage(result == deepOutOfMemory ? strings::notEnoughMemory : strings::cannotZoomSoDeep));
    return false;
}

// Start drawing: the picture takes the client area's size and new bits.
bool preparePicture(Program& p, plat::HWND window) {
    plat::RECT client;
    plat::GetClientRect(window, &client);
    p.settings.pictureWidth = static_cast<std::int16_t>(client.right - client.left);
    p.settings.pictureHeight = static_cast<std::int16_t>(client.bottom - client.top);
    {
        LockedBlock header(p.drawing.frameBuffer.header);
        if (!header) return false;
        initBitmapHeader(header.get(), p.settings.pictureWidth, p.settings.pictureHeight, 8);
    }
    return allocatePictureBits(p.drawing.frameBuffer);
}

// The deep entry's call: the place with as many digits as its precision
// holds, and the bound, for a film with the detail kept from the place's width.
GeneratorCall plannedDeepCall(const Program& p) {
    const PictureSettings& s = p.settings;
    const Place place = currentPlace(p);
    GeneratorCall c;
    c.deep = true;
    // Each number with as many digits as read back to it at its own precision.
    c.deepCentreRe = bigDecimalText(place.centreRe);
    c.deepCentreIm = bigDecimalText(place.centreIm);
    c.deepWidth = bigDecimalText(place.width);
    c.deepIterations = s.generateFilm != 0 ? deepFilmFrameIterations(s, p.deep, place) : iterationBound(p);
    if (s.generateFilm != 0) c.deepOrbit = p.drawing.run.filmOrbit;
    c.colourCount = s.paletteSize;
    c.width = s.pictureWidth;
    c.height = s.pictureHeight;
    return c;
}

}  // namespace

std::int32_t filmIterationsAt(double log10Width, std::int16_t base, std::int16_t increase, std::int32_t ceiling) {
    // Worked out in double and bounded before any conversion: for a width near
    // 0 or past every number the product has no 32-bit value.
    const double n = base - std::trunc(log10Width * increase);
    if (std::isnan(n)) return static_cast<std::int32_t>(filmIterationFloor);
    return static_cast<std::int32_t>(std::clamp(n, filmIterationFloor, static_cast<double>(ceiling)));
}

std::int32_t filmIterations(double areaWidth, std::int16_t base, std::int16_t increase) {
    return filmIterationsAt(std::log10(areaWidth), base, increase, static_cast<std::int32_t>(filmIterationCeiling));
}

double nextFilmWidth(const PictureSettings& s, double areaWidth) {
    return (s.zoomDirection * s.zoomPercent * (-0.01) + 1.0) * areaWidth;
}

Place nextFilmPlace(const PictureSettings& s, const Place& place) {
    // While the next frame is one the Parts' kernels draw, its width is the
    // double step of a film without Deep Zoom, so that such frames are the
    // same bits whatever the toggle; finer, the step is taken in full precision.
    const double next = nextFilmWidth(s, place.width.toDouble());
    if (std::isfinite(next) && next / s.pictureWidth >= minimumPixelSize)
        return Place{place.centreRe, place.centreIm, BigReal(next, std::numeric_limits<double>::digits)};
    // The centre stays as it is, so that its text, and the generator's reference orbit, stay the same.
    return scaledPlace(place, 100L - static_cast<long>(s.zoomDirection) * s.zoomPercent, 100);
}

std::int32_t deepFilmFrameIterations(const PictureSettings& s, const DeepZoom& deep, const Place& place) {
    return s.keepDetail != 0 ? deepFilmIterations(s, place) : iterationBound(s, deep);
}

FilmOrbit filmOrbitOf(const PictureSettings& s, const DeepZoom& deep) {
    FilmOrbit orbit;
    if (!deep.on) return orbit;
    // The frames as the run steps through them, up to the last one it draws:
    // the film ends before a frame of no finite width or below the deepest place.
    Place place = currentPlace(s, deep);
    std::optional<BigReal> deepest;
    for (int frame = 1;; ++frame) {
        const double width = place.width.toDouble();
        if (!std::isfinite(width) || !(place.log10Width() >= lowestPlaceExponent)) break;
        if (width / s.pictureWidth < minimumPixelSize) {
            orbit.iterations = std::max(orbit.iterations, deepFilmFrameIterations(s, deep, place));
            if (!deepest || mpfr_less_p(place.width.get(), deepest->get())) deepest = place.width;
        }
        if (frame >= s.frameCount) break;
        place = nextFilmPlace(s, place);
    }
    if (deepest) orbit.width = bigDecimalText(*deepest);
    return orbit;
}

bool drawnDeep(const Program& p) {
    const PictureSettings& s = p.settings;
    return p.deep.on && p.deepEntry && s.areaWidth / s.pictureWidth < minimumPixelSize;
}

// The call the generator would get now; for a film with the detail kept, the
// iteration bound follows the area width.
GeneratorCall plannedCall(const Program& p) {
    const PictureSettings& s = p.settings;
    if (drawnDeep(p)) return plannedDeepCall(p);
    const double tolerance = s.generateFilm != 0 ? 0.0 : fixedPointTolerance;
    const GeneratorArguments a = generatorArguments(s, tolerance);
    GeneratorCall c;
    c.leftRe = a.leftRe;
    c.bottomIm = a.bottomIm;
    c.pixelSize = a.pixelSize;
    c.iterations = s.generateFilm != 0 && s.keepDetail != 0
                       ? static_cast<std::int16_t>(filmIterations(s.areaWidth, s.iterationBase, s.iterationIncrease))
                       : s.iterations;
    c.colourCount = s.paletteSize;
    c.width = s.pictureWidth;
    c.height = s.pictureHeight;
    // An area reaching outside the fixed-point range would wrap: it is drawn in floating point.
    c.fixedPoint = a.fixedPoint && areaInFixedRange(a, s);
    if (p.drawing.numberFormat != 0) c.fixedPoint = p.drawing.numberFormat == 1;
    return c;
}

std::int16_t callGenerator(plat::HDC dc, std::int16_t sequenceDone, std::int16_t newPicture) {
    Program& p = program();
    PictureSettings& s = p.settings;
    RunState& run = p.drawing.run;
    const double pixelSize = s.areaWidth / s.pictureWidth;
    const bool deep = drawnDeep(p);
    // Too fine, or an area (a film zooming out far enough) no longer a finite
    // number wide; with Deep Zoom, a place of no width or below the deepest.
    if ((pixelSize < minimumPixelSize && !deep) || !std::isfinite(s.areaWidth) ||
        (deep && !(currentPlace(p).log10Width() >= lowestPlaceExponent))) {
        showWarning(loadMessage(strings::cannotZoomSoDeep));
        return 1;
    }
    if (s.generateFilm != 0) {
        if (sequenceDone == 1) {
            run.filmPosition = static_cast<std::int16_t>(s.zoomDirection == 1 ? 1 : s.frameCount + 1);
            run.filmEnd = static_cast<std::int16_t>(s.frameCount - run.filmPosition + 2);
            run.filmOrbit = p.drawing.wholeFilmOrbit ? *p.drawing.wholeFilmOrbit : filmOrbitOf(s, p.deep);
        }
        if (s.keepDetail != 0) {
            if (p.deep.on)
                setIterationBound(p, deepFilmIterations(p));
            else
                s.iterations =
                    static_cast<std::int16_t>(filmIterations(s.areaWidth, s.iterationBase, s.iterationIncrease));
        }
    }
    const GeneratorCall call = plannedCall(p);
    run.lastCall = call;
    {
        LockedBlock bits(p.drawing.frameBuffer.bits);
        // A zero-sized picture has no bits, and the generator has nothing to write.
        if (bits && call.deep) {
            if (!callDeepEntry(p, call, dc, newPicture, bits.get())) return 1;
        } else if (bits && p.generatorEntry) {
            p.generatorEntry(call.leftRe, call.bottomIm, call.pixelSize, call.iterations, call.colourCount, newPicture,
                             dc, call.fixedPoint ? 1 : 0, &s, p.drawState, bits.get());
        }
    }
    if (s.generateFilm == 0) return 1;
    if (p.drawState == Drawing) {
        if (p.deep.on)
            setPlace(p, nextFilmPlace(s, currentPlace(p)));
        else
            s.areaWidth = nextFilmWidth(s, s.areaWidth);
        run.filmPosition = static_cast<std::int16_t>(run.filmPosition + s.zoomDirection);
    }
    return run.filmPosition == run.filmEnd ? 1 : 0;
}

void drawingRun(plat::HWND window, unsigned command) {
    Program& p = program();
    PictureSettings& s = p.settings;
    p.drawState = Drawing;
    plat::HDC dc = plat::GetDC(window);
    selectPicturePalette(p, dc);
    if (!p.drawing.zoomSelection.empty()) invertSelectionOutline(dc);
    clearSelection();
    setDrawingMenus(window);
    std::int16_t newPicture = command == commands::resumeDrawing ? 0 : 1;
    // A resume whose picture size, area or number format no longer matches the
    // interrupted run, or whose bits are gone, starts a new picture instead.
    if (newPicture == 0) {
        LockedBlock header(p.drawing.frameBuffer.header);
        if (plat::isNull(p.drawing.frameBuffer.bits) || !header || headerWidth(header.get()) != s.pictureWidth ||
            headerHeight(header.get()) != s.pictureHeight || !(plannedCall(p) == p.drawing.run.lastCall))
            newPicture = 1;
    }
    // The next frame of a film is drawn while the last one stays in view.
    if (newPicture == 1 && command != commands::nextFilmFrame) {
        plat::HBRUSH brush = plat::CreateSolidBrush(plat::PALETTEINDEX(static_cast<plat::WORD>(s.backgroundIndex)));
        plat::RECT client;
        plat::GetClientRect(window, &client);
        plat::FillRect(dc, &client, brush);
        plat::DeleteObject(brush);
    }
    if (command == commands::startDrawing) {
        p.drawing.run.sequenceDone = 1;
        if (!preparePicture(p, window)) {
            // No memory for the picture: say so and leave everything as after a run.
            showWarning(loadMessage(strings::notEnoughMemory));
            p.drawState = Idle;
            restoreMenus(window);
            plat::SetWindowText(window, p.appName.c_str());
            plat::ReleaseDC(window, dc);
            return;
        }
        recordDrawnArea(p);
    }
    if (newPicture == 1) fillBackground(p.drawing.frameBuffer, s.backgroundIndex);

    if (s.generateFilm != 0) {
        if (p.drawing.run.sequenceDone == 1) clearFilm(p.film.store);
        const std::string frameWord = loadMessage(strings::frame);
        setTitle(window, "%s - %s %d", p.appName.c_str(), frameWord.c_str(), p.film.store.count + 1);
    } else {
        setTitle(window, "%s - drawing", p.appName.c_str());
    }
    if (s.showInterval != 0) {
        p.drawing.run.showTimer = static_cast<std::int16_t>(plat::SetTimer(
            window, showTimerId, static_cast<plat::UINT>(static_cast<std::uint16_t>(s.showInterval)), nullptr));
    }
    if (p.drawing.runObserver)
        p.drawing.runObserver->generatorCalled(s.generateFilm != 0 ? p.film.store.count + 1 : 0,
                                               s.generateFilm != 0 ? s.frameCount : 0, s.pictureHeight, newPicture == 1);
    // The status line follows the generator's progress while it draws.
    const bool statusTimer = p.statusLine && plat::SetTimer(window, statusTimerId, statusInterval, nullptr) != 0;
    p.drawing.run.sequenceDone = callGenerator(dc, p.drawing.run.sequenceDone, newPicture);
    if (statusTimer) plat::KillTimer(window, statusTimerId);
    if (p.drawing.runObserver) p.drawing.runObserver->generatorReturned();
    if (p.drawing.run.showTimer != 0) {
        plat::KillTimer(window, showTimerId);
        p.drawing.run.showTimer = 0;
    }
    if (s.showMode == 0) plat::InvalidateRect(window, nullptr, plat::TRUE);
    if (s.generateFilm != 0 && p.drawState == Drawing && !filmFrameStep(p)) p.drawState = Idle;

    switch (p.drawState) {
        case Idle:
            p.drawing.run.sequenceDone = 1;
            restoreMenus(window);
            plat::SetWindowText(window, p.appName.c_str());
            break;
        case Drawing:
            if (p.drawing.run.sequenceDone == 0) {
                // The finished frame is painted whole before the next one starts.
                plat::UpdateWindow(window);
                plat::PostMessage(window, plat::WM_COMMAND, commands::nextFilmFrame, 0);
            } else {
                restoreMenus(window);
                setRestingTitle(window);
            }
            p.drawState = Idle;
            break;
        case Paused:
            restoreMenus(window);
            setTitle(window, "%s - paused", p.appName.c_str());
            break;
        case Animating:
            break;
    }
    updateStatusLine(window);
    plat::ReleaseDC(window, dc);
}

}  // namespace spiralux
