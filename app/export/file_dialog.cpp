/*
 * Runs the save dialog and afterwards works out from the returned name which format to write. Both
 * steps use the same type lists: chooseFile hands a list to the dialog as its filter, and
 * typeOfName walks it to match an extension, so the order of the pairs in a list is also the
 * numbering of its types. The name and the type index stay in the program's shared fileDialog
 * state, which callers read after a nonzero return.
 */
#include "app/export/file_dialog.h"

#include <strings.h>
#include <cstring>
#include <string_view>

#include "app/core/program_state.h"
#include "platform/dialogs.h"

namespace spiralux {

namespace {
// Each list: pairs of description and pattern, and the closing empty string.
constexpr char bitmapTypes[] = "Bitmap Files (*.BMP)\0*.bmp\0PNG Picture (*.png)\0*.png\0";
constexpr char filmTypes[] = "Film File (*.FLM)   \0*.flm\0";
// The order must agree with fileTypes: GIF is the first pair, so index 1, and MP4 the second, so
// index 2.
constexpr char filmExportTypes[] = "GIF Animation (*.gif)\0*.gif\0MP4 Video (*.mp4)\0*.mp4\0";
constexpr char locationTypes[] = "Spiralux Location (*.sxloc)\0*.sxloc\0";
constexpr char paletteTypes[] = "GIMP Palette (*.gpl)\0*.gpl\0";

const char* typeList(FileTypes types) {
    switch (types) {
        case FileTypes::Bitmap:
            return bitmapTypes;
        case FileTypes::Film:
            return filmTypes;
        case FileTypes::FilmExport:
            return filmExportTypes;
        case FileTypes::Location:
            return locationTypes;
        case FileTypes::Palette:
            return paletteTypes;
    }
    return bitmapTypes;
}

const char* defaultExtension(FileTypes types) {
    switch (types) {
        case FileTypes::Bitmap:
            return "bmp";
        case FileTypes::Film:
            return "flm";
        case FileTypes::FilmExport:
            return "gif";
        case FileTypes::Location:
            return "sxloc";
        case FileTypes::Palette:
            return "gpl";
    }
    return "bmp";
}
}  // namespace

int chooseFile(plat::DWORD flags, FileTypes types) {
    FileDialogState& d = program().files.fileDialog;
    d.initialised = true;
    // The buffer is both input and output of the dialog, so an earlier name would otherwise be
    // offered again.
    d.file[0] = '\0';
    plat::OPENFILENAME ofn;
    ofn.lStructSize = 72;
    ofn.lpstrFilter = typeList(types);
    ofn.nFilterIndex = d.typeIndex;
    ofn.lpstrFile = d.file;
    ofn.nMaxFile = sizeof d.file;
    ofn.lpstrFileTitle = d.title;
    ofn.nMaxFileTitle = sizeof d.title;
    ofn.Flags = flags;
    // A name typed without an extension gets the chosen type's.
    ofn.lpstrDefExt = defaultExtension(types);
    const int chosen = plat::GetSaveFileName(&ofn);
    // A cancelled dialog leaves the remembered type as it was.
    if (chosen) d.typeIndex = ofn.nFilterIndex;
    return chosen;
}

std::uint32_t typeOfName(const char* path, FileTypes types, std::uint32_t chosen) {
    if (!path) return chosen;
    const std::string_view name(path);
    const auto slash = name.find_last_of('/');
    const auto dot = name.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/film" has no extension and keeps the
    // chosen type.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return chosen;
    const std::string_view extension = name.substr(dot + 1);
    // Walk the list's pairs: description, then a pattern "*.ext".
    const char* at = typeList(types);
    // For "x.MP4" in the export list, "gif" differs at index 1 and "mp4" matches at index 2, which
    // is returned.
    for (std::uint32_t index = 1; *at != '\0'; ++index) {
        const char* pattern = at + std::strlen(at) + 1;
        // Skips the "*.", so each pattern must be a single "*.ext".
        const std::string_view own(pattern + 2);
        if (own.size() == extension.size() && strncasecmp(own.data(), extension.data(), own.size()) == 0) return index;
        at = pattern + std::strlen(pattern) + 1;
    }
    return chosen;
}

}  // namespace spiralux
