// Qt keys as the virtual key codes of the layer's key messages.
#pragma once

#include <optional>

#include "platform/types.h"

namespace plat::qt {

// The virtual key of a Qt key (Qt::Key), for the keys the program's
// accelerators and dialogs use: letters, digits, F1 to F12, Enter, Escape
// and the arrows. None for other keys.
std::optional<UINT> virtualKey(int qtKey);

}  // namespace plat::qt
