// Saving the picture as an 8-bit BMP file.
#pragma once

#include "app/shell/program_state.h"
#include "platform/types.h"

namespace spiralux {

// Writes the file when the file dialog's chosen type is the bitmap type (1);
// warns "Error while saving picture to file" when writing fails.
void savePicture(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits);
// Writes header block and bits as a BMP file through the safe writer; 1 on
// success, 0 on failure (an existing file is then left as it was).
int writeBmpFile(const char* path, plat::HGLOBAL header, plat::HGLOBAL bits);
// Saves the picture with its colour table in RGB form, and puts the index
// form back afterwards on a palette display (Save as and film frame files).
void saveCurrentPicture(Program& p, const char* path);
// Save as (command 256).
void saveAsCommand();

}  // namespace spiralux
