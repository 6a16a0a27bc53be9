#include "tools/render/render_film.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/film/film_file.h"
#include "app/film/film_menu.h"
#include "app/film/frame_file_name.h"
#include "platform/headless_dialogs.h"

namespace spiralux::render {

namespace {

// The texts of the boxes shown from index `from` on, joined.
std::string boxesFrom(std::size_t from) {
    const auto& boxes = plat::headless::messageBoxesShown();
    std::string text;
    for (std::size_t i = from; i < boxes.size(); ++i) text += (text.empty() ? "" : "; ") + boxes[i].text;
    return text;
}

void progress(bool show, const std::string& text) {
    if (!show) return;
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// The fewest bytes the run-length code gives a frame of `size` bytes: two
// for each run of 63, one for a lone pixel.
std::uint64_t fewestEncodedBytes(std::uint32_t size) { return std::uint64_t{size} / 63 * 2 + (size % 63 != 0 ? 1 : 0); }

// Whether the film file at path, if it is one, holds at least one whole
// frame: a head that promises frames larger than the file can hold is refused
// before a frame is allocated. Files that cannot be opened or whose head is
// refused are left to Load Film, which says so in its own words.
bool holdsNoWholeFrame(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    std::array<std::uint8_t, 40> head{};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool read = regular && ::read(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size());
    ::close(fd);
    if (!read || !filmHeadAcceptable(head.data())) return false;
    const std::uint32_t frameSize = static_cast<std::uint32_t>(head[20] | head[21] << 8 | head[22] << 16) |
                                    static_cast<std::uint32_t>(head[23]) << 24;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    return size < filmHeadSize || size - filmHeadSize < fewestEncodedBytes(frameSize);
}

}  // namespace

bool saveFilmWithProgram(Program& p, const std::string& path, bool showProgress) {
    progress(showProgress, "saving the film's " + std::to_string(p.film.store.count) + " frames to " + path);
    const bool saved = saveFilm(p, path.c_str());
    progress(showProgress, "\n");
    return saved;
}

std::string loadFilmWithProgram(Program& p, const RenderOptions& o, bool showProgress, RenderResult& result) {
    result.framesDrawn = 0;
    const std::string unrecognized = std::string(loadMessage(strings::unrecognizedFileFormat)) + " (" + o.loadFilm + ")";
    if (holdsNoWholeFrame(o.loadFilm)) return unrecognized;
    progress(showProgress, "loading the film " + o.loadFilm);
    const std::size_t before = plat::headless::messageBoxesShown().size();
    const int read = loadFilmFile(p.mainWindow, o.loadFilm.c_str());
    std::string told = boxesFrom(before);
    if (!told.empty()) told += " (" + o.loadFilm + ")";
    const int framesLoaded = read ? p.film.store.count : 0;
    result.framesDrawn = framesLoaded;
    progress(showProgress, ": " + std::to_string(framesLoaded) + " frames\n");
    // A film without a frame is no film for a run that is to write one.
    if (read && framesLoaded == 0) return unrecognized;
    if (!told.empty() || !read) return told;
    if (p.film.store.frameCutShort != 0)
        result.notes = o.loadFilm + " ends inside frame " + std::to_string(p.film.store.frameCutShort) +
                       ", which keeps zeros where its data is missing (or bytes follow the last frame)";
    auto note = [&told](const std::string& text) { told += (told.empty() ? "" : "; ") + text; };
    if (!o.frames.empty()) {
        const FrameFileName& names = p.film.frameFileName;  // split from o.frames at start-up
        for (int i = 0; i < framesLoaded; ++i) {
            const std::string path = frameFilePath(names, i + 1);
            progress(showProgress,
                     "\rwriting frame " + std::to_string(i + 1) + " of " + std::to_string(framesLoaded) + "   ");
            if (!saveFilmFrame(p, i, path.c_str())) {
                note(std::string(loadMessage(strings::errorSavingPicture)) + ": " + path);
                break;
            }
        }
        progress(showProgress && framesLoaded > 0, "\n");
    }
    return told;
}

std::string writeChosenFrame(Program& p, const RenderOptions& o) {
    if (o.output.empty()) return {};
    const int k = o.frame.value_or(0);
    if (k >= p.film.store.count)
        return "the film has no frame " + std::to_string(k) + " (frames 0 to " +
               std::to_string(p.film.store.count - 1) + ")";
    if (!saveFilmFrame(p, k, o.output.c_str()))
        return std::string(loadMessage(strings::errorSavingPicture)) + ": " + o.output;
    return {};
}

}  // namespace spiralux::render
