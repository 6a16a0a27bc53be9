// Keyboard accelerators: key messages that become menu commands where the
// program asks for the translation.
#include "platform/core/state.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace plat {

HACCEL LoadAccelerators(HINSTANCE, const char* name) {
    if (!name) return HACCEL{};
    core::State& s = core::state();
    HACCEL loaded{};
    s.menus.accelerators.forEach([&](std::uint16_t h, core::AcceleratorTable& t) {
        if (isNull(loaded) && t.name == name) loaded = HACCEL{h};
    });
    if (!isNull(loaded)) return loaded;
    auto it = s.resources.table.accelerators.find(name);
    if (it == s.resources.table.accelerators.end()) return HACCEL{};
    return HACCEL{s.menus.accelerators.add(core::AcceleratorTable{name, it->second})};
}

// A key-down matches an entry with the same key and exactly the same
// modifiers, as they were held when the key went down.
int TranslateAccelerator(HWND hwnd, HACCEL accelerators, const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return 0;
    core::State& s = core::state();
    core::AcceleratorTable* table = s.menus.accelerators.find(handleValue(accelerators));
    if (!table || !s.window(hwnd)) return 0;
    const core::KeyState& keys = s.win.keyState;
    bool alt = keys.alt || msg->message == WM_SYSKEYDOWN;
    for (const AcceleratorTemplate& entry : table->entries) {
        if (entry.key != msg->wParam || entry.control != keys.control || entry.shift != keys.shift || entry.alt != alt)
            continue;
        UINT command = entry.command;  // the table may go while the command runs
        SendMessage(hwnd, WM_COMMAND, command, 0);
        return 1;
    }
    return 0;
}

}  // namespace plat
