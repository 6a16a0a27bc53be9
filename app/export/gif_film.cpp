/*
 * Writes a film as a GIF through giflib, which sends its output to the caller's sink by way of
 * onWrite. encodeGifFilm follows the order the format asks for: screen description with the shared
 * colours, the looping extension if wanted, then for each frame its time, its image description
 * and its rows from the top. A failure at any step ends the encoding with false, and the owning
 * pointers release what giflib allocated.
 */
#include "app/export/gif_film.h"

#include <gif_lib.h>

#include <memory>

namespace spiralux {

namespace {

// giflib compares the returned count with the size it asked for, so 0 for a refused write makes
// its current call fail.
int onWrite(GifFileType* gif, const GifByteType* data, int size) {
    const auto* sink = static_cast<const ByteSink*>(gif->UserData);
    return size > 0 && (*sink)(data, static_cast<std::size_t>(size)) ? size : 0;
}

// Serves the early returns; the error is dropped because the encoding has already failed by then.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};
using GifWriter = std::unique_ptr<GifFileType, GifCloser>;

struct MapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// The application extension that makes viewers play the film forever.
bool putLoopForever(GifFileType* gif) {
    static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType forever[] = {1, 0, 0};  // sub-block 1, repeat count 0
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof forever, forever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The control block applies to the image that follows it, so it is put before each frame's image
// description.
bool putFrameTime(GifFileType* gif, int milliseconds) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // Rounded to the nearest hundredth: 54 ms gives 5 and 55 ms gives 6.
    control.DelayTime = (milliseconds + 5) / 10;  // hundredths of a second
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t size = EGifGCBToExtension(&control, extension);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(size), extension) == GIF_OK;
}

}  // namespace

bool encodeGifFilm(const ExportedFilm& film, const ByteSink& sink, const ExportProgress& progress) {
    // GIF stores the sides of the screen and of each image in 16 bits.
    constexpr std::int32_t largestSide = 65535;
    if (film.frames.empty() || film.width <= 0 || film.height <= 0 || film.width > largestSide ||
        film.height > largestSide || film.stride < static_cast<std::uint32_t>(film.width))
        return false;

    GifColorType colours[256];
    for (std::size_t i = 0; i < film.colours.size(); ++i)
        colours[i] = GifColorType{film.colours[i].red, film.colours[i].green, film.colours[i].blue};
    std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(256, colours));
    if (!map) return false;

    int error = 0;
    // giflib keeps the sink's address as a plain void pointer, hence the cast; onWrite reads it
    // back as const.
    GifWriter gif(EGifOpen(const_cast<ByteSink*>(&sink), onWrite, &error));
    if (!gif) return false;
    // Extensions belong to GIF89a. The version goes into the file's first bytes, so it is set
    // before the screen description is written.
    EGifSetGifVersion(gif.get(), true);
    if (EGifPutScreenDesc(gif.get(), film.width, film.height, 8, 0, map.get()) != GIF_OK) return false;
    if (film.loops && !putLoopForever(gif.get())) return false;

    // giflib may rewrite the line it is given, so each row is copied out of the frame first.
    std::vector<GifPixelType> row(static_cast<std::size_t>(film.width));
    const int total = static_cast<int>(film.frames.size());
    for (int k = 0; k < total; ++k) {
        if (!putFrameTime(gif.get(), film.frameMilliseconds)) return false;
        // With no colour map of its own the frame uses the global one; false means not interlaced,
        // so rows follow from top to bottom.
        if (EGifPutImageDesc(gif.get(), 0, 0, film.width, film.height, false, nullptr) != GIF_OK) return false;
        const IndexedImage frame = film.frame(static_cast<std::size_t>(k));
        for (std::int32_t y = 0; y < film.height; ++y) {
            const std::uint8_t* source = frame.rowFromTop(y);
            row.assign(source, source + film.width);
            if (EGifPutLine(gif.get(), row.data(), film.width) != GIF_OK) return false;
        }
        if (progress) progress(k + 1, total);
    }
    // Closing writes the trailer; its failure is the film's.
    GifFileType* done = gif.release();
    // release() has taken the file from its owner, so GifCloser cannot close it a second time.
    return EGifCloseFile(done, &error) == GIF_OK;
}

}  // namespace spiralux
