// Readers of PNG pictures (libpng) and GIF films (giflib) from memory, for
// tests that check what the program wrote.
#pragma once

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace spiralux::testing {

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, which readPng turns into a result with ok false.
inline std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct ReadPng {
    // Set last, after the end of the picture was read; while it is false, the other fields may be
    // only partly filled.
    bool ok = false;
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<png_color> palette;
    std::vector<std::vector<std::uint8_t>> rows;  // top row first
};

struct PngMemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// png_error does not return: it jumps back to the setjmp in readInto, so the copy below never runs
// past the end of the bytes.
inline void readPngBytes(png_structp png, png_bytep out, png_size_t size) {
    auto* r = static_cast<PngMemoryReader*>(png_get_io_ptr(png));
    if (r->at + size > r->bytes->size()) png_error(png, "past the end");
    std::memcpy(out, r->bytes->data() + r->at, size);
    r->at += size;
}

// The reading under libpng's jump buffer; the result lives outside it.
inline void readInto(png_structp png, png_infop info, ReadPng& out) {
    // setjmp returns a second time, with a nonzero value, when libpng reports an error; ok is then
    // still false.
    if (setjmp(png_jmpbuf(png))) return;
    png_read_info(png, info);
    png_get_IHDR(png, info, &out.width, &out.height, &out.bitDepth, &out.colourType, nullptr, nullptr, nullptr);
    png_colorp plte = nullptr;
    int entries = 0;
    // The entries belong to libpng and go with its read struct, so they are copied out.
    if (png_get_PLTE(png, info, &plte, &entries) & PNG_INFO_PLTE) out.palette.assign(plte, plte + entries);
    // No transformations are requested, so rows stay packed as stored: 10 pixels of 1 bit take 2
    // bytes.
    out.rows.assign(out.height, std::vector<std::uint8_t>(png_get_rowbytes(png, info)));
    for (auto& row : out.rows) png_read_row(png, row.data(), nullptr);
    png_read_end(png, nullptr);
    out.ok = true;
}

// The signature check only looks at the bytes. The reader still starts at 0, because png_read_info
// expects to read the signature itself.
inline ReadPng readPng(const std::vector<std::uint8_t>& bytes) {
    ReadPng out;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    PngMemoryReader reader{&bytes};
    png_set_read_fn(png, &reader, readPngBytes);
    readInto(png, info, out);
    png_destroy_read_struct(&png, &info, nullptr);
    return out;
}

struct GifMemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
};

// Gives what is left when less remains than was asked: with 10 bytes left, a request for 255
// returns 10, and the next one 0. Since at never passes the size, the subtraction cannot wrap.
inline int readGifBytes(GifFileType* gif, GifByteType* out, int size) {
    auto* r = static_cast<GifMemoryReader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r->bytes->size() - r->at);
    std::memcpy(out, r->bytes->data() + r->at, n);
    r->at += n;
    return static_cast<int>(n);
}

struct GifClose {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using ReadGif = std::unique_ptr<GifFileType, GifClose>;

// The caller supplies the reader because giflib keeps its address in UserData; it must outlive the
// returned handle. The result is null when opening or decoding fails.
inline ReadGif slurp(const std::vector<std::uint8_t>& bytes, GifMemoryReader& reader) {
    reader = GifMemoryReader{&bytes};
    int error = 0;
    ReadGif gif(DGifOpen(&reader, readGifBytes, &error));
    if (gif && DGifSlurp(gif.get()) != GIF_OK) gif.reset();
    return gif;
}

// Needs a film with at least one image. giflib attaches the extensions that precede an image to
// that image, so the first one holds the loop block. Only the identifier is compared, not the loop
// count.
inline bool hasLoopExtension(const GifFileType* gif) {
    for (int i = 0; i < gif->SavedImages[0].ExtensionBlockCount; ++i) {
        const ExtensionBlock& e = gif->SavedImages[0].ExtensionBlocks[i];
        if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 && std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0)
            return true;
    }
    return false;
}

}  // namespace spiralux::testing
