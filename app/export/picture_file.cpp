#include "app/export/picture_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/colours/palette_model.h"
#include "app/export/bmp_file.h"
#include "app/export/file_dialog.h"
#include "app/drawing/frame_buffer.h"
#include "app/resources/program_resources.h"
#include "app/shell/locked_block.h"
#include "app/shell/messages.h"
#include "app/shell/program_state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace spiralux {

namespace {

bool writeAll(plat::HFILE file, const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t chunk = 32768;
    for (std::size_t done = 0; done < size;) {
        const plat::UINT n = static_cast<plat::UINT>(std::min(chunk, size - done));
        if (plat::_lwrite(file, data + done, n) != n) return false;
        done += n;
    }
    return true;
}

// A name beside the target that no other writer uses.
std::string temporaryName(const std::string& target) {
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + "." + std::to_string(getpid()) + ".partial";
}

}  // namespace

int writeBmpFile(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits) {
    if (!path || plat::isNull(header) || plat::isNull(bits)) return 0;
    const std::string target(path);
    const std::string partial = temporaryName(target);
    plat::OFSTRUCT info{};
    plat::HFILE file = plat::OpenFile(partial.c_str(), &info, plat::OF_CREATE | plat::OF_WRITE);
    if (file == plat::HFILE_ERROR) return 0;
    bool ok = false;
    {
        LockedBlock head(header);
        LockedBlock pixels(bits);
        if (head && pixels) {
            const std::size_t size = plat::GlobalSize(bits);
            const auto fileHeader = bmpFileHeader(static_cast<std::uint32_t>(size));
            ok = writeAll(file, fileHeader.data(), fileHeader.size()) &&
                 writeAll(file, head.get(), bitmapHeaderBlockSize) && writeAll(file, pixels.get(), size);
        }
    }
    if (plat::_lclose(file) == plat::HFILE_ERROR) ok = false;
    if (ok && std::rename(partial.c_str(), target.c_str()) == 0) return 1;
    std::remove(partial.c_str());
    return 0;
}

void savePicture(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits) {
    if (program().fileDialog.typeIndex != 1) return;
    if (!writeBmpFile(path, header, bits)) showWarning(loadMessage(strings::errorSavingPicture));
}

void saveCurrentPicture(Program& p, const char* path) {
    {
        LockedBlock header(p.frameBuffer.header);
        if (header) fillColourTableRgb(p, header.get());
    }
    savePicture(path, p.frameBuffer.header, p.frameBuffer.bits);
    if (p.settings.paletteDevice != 0) {
        LockedBlock header(p.frameBuffer.header);
        if (header) fillColourTableIndices(p, header.get());
    }
}

void saveAsCommand() {
    Program& p = program();
    if (!chooseFile(plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST | plat::OFN_NOREADONLYRETURN |
                        plat::OFN_OVERWRITEPROMPT,
                    FileTypes::Bitmap))
        return;
    saveCurrentPicture(p, p.fileDialog.file);
}

}  // namespace spiralux
