// Image > Copy Location and Paste Location: the location file's text on the
// clipboard as plain text, read back with the location reader.
#pragma once

#include "platform/types.h"

namespace spiralux {

void copyLocationCommand(plat::HWND window);
// Anything on the clipboard but a location: a message, nothing changed.
void pasteLocationCommand(plat::HWND window);

}  // namespace spiralux
