/*
 * Turns the held film into a GIF or MP4 file. exportFilmCommand asks for the name and keeps the
 * window's title and cursor up to date, while exportHeldFilm gathers the frames, colours and
 * timing into an ExportedFilm and passes it to one of the two encoders. The encoder's bytes go
 * through a sink into writeFileSafely, and its progress calls come back to the title. The frames
 * are borrowed, not copied, so their locks must last until the encoder returns.
 */
#include "app/export/film_export.h"

#include <array>
#include <cstdio>
#include <deque>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/file_dialog.h"
#include "app/export/gif_film.h"
#include "app/export/mp4_film.h"
#include "app/export/safe_file.h"
#include "app/film/film_store.h"
#include "platform/dialogs.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

bool exportHeldFilm(Program& p, const std::string& path, bool mp4, const ExportProgress& progress) {
    const FilmStore& store = p.film.store;
    if (store.count < 1) return false;
    ExportedFilm film;
    film.width = headerWidth(store.header.data());
    film.height = headerHeight(store.header.data());
    if (film.width <= 0 || film.height <= 0) return false;
    film.stride = static_cast<std::uint32_t>(rowStride(film.width));
    // Multiplied in 64 bits, so that a large width and height in the header cannot wrap round and
    // pass the size check below.
    const std::uint64_t frameBytes = std::uint64_t{film.stride} * static_cast<std::uint64_t>(film.height);

    // Every frame stays locked while it is written; a frame too small for
    // the header's size is not read.
    std::deque<LockedBlock> locked;
    std::vector<const std::uint8_t*> frames;
    for (int i = 0; i < store.count; ++i) {
        const plat::HGLOBAL block = store.frames[static_cast<std::size_t>(i)];
        if (plat::isNull(block) || plat::GlobalSize(block) < frameBytes) return false;
        // A deque leaves its elements in place as it grows, so the locks already taken are never
        // moved or copied.
        const LockedBlock& frame = locked.emplace_back(block);
        if (!frame) return false;
        frames.push_back(frame.get());
    }
    // Frames can appear more than once: four held frames with pong give 0, 1, 2, 3, 2, 1, six
    // entries pointing into four locked blocks.
    for (int i : exportOrder(store.count, p.settings)) film.frames.push_back(frames[static_cast<std::size_t>(i)]);

    // The colours as Save as writes them: workingPalette in RGB form.
    std::array<std::uint8_t, bitmapHeaderBlockSize> table{};
    // Filled in a local header block, so the film's own header keeps its colour table; the colours
    // start after the header part.
    fillColourTableRgb(p, table.data());
    film.colours = coloursOfRgbTable(table.data() + bitmapHeaderSize);
    film.frameMilliseconds = exportFrameMilliseconds(p.settings);
    film.loops = exportLoops(p.settings);
    film.mp4Quality = p.files.mp4Quality;

    return writeFileSafely(path, [&](SafeFileWriter& file) {
        const ByteSink sink = [&](const void* data, std::size_t size) { return file.write(data, size); };
        return mp4 ? encodeMp4Film(film, sink, progress) : encodeGifFilm(film, sink, progress);
    });
}

void exportFilmCommand(plat::HWND window) {
    Program& p = program();
    if (p.film.store.count < 2) return;
    if (!chooseFile(
            plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST | plat::OFN_NOREADONLYRETURN | plat::OFN_OVERWRITEPROMPT,
            FileTypes::FilmExport))
        return;
    // Copied, because the next chooseFile empties the shared buffer.
    const std::string path = p.files.fileDialog.file;
    const bool mp4 = typeOfName(path.c_str(), FileTypes::FilmExport, p.files.fileDialog.typeIndex) == fileTypes::mp4;

    // The title names the frame being written.
    auto showProgress = [&](int frame, int total) {
        std::snprintf(p.messageBuffer, messageBufferSize, "%s - exporting frame %d of %d", p.appName.c_str(), frame,
                      total);
        plat::SetWindowText(window, p.messageBuffer);
        // Lets the display show the title and the cursor; input waits in the queue.
        plat::MSG waiting;
        plat::PeekMessage(&waiting, plat::HWND{}, 0, 0, plat::PM_NOREMOVE);
    };
    plat::SetCursor(plat::LoadCursor(plat::HINSTANCE{}, plat::IDC_WAIT));
    // The total is the length of the export order, not the number of held frames, so it agrees
    // with the total the encoder reports.
    showProgress(1, static_cast<int>(exportOrder(p.film.store.count, p.settings).size()));
    const bool written = exportHeldFilm(p, path, mp4, [&](int done, int total) {
        // The encoder reports finished frames and the title names the next one: after 1 of 6 it
        // shows frame 2, and after 6 of 6 it stays.
        if (done < total) showProgress(done + 1, total);
    });
    // Cursor and title are restored on success and failure alike, before a warning can appear.
    plat::SetCursor(plat::LoadCursor(p.instance, "Appcur"));
    setRestingTitle(window);
    if (!written) showWarning(loadMessage(strings::errorExportingFilm));
}

}  // namespace spiralux
