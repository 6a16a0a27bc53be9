#include "tools/render/join_frames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/resource_ids.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/bmp_file.h"
#include "app/film/film_store.h"
#include "app/film/frame_file_name.h"

namespace spiralux::render {

namespace {

struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A global block that this reader owns, freed when replaced or gone.
class OwnedBlock {
public:
    OwnedBlock() = default;
    ~OwnedBlock() { freeBlock(block_); }
    OwnedBlock(const OwnedBlock&) = delete;
    OwnedBlock& operator=(const OwnedBlock&) = delete;
    void reset(plat::HGLOBAL block) {
        freeBlock(block_);
        block_ = block;
    }
    plat::HGLOBAL get() const { return block_; }

private:
    plat::HGLOBAL block_{};
};

enum class ReadResult { Read, Missing, NotRegular, NoMemory, Failed };

// Reads at most limit bytes of the file into bytes, a block as large as the
// file (a file longer than limit is not one of the frames looked for, and is
// not read to its end). Opened without waiting, and refused unless it is a
// regular file: a FIFO would block for ever.
ReadResult readBounded(const std::string& path, std::size_t limit, OwnedBlock& bytes, std::size_t& got) {
    got = 0;
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return ReadResult::Failed;
    if (!S_ISREG(st.st_mode)) return ReadResult::NotRegular;
    const std::size_t size = std::min(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), limit);
    bytes.reset(plat::GlobalAlloc(plat::GMEM_MOVEABLE, std::max<std::size_t>(size, 1)));
    LockedBlock into(bytes.get());
    if (!into) return ReadResult::NoMemory;
    while (got < size) {
        const ssize_t n = ::read(file.fd, into.get() + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadResult::Failed;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return ReadResult::Read;
}

// Whether anything of that name is there, without opening it.
bool present(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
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
        if (!header) return loadMessage(strings::notEnoughMemory);
        initBitmapHeader(header.get(), width, height, 8);
    }
    if (!allocatePictureBits(p.drawing.frameBuffer)) return loadMessage(strings::notEnoughMemory);
    clearFilm(p.film.store);

    const std::string noMemory = loadMessage(strings::notEnoughMemory);
    OwnedBlock block;
    for (int k = 1; k <= wanted; ++k) {
        const std::string path = frameFilePath(names, k);
        std::size_t got = 0;
        const ReadResult read = readBounded(path, fileSize + 1, block, got);
        if (read == ReadResult::Missing && s.generateFilm == 0 && k > 1) {
            // All there are, unless the frames go on after a gap.
            if (!present(frameFilePath(names, k + 1))) break;
            return path + " is missing (frame " + std::to_string(k) + "; frame " + std::to_string(k + 1) + " is there)";
        }
        if (read == ReadResult::Missing)
            return path + " is missing (frame " + std::to_string(k) + " of " +
                   (s.generateFilm != 0 ? std::to_string(wanted) : std::string("the film")) + ")";
        if (read == ReadResult::NotRegular) return path + " is not a regular file";
        if (read == ReadResult::NoMemory) return noMemory + " (" + path + ")";
        if (read == ReadResult::Failed) return path + " cannot be read: " + std::strerror(errno);
        LockedBlock bytes(block.get());
        // Read only as far as the film's frames reach, a frame of another size
        // is told by its header.
        if (got >= bmpPixelOffset && bytes.get()[0] == 'B' && bytes.get()[1] == 'M') {
            const std::int32_t w = headerWidth(bytes.get() + bmpFileHeaderSize);
            const std::int32_t h = headerHeight(bytes.get() + bmpFileHeaderSize);
            if (w != width || h != height)
                return path + " is " + std::to_string(w) + "x" + std::to_string(h) + ", the film " +
                       std::to_string(width) + "x" + std::to_string(height) + " (give the --size it was drawn at)";
        }
        const auto view = readBmpFileView(bytes.get(), got);
        if (!view) return path + " is not a picture file as spiralux writes it";
        if (std::memcmp(view->headerBlock + bitmapHeaderSize, colours.data() + bitmapHeaderSize,
                        colourTableEntries * 4) != 0)
            return path + " has other colours than the film (give the colour options it was drawn with)";
        {
            LockedBlock bits(p.drawing.frameBuffer.bits);
            if (!bits || plat::GlobalSize(p.drawing.frameBuffer.bits) != view->bitsSize) return noMemory;
            std::memcpy(bits.get(), view->bits, view->bitsSize);
        }
        const int before = p.film.store.count;
        appendFrame(p);
        if (p.film.store.count == before) return noMemory + " (frame " + std::to_string(k) + ")";
        framesJoined = p.film.store.count;
    }
    // Without --film the join takes all there are, and a film holds no more than 500.
    if (s.generateFilm == 0 && framesJoined == maxFilmFrames && present(frameFilePath(names, maxFilmFrames + 1)))
        return std::string(loadMessage(strings::maximumFramesReached)) + ": " +
               frameFilePath(names, maxFilmFrames + 1) + " and more are left out (give --film " +
               std::to_string(maxFilmFrames) + " to join the first " + std::to_string(maxFilmFrames) + ")";
    return {};
}

}  // namespace spiralux::render
