/*
 * Saves a picture held as a header block and a block of bits, as BMP or PNG. saveAsCommand gets
 * the name, saveCurrentPicture prepares the colour table, savePicture picks the format and warns
 * on failure, and the two writers produce the file through writeFileSafely. The order matters
 * because both writers take the colours from the header block, which must hold RGB values, not
 * palette indices, while they run.
 */
#include "app/export/picture_file.h"

#include <cstdint>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/frame_buffer.h"
#include "app/export/bmp_file.h"
#include "app/export/file_dialog.h"
#include "app/export/indexed_image.h"
#include "app/export/png_file.h"
#include "app/export/safe_file.h"
#include "platform/dialogs.h"
#include "platform/memory.h"

namespace spiralux {

int writeBmpFile(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits) {
    if (!path || plat::isNull(header) || plat::isNull(bits)) return 0;
    LockedBlock head(header);
    LockedBlock pixels(bits);
    if (!head || !pixels) return 0;
    const std::size_t size = plat::GlobalSize(bits);
    // The size plus the pixel offset must fit in 32 bits; a larger picture is refused before the
    // file is touched.
    if (size > UINT32_MAX - bmpPixelOffset) return 0;
    const auto fileHeader = bmpFileHeader(static_cast<std::uint32_t>(size));
    return writeFileSafely(path, [&](SafeFileWriter& file) {
        // File header, header block with colour table, then pixels; the first write that fails
        // skips the rest and makes the result false.
        return file.write(fileHeader.data(), fileHeader.size()) && file.write(head.get(), bitmapHeaderBlockSize) &&
               file.write(pixels.get(), size);
    });
}

int writePngFile(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits) {
    if (!path || plat::isNull(header) || plat::isNull(bits)) return 0;
    LockedBlock head(header);
    LockedBlock pixels(bits);
    if (!head || !pixels) return 0;
    // The image only points into the locked bits, so pixels must outlive the encoding.
    const IndexedImage image{headerWidth(head.get()), headerHeight(head.get()),
                             static_cast<std::uint32_t>(rowStride(headerWidth(head.get()))), pixels.get()};
    // The rows the header describes must lie inside the bits.
    if (image.width <= 0 || image.height <= 0 ||
        static_cast<std::uint64_t>(image.stride) * static_cast<std::uint64_t>(image.height) > plat::GlobalSize(bits))
        return 0;
    const ColourTable colours = coloursOfRgbTable(head.get() + bitmapHeaderSize);
    return writeFileSafely(path, [&](SafeFileWriter& file) {
        return encodePng(image, colours, [&](const void* data, std::size_t size) { return file.write(data, size); });
    });
}

bool savePicture(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits) {
    const std::uint32_t chosen = program().files.fileDialog.typeIndex;
    if (chosen != fileTypes::bmp && chosen != fileTypes::png) return false;
    // The name's extension outranks the dialog's choice: "a.png" becomes a PNG even with BMP
    // chosen, while "a" follows the choice.
    const bool png = typeOfName(path, FileTypes::Bitmap, chosen) == fileTypes::png;
    if (png ? writePngFile(path, header, bits) : writeBmpFile(path, header, bits)) return true;
    showWarning(loadMessage(strings::errorSavingPicture));
    return false;
}

bool saveCurrentPicture(Program& p, const char* path) {
    {
        // The inner scope ends this lock before savePicture hands the same header to a writer that
        // locks it again.
        LockedBlock header(p.drawing.frameBuffer.header);
        if (header) fillColourTableRgb(p, header.get());
    }
    const bool saved = savePicture(path, p.drawing.frameBuffer.header, p.drawing.frameBuffer.bits);
    // With a palette device the header's table holds indices again after the save, whether or not
    // the file was written.
    if (p.settings.paletteDevice != 0) {
        LockedBlock header(p.drawing.frameBuffer.header);
        if (header) fillColourTableIndices(p, header.get());
    }
    return saved;
}

void saveAsCommand() {
    Program& p = program();
    if (!chooseFile(
            plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST | plat::OFN_NOREADONLYRETURN | plat::OFN_OVERWRITEPROMPT,
            FileTypes::Bitmap))
        return;
    // The result is not needed here, since savePicture itself reports a failed write to the user.
    saveCurrentPicture(p, p.files.fileDialog.file);
}

}  // namespace spiralux
