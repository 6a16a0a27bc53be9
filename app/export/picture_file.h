// Saving the picture as an 8-bit BMP or PNG file.
#pragma once

#include "app/core/program_state.h"
#include "platform/types.h"

namespace spiralux {

// Writes the file when the file dialog's chosen type is a picture type (1 BMP,
// 2 PNG): as PNG when the name ends in .png, as BMP when it ends in .bmp, else
// as the chosen type; warns "Error while saving picture to file" when writing
// fails. True when the file was written.
bool savePicture(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits);
// Writes header block and bits as a BMP file through the safe writer; 1 on
// success, 0 on failure (an existing file is then left as it was).
int writeBmpFile(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits);
// Writes the picture (colour table in RGB form) as an 8-bit indexed PNG
// file through the safe writer; 1 on success, 0 on failure.
int writePngFile(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits);
// Saves the picture with its colour table in RGB form, and puts the index
// form back afterwards on a palette display (Save as and film frame files).
// True when the file was written.
bool saveCurrentPicture(Program& p, const char* path);
// Save as (command 256).
void saveAsCommand();

}  // namespace spiralux
