#include "tools/render/render_session.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/drawing_run.h"
#include "app/drawing/run_observer.h"
#include "app/export/file_dialog.h"
#include "app/export/film_export.h"
#include "app/export/picture_file.h"
#include "app/export/safe_file.h"
#include "app/film/film_file.h"
#include "app/film/frame_file_name.h"
#include "app/places/location.h"
#include "app/places/place.h"
#include "app/places/places_commands.h"
#include "app/shell/fresh_start.h"
#include "app/shell/startup.h"
#include "platform/headless.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_input.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "tools/render/join_frames.h"
#include "tools/render/render_film.h"

namespace spiralux::render {

namespace {

// The progress line: the program says which picture or frame the generator
// draws (RunObserver); while it draws, each read of the queue is one row of a
// pass, since the generator takes one message per row.
class ProgressLine : public RunObserver {
public:
    explicit ProgressLine(bool show) : show_(show) {}
    // The frame files that could not be written; the film stops at the first
    // unless it is to go on.
    std::vector<std::string> failedFrameFiles;
    bool keepGoing = false;
    bool frameFileWritten(const std::string& path, bool written) override {
        if (!written) failedFrameFiles.push_back(path);
        return written || keepGoing;
    }
    void generatorCalled(int frame, int frames, int height, bool newPicture) override {
        frame_ = frame;
        frames_ = frames;
        height_ = height;
        if (newPicture) rows_ = 0;
        drawing_ = true;
        print();
    }
    void generatorReturned() override { drawing_ = false; }
    void orbitProgress(int percent) override {
        if (!show_) return;
        if (frames_ > 0)
            std::fprintf(stderr, "\rframe %d of %d, reference orbit %d %%   ", frame_, frames_, percent);
        else
            std::fprintf(stderr, "\rreference orbit %d %%   ", percent);
        std::fflush(stderr);
    }
    void queueRead() {
        if (!drawing_) return;
        ++rows_;
        if (rows_ % 64 == 0) print();
    }
    void finish() const {
        if (show_) std::fputc('\n', stderr);
    }

private:
    void print() const {
        if (!show_) return;
        const RowProgress at = rowProgress(rows_, height_);
        if (frames_ > 0)
            std::fprintf(stderr, "\rframe %d of %d, pass %d of 4, row %d of %d   ", frame_, frames_, at.pass, at.row,
                         height_);
        else
            std::fprintf(stderr, "\rpass %d of 4, row %d of %d   ", at.pass, at.row, height_);
        std::fflush(stderr);
    }
    bool show_;
    bool drawing_ = false;
    int frame_ = 0, frames_ = 0, height_ = 0;
    long rows_ = 0;
};

// The headless backend with the progress line, to which it passes each read
// of the queue. It holds the line, so that the line lives as long as the
// program may call it.
class ProgressBackend : public plat::headless::HeadlessBackend {
public:
    explicit ProgressBackend(bool show) : line_(show) {}
    void collectInput() override {
        HeadlessBackend::collectInput();
        line_.queueRead();
    }
    ProgressLine& line() { return line_; }

private:
    ProgressLine line_;
};

// What the run told the user, as the desktop would have shown it in boxes.
// Repeats (one per film frame, say) are counted instead of listed.
std::string warnings(const std::string& leaveOut = {}) {
    std::string text, last;
    int repeats = 0;
    auto flush = [&] {
        if (last.empty()) return;
        if (!text.empty()) text += "; ";
        text += last;
        if (repeats > 1) text += " (" + std::to_string(repeats) + " times)";
    };
    for (const auto& box : plat::headless::messageBoxesShown()) {
        if (!leaveOut.empty() && box.text == leaveOut) continue;
        if (box.text == last) {
            ++repeats;
            continue;
        }
        flush();
        last = box.text;
        repeats = 1;
    }
    flush();
    return text;
}

// The batch tool draws exactly the size asked for: the desktop's minimum
// window width and its screen are no constraints of it. False when the
// window's surface cannot grow that large.
bool clientOfExactly(plat::HWND window, int width, int height) {
    plat::RECT outer, client;
    plat::GetWindowRect(window, &outer);
    plat::GetClientRect(window, &client);
    const int extraWidth = (outer.right - outer.left) - (client.right - client.left);
    const int extraHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
    plat::MoveWindow(window, 0, 0, width + extraWidth, height + extraHeight, plat::TRUE);
    plat::GetClientRect(window, &client);
    return client.right - client.left == width && client.bottom - client.top == height;
}

void rebuildPalette(Program& p, const RenderOptions& o) {
    if (o.paletteChanged) {
        if (o.settings.paletteSize > 0) p.settings.paletteSize = o.settings.paletteSize;
        buildPalette(p);
        WorkingPaletteLock record(p.colours.workingPalette);
        plat::HPALETTE made = createPicturePalette(p.colours.picturePalette, record.get());
        if (!plat::isNull(made)) p.colours.picturePalette = made;
    }
    if (o.palette) takePaletteColours(p.mainWindow, *o.palette);
    if (o.grey) {
        WorkingPaletteLock record(p.colours.workingPalette);
        plat::HPALETTE grey = makeGreyPalette(p.colours.picturePalette, record.get());
        if (!plat::isNull(grey)) p.colours.picturePalette = grey;
        p.settings.greyScale = 1;
    }
    p.settings.backgroundIndex =
        static_cast<std::int16_t>(o.background ? *o.background : static_cast<unsigned>(p.settings.paletteSize) / 8 * 5);
    if (o.paletteChanged || o.grey || o.palette) p.colours.colourTableStale = 1;
}

void fail(RenderResult& result, const std::string& message) {
    result.exitCode = 1;
    result.message += (result.message.empty() ? "" : "; ") + message;
}

// The program's message for a file it could not write, with the file's name.
std::string notWritten(unsigned message, const std::string& path) {
    return std::string(loadMessage(message)) + ": " + path;
}

// Whether the run writes the film it holds: only then are its frames read.
bool writesHeldFilm(const RenderOptions& o) { return !o.saveFilm.empty() || !o.exportFilm.empty(); }

// The held film (drawn, loaded or joined) saved as a film file and exported,
// each to exactly the path given, in the format its name says.
void writeHeldFilm(Program& p, const RenderOptions& o, bool showProgress, RenderResult& result) {
    if (!o.saveFilm.empty() && !saveFilmWithProgram(p, o.saveFilm, showProgress))
        fail(result, notWritten(strings::errorSavingFilm, o.saveFilm));
    if (o.exportFilm.empty() || result.exitCode != 0) return;
    if (p.film.store.count < 2) {
        fail(result, "--export-film: the film has fewer than two frames");
        return;
    }
    const bool mp4 = typeOfName(o.exportFilm.c_str(), FileTypes::FilmExport, fileTypes::gif) == fileTypes::mp4;
    if (!exportHeldFilm(p, o.exportFilm, mp4, [](int, int) {}))
        fail(result, notWritten(strings::errorExportingFilm, o.exportFilm));
}

// While it lives, the files the run writes wait beside their targets; they
// replace them only when the run ends well (finish), never after a failure.
class HeldOutputs {
public:
    explicit HeldOutputs(Program& p) : p_(p) { p_.files.heldFiles = &files_; }
    ~HeldOutputs() { p_.files.heldFiles = nullptr; }
    HeldOutputs(const HeldOutputs&) = delete;
    HeldOutputs& operator=(const HeldOutputs&) = delete;
    // Frame files are written as they come, whatever follows.
    void pause() { p_.files.heldFiles = nullptr; }
    void resume() { p_.files.heldFiles = &files_; }
    void finish(RenderResult& result) {
        p_.files.heldFiles = nullptr;
        if (result.exitCode != 0)
            files_.discard();
        else if (!files_.release())
            fail(result, std::string("cannot replace an output file: ") + std::strerror(errno));
    }

private:
    Program& p_;
    HeldFiles files_;
};

}  // namespace

RowProgress rowProgress(long rowsPumped, int height) {
    RowProgress at{1, 0};
    if (height <= 0) return at;
    long left = std::max(rowsPumped, 0L);
    for (const int step : {8, 4, 2, 1}) {
        const long rows = (height + step - 1) / step;
        if (left <= rows || step == 1) {
            at.row = static_cast<int>(std::min<long>(std::min(left, rows) * step, height));
            return at;
        }
        left -= rows;
        ++at.pass;
    }
    return at;
}

RenderResult renderWithProgram(const RenderOptions& o, bool showProgress) {
    RenderResult result;
    if (o.generator == 86)
        setenv("SPIRALUX_NO_COPROCESSOR", "1", 1);
    else
        unsetenv("SPIRALUX_NO_COPROCESSOR");
    // The generator library reads its thread count at every picture.
    if (o.threads > 0) setenv("SPIRALUX_THREADS", std::to_string(o.threads).c_str(), 1);

    DeepZoom deep = o.deep;
    const PictureSettings s = !o.frameRange ? o.settings
                              : deep.on     ? settingsForFrames(o.settings, *o.frameRange, deep)
                                            : settingsForFrames(o.settings, *o.frameRange);
    auto backend = std::make_unique<ProgressBackend>(showProgress);
    backend->keepNoSurfaces();  // the tool writes files and reads no window's pixels
    ProgressLine& progress = backend->line();
    startAfresh(std::move(backend));
    // A screen as large as the model's 16-bit sizes allow, so that the window is rarely cut to it.
    plat::headless::setScreenSize(std::clamp(s.pictureWidth + 64, 1024, 32767),
                                  std::clamp(s.pictureHeight + 128, 768, 32767));

    // The window starts small and then grows to the picture, so that a picture
    // too large for memory is reported as such rather than as a failed start.
    PictureSettings startSettings = s;
    startSettings.pictureWidth = std::min<std::int16_t>(s.pictureWidth, 340);
    startSettings.pictureHeight = std::min<std::int16_t>(s.pictureHeight, 250);
    if (!startProgram(plat::HINSTANCE{1}, plat::HINSTANCE{}, "", plat::SW_SHOWNORMAL, &startSettings)) {
        result.exitCode = 1;
        result.message = "start-up failed (the generator library is missing from ../lib/spiralux?) " + warnings();
        return result;
    }
    Program& p = program();
    p.drawing.runObserver = &progress;
    if (!clientOfExactly(p.mainWindow, s.pictureWidth, s.pictureHeight)) {
        result.exitCode = 1;
        result.message = loadMessage(strings::notEnoughMemory);
        plat::DestroyWindow(p.mainWindow);
        plat::headless::runUntilIdle();
        return result;
    }
    p.settings.pictureWidth = s.pictureWidth;
    p.settings.pictureHeight = s.pictureHeight;
    // The place in full precision beside the settings' doubles, which are its rounding.
    p.deep = deep;
    p.drawing.numberFormat = o.numberFormat == NumberFormat::Auto ? 0 : o.numberFormat == NumberFormat::Fixed ? 1 : 2;
    if (o.frameRange) {
        p.drawing.framesBefore = static_cast<std::int16_t>(o.frameRange->first - 1);
        // The orbit of the whole film, not of this part's frames.
        p.drawing.wholeFilmOrbit = filmOrbitOf(o.settings, o.deep);
    }
    rebuildPalette(p, o);
    p.files.mp4Quality = o.mp4Quality;
    // Pictures are of the bitmap type: PNG only where the name says .png.
    p.files.fileDialog.typeIndex = fileTypes::bmp;
    if (!o.frames.empty()) splitFrameFileName(p.film.frameFileName, o.frames.c_str(), 5);
    progress.keepGoing = o.keepGoing;
    HeldOutputs outputs(p);
    if (!o.saveLocation.empty()) {
        // The place of the picture, or of the whole film's first frame; held
        // with the other outputs until the run ends well.
        PictureSettings first = p.settings;
        first.centreRe = o.settings.centreRe;
        first.centreIm = o.settings.centreIm;
        first.areaWidth = o.settings.areaWidth;
        first.iterations = o.settings.iterations;
        Location location = locationOfSettings(first, o.place);
        if (o.deep.on) {
            // The place in full precision and the wide bound.
            location.centreRe = shortestDecimalText(o.deep.place.centreRe);
            location.centreIm = shortestDecimalText(o.deep.place.centreIm);
            location.width = shortestDecimalText(o.deep.place.width);
            if (o.deep.iterations > 0) location.iterations = o.deep.iterations;
            location.deepZoom = true;
        }
        if (!writeTextFile(o.saveLocation.c_str(), writeLocation(location)))
            fail(result, std::string(loadMessage(strings::errorSavingLocation)) + " (" + o.saveLocation + ")");
        // Nothing else to write: nothing to draw.
        if (o.output.empty() && o.frames.empty() && !writesHeldFilm(o)) {
            outputs.finish(result);
            plat::DestroyWindow(p.mainWindow);
            plat::headless::runUntilIdle();
            return result;
        }
    }

    if (!o.loadFilm.empty() || !o.joinFrames.empty()) {
        outputs.pause();
        const std::string told = !o.loadFilm.empty() ? loadFilmWithProgram(p, o, showProgress, result)
                                                     : joinFramesWithProgram(p, o, result.framesDrawn);
        if (!told.empty()) fail(result, told);
        outputs.resume();
        if (result.exitCode == 0 && !o.loadFilm.empty()) {
            const std::string chosen = writeChosenFrame(p, o);
            if (!chosen.empty()) fail(result, chosen);
        }
        if (result.exitCode == 0) writeHeldFilm(p, o, showProgress, result);
        outputs.finish(result);
        plat::DestroyWindow(p.mainWindow);
        plat::headless::runUntilIdle();
        return result;
    }

    // A film that is not written keeps no copy of each frame's pixels (frame
    // files and the picture come from the picture itself).
    p.film.store.keepsPixels = writesHeldFilm(o);
    const std::size_t boxesBefore = plat::headless::messageBoxesShown().size();
    outputs.pause();  // frame files stay as they are written
    plat::PostMessage(p.mainWindow, plat::WM_COMMAND, commands::startDrawing, 0);
    plat::headless::runUntilIdle(p.mainWindow, p.accelerators);
    outputs.resume();
    progress.finish();
    result.framesDrawn = p.film.store.count;
    if (!progress.failedFrameFiles.empty()) {
        std::string names;
        for (const std::string& path : progress.failedFrameFiles) names += (names.empty() ? "" : ", ") + path;
        fail(result, std::string(loadMessage(strings::errorSavingPicture)) + ": " + names);
        const std::string others = warnings(loadMessage(strings::errorSavingPicture));
        if (!others.empty()) fail(result, others);
    } else if (plat::headless::messageBoxesShown().size() > boxesBefore) {
        fail(result, warnings());
    }

    // A failed run replaces none of its outputs.
    if (!o.output.empty() && result.exitCode == 0 && !saveCurrentPicture(p, o.output.c_str()))
        fail(result, notWritten(strings::errorSavingPicture, o.output));
    if (result.exitCode == 0) writeHeldFilm(p, o, showProgress, result);
    outputs.finish(result);
    plat::DestroyWindow(p.mainWindow);
    plat::headless::runUntilIdle();
    return result;
}

}  // namespace spiralux::render
