// The model's windows, classes, the message queue, timers, capture and focus.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/handle_table.h"
#include "platform/types.h"
#include "platform/window.h"

namespace plat::core {

struct WindowClass {
    std::string name;
    WNDCLASS wc;
};

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom

    void resize(int w, int h, std::uint32_t fill);
};

struct Window {
    std::string className;
    WNDPROC proc = nullptr;
    std::string title;
    DWORD style = 0;
    HWND parent{};
    HMENU menu{};
    RECT rect{};    // window rectangle, screen coordinates
    RECT client{};  // client rectangle relative to the window's top-left
    bool visible = false;
    bool enabled = true;
    bool hasUpdate = false;
    bool eraseOnPaint = false;
    RECT update{};  // client coordinates
    std::uint32_t background = 0xFFFFFF;
    Surface surface;
};

struct WindowSystem {
    std::vector<WindowClass> classes;
    HandleTable<Window> windows;
    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;
    HWND capture{};
    HWND focus{};
};

}  // namespace plat::core
