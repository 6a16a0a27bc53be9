/*
 * Encodes a 256-colour picture with libpng and passes the bytes to the caller's sink. encodePng
 * checks the picture, copies its colours and owns the libpng structures, while writeImage takes
 * the steps that can fail. A refused write or an error inside libpng jumps back into writeImage,
 * which returns false, so encodePng destroys the structures on success and failure alike.
 */
#include "app/export/png_file.h"

#include <png.h>

#include <csetjmp>

namespace spiralux {

namespace {

// libpng requires that an error handler does not return; this jump lands at the setjmp in
// writeImage with the value 1.
[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onWarning(png_structp, png_const_charp) {}

void onWrite(png_structp png, png_bytep data, png_size_t size) {
    const auto* sink = static_cast<const ByteSink*>(png_get_io_ptr(png));
    if (!(*sink)(data, size)) png_error(png, "write failed");
}

void onFlush(png_structp) {}

// Everything that can fail inside libpng runs here, under its jump buffer;
// the frame holds nothing that needs destroying.
bool writeImage(png_structp png, png_infop info, const IndexedImage& image, const png_color* plte) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, plte, 256);
    // Palette pictures compress best unfiltered.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    for (std::int32_t y = 0; y < image.height; ++y) png_write_row(png, image.rowFromTop(y));
    png_write_end(png, info);
    return true;
}

}  // namespace

bool encodePng(const IndexedImage& image, const ColourTable& colours, const ByteSink& sink) {
    // libpng reads width bytes from each row, so a shorter stride would take it past the row's
    // end.
    if (image.width <= 0 || image.height <= 0 || !image.bits || image.stride < static_cast<std::uint32_t>(image.width))
        return false;
    png_color plte[256];
    for (std::size_t i = 0; i < colours.size(); ++i)
        plte[i] = png_color{colours[i].red, colours[i].green, colours[i].blue};

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (info) {
        png_set_write_fn(png, const_cast<ByteSink*>(&sink), onWrite, onFlush);
        ok = writeImage(png, info, image, plte);
    }
    // A null info pointer is allowed here, for when only the first structure could be made.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace spiralux
