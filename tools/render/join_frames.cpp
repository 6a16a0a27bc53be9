#include "tools/render/join_frames.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/bmp_file.h"
#include "app/film/film_store.h"
#include "app/film/frame_file_name.h"

namespace spiralux::render {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

enum class ReadResult { Read, Missing, Failed };

// Reads at most limit bytes of the file: a file longer than that is not one
// of the frames looked for, and is not read to its end.
ReadResult readBounded(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    bytes.resize(limit);
    const std::size_t got = std::fread(bytes.data(), 1, limit, file.get());
    if (std::ferror(file.get())) return ReadResult::Failed;
    bytes.resize(got);
    return ReadResult::Read;
}

}  // namespace

std::string joinFramesWithProgram(Program& p, const RenderOptions& o, int& framesJoined) {
    framesJoined = 0;
    FrameFileName names{};
    if (!splitFrameFileName(names, o.joinFrames.c_str(), 5))
        return "--join-frames: no frame file name in " + o.joinFrames;
    const PictureSettings& s = o.settings;
    const std::int32_t width = s.pictureWidth, height = s.pictureHeight;
    const std::size_t fileSize =
        bmpPixelOffset + static_cast<std::size_t>(rowStride(width)) * static_cast<std::size_t>(height);
    const int wanted = s.generateFilm != 0 ? s.frameCount : maxFilmFrames;

    // The film's colours, as every frame file of it holds them.
    std::array<std::uint8_t, bitmapHeaderBlockSize> colours{};
    fillColourTableRgb(p, colours.data());
    // The picture takes each frame in turn, and the film store takes the picture.
    {
        LockedBlock header(p.drawing.frameBuffer.header);
        if (!header) return "no memory for the picture";
        initBitmapHeader(header.get(), width, height, 8);
    }
    if (!allocatePictureBits(p.drawing.frameBuffer)) return "no memory for the picture";
    clearFilm(p.film.store);

    std::vector<std::uint8_t> bytes;
    for (int k = 1; k <= wanted; ++k) {
        const std::string path = frameFilePath(names, k);
        const ReadResult read = readBounded(path, fileSize + 1, bytes);
        if (read == ReadResult::Missing && s.generateFilm == 0 && k > 1) {
            // All there are, unless the frames go on after a gap.
            std::vector<std::uint8_t> next;
            if (readBounded(frameFilePath(names, k + 1), 1, next) == ReadResult::Missing) break;
            return path + " is missing (frame " + std::to_string(k) + "; frame " + std::to_string(k + 1) + " is there)";
        }
        if (read == ReadResult::Missing)
            return path + " is missing (frame " + std::to_string(k) + " of " +
                   (s.generateFilm != 0 ? std::to_string(wanted) : std::string("the film")) + ")";
        if (read == ReadResult::Failed) return path + " cannot be read: " + std::strerror(errno);
        // Read only as far as the film's frames reach, a frame of another size
        // is told by its header.
        if (bytes.size() >= bmpPixelOffset && bytes[0] == 'B' && bytes[1] == 'M') {
            const std::int32_t w = headerWidth(bytes.data() + bmpFileHeaderSize);
            const std::int32_t h = headerHeight(bytes.data() + bmpFileHeaderSize);
            if (w != width || h != height)
                return path + " is " + std::to_string(w) + "x" + std::to_string(h) + ", the film " +
                       std::to_string(width) + "x" + std::to_string(height) + " (give the --size it was drawn at)";
        }
        const auto view = readBmpFileView(bytes.data(), bytes.size());
        if (!view) return path + " is not a picture file as spiralux writes it";
        if (std::memcmp(view->headerBlock + bitmapHeaderSize, colours.data() + bitmapHeaderSize,
                        colourTableEntries * 4) != 0)
            return path + " has other colours than the film (give the colour options it was drawn with)";
        {
            LockedBlock bits(p.drawing.frameBuffer.bits);
            if (!bits || plat::GlobalSize(p.drawing.frameBuffer.bits) != view->bitsSize)
                return "no memory for the picture";
            std::memcpy(bits.get(), view->bits, view->bitsSize);
        }
        const int before = p.film.store.count;
        appendFrame(p);
        if (p.film.store.count == before) return "not enough memory for frame " + std::to_string(k);
        framesJoined = p.film.store.count;
    }
    return {};
}

}  // namespace spiralux::render
