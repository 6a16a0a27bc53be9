/*
 * Translates a Qt key by arithmetic where both numberings run in sequence, then by a switch for
 * single keys; several Qt keys may share one virtual key.
 */
#include "platform/qt/key_codes.h"

#include <Qt>

#include "platform/resources.h"

namespace plat::qt {

std::optional<UINT> virtualKey(int key) {
    // Letters and digits are their upper-case characters.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<UINT>('0' + (key - Qt::Key_0));
    // The offset from F1 carries over: F5 gives VK_F1 + 4. F13 and above fall through to no key.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Return:
        // Qt reports the keypad's Enter apart from the main Return; both become VK_RETURN.
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        // + and - wherever the keyboard has them (= is + without Shift).
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return VK_ADD;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            return VK_SUBTRACT;
        default:
            return std::nullopt;
    }
}

}  // namespace plat::qt
