#include "tools/render/render_film.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/film/film_file.h"
#include "app/film/frame_file_name.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_input.h"
#include "platform/messages.h"

namespace spiralux::render {

namespace {

// The texts of the boxes shown from index `from` on, joined.
std::string boxesFrom(std::size_t from) {
    const auto& boxes = plat::headless::messageBoxesShown();
    std::string text;
    for (std::size_t i = from; i < boxes.size(); ++i) text += (text.empty() ? "" : "; ") + boxes[i].text;
    return text;
}

// Runs a command of the program whose file dialog is answered with `path`.
std::string fileCommand(Program& p, unsigned command, const std::string& path) {
    plat::headless::answerFileDialog([path](const plat::FileDialogRequest&) {
        return std::optional<plat::FileDialogAnswer>(plat::FileDialogAnswer{path, 1});
    });
    const std::size_t before = plat::headless::messageBoxesShown().size();
    plat::PostMessage(p.mainWindow, plat::WM_COMMAND, command, 0);
    plat::headless::runUntilIdle(p.mainWindow, p.accelerators);
    const std::string told = boxesFrom(before);
    return told.empty() ? told : told + " (" + path + ")";
}

void progress(bool show, const std::string& text) {
    if (!show) return;
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

std::string saveFilmWithProgram(Program& p, const std::string& path, bool showProgress) {
    progress(showProgress, "saving the film's " + std::to_string(p.film.store.count) + " frames to " + path);
    const std::string told = fileCommand(p, commands::saveFilmAs, path);
    progress(showProgress, "\n");
    return told;
}

std::string loadFilmWithProgram(Program& p, const RenderOptions& o, bool showProgress, int& framesLoaded) {
    progress(showProgress, "loading the film " + o.loadFilm);
    std::string told = fileCommand(p, commands::loadFilm, o.loadFilm);
    framesLoaded = p.film.store.count;
    progress(showProgress, ": " + std::to_string(framesLoaded) + " frames\n");
    auto note = [&told](const std::string& text) { told += (told.empty() ? "" : "; ") + text; };
    if (!o.frames.empty()) {
        const FrameFileName& names = p.film.frameFileName;  // split from o.frames at start-up
        for (int i = 0; i < framesLoaded; ++i) {
            const std::string path = frameFilePath(names, i + 1);
            progress(showProgress,
                     "\rwriting frame " + std::to_string(i + 1) + " of " + std::to_string(framesLoaded) + "   ");
            if (!saveFilmFrame(p, i, path.c_str())) {
                note(std::string(loadMessage(strings::errorSavingPicture)) + " (" + path + ")");
                break;
            }
        }
        progress(showProgress && framesLoaded > 0, "\n");
    }
    if (!o.output.empty() && framesLoaded > 0) {
        const int k = o.frame.value_or(0);
        if (k >= framesLoaded) {
            note("the film has no frame " + std::to_string(k) + " (frames 0 to " + std::to_string(framesLoaded - 1) +
                 ")");
        } else if (!saveFilmFrame(p, k, o.output.c_str())) {
            note(std::string(loadMessage(strings::errorSavingPicture)) + " (" + o.output + ")");
        }
    }
    return told;
}

}  // namespace spiralux::render
