#include "app/export/file_dialog.h"

#include "app/shell/program_state.h"
#include "platform/dialogs.h"

namespace spiralux {

namespace {
// Each list holds one type: description, pattern, and the closing empty string.
constexpr char bitmapTypes[] = "Bitmap Files (*.BMP)\0*.bmp\0";
constexpr char filmTypes[] = "Film File (*.FLM)   \0*.flm\0";
}  // namespace

int chooseFile(plat::DWORD flags, FileTypes types) {
    FileDialogState& d = program().fileDialog;
    d.initialised = true;
    d.file[0] = '\0';
    plat::OPENFILENAME ofn;
    ofn.lStructSize = 72;
    ofn.lpstrFilter = types == FileTypes::Bitmap ? bitmapTypes : filmTypes;
    ofn.nFilterIndex = d.typeIndex;
    ofn.lpstrFile = d.file;
    ofn.nMaxFile = sizeof d.file;
    ofn.lpstrFileTitle = d.title;
    ofn.nMaxFileTitle = sizeof d.title;
    ofn.Flags = flags;
    // A name typed without an extension gets the chosen type's.
    ofn.lpstrDefExt = types == FileTypes::Bitmap ? "bmp" : "flm";
    const int chosen = plat::GetSaveFileName(&ofn);
    if (chosen) d.typeIndex = ofn.nFilterIndex;
    return chosen;
}

}  // namespace spiralux
