// The program's one file dialog (save mode), shared by pictures and films.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace spiralux {

// The type lists: pictures (BMP, PNG), film files, films exported for
// sharing (GIF, MP4), location files and palette files.
enum class FileTypes { Bitmap, Film, FilmExport, Location, Palette };

// The types of the picture and export lists by their 1-based index.
namespace fileTypes {
constexpr std::uint32_t bmp = 1, png = 2;
constexpr std::uint32_t gif = 1, mp4 = 2;
}  // namespace fileTypes

// Empties the file name and runs the save dialog with the type list and flags;
// nonzero when the user chose a name (then in program().files.fileDialog.file).
int chooseFile(plat::DWORD flags, FileTypes types);

// The type a file of this name is written as: the type of the list whose
// extension the name has (in any case), else the type chosen in the dialog.
std::uint32_t typeOfName(const char* path, FileTypes types, std::uint32_t chosen);

}  // namespace spiralux
