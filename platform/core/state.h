// The layer's model of windows, device contexts, objects and the queue.
// One instance per process, as the window system it stands in for.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/core/handle_table.h"
#include "platform/gdi.h"
#include "platform/headless.h"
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
    RECT rect{};        // window rectangle, screen coordinates
    RECT client{};      // client rectangle relative to the window's top-left
    bool visible = false;
    bool hasUpdate = false;
    bool eraseOnPaint = false;
    RECT update{};      // client coordinates
    std::uint32_t background = 0xFFFFFF;
    Surface surface;
};

struct DeviceContext {
    HWND window{};
    HPALETTE palette{};
    POINT origin{};
};

struct Palette {
    std::vector<PALETTEENTRY> entries;
};

struct LibraryCloser {
    void operator()(void* handle) const;
};

struct Library {
    std::unique_ptr<void, LibraryCloser> handle;
};

struct State {
    std::unique_ptr<Backend> backend;
    headless::DisplayModel display = headless::trueColourDisplay;
    int screenWidth = 1024;
    int screenHeight = 768;

    std::vector<WindowClass> classes;
    HandleTable<Window> windows;
    HandleTable<DeviceContext> dcs;
    HandleTable<Palette> palettes;
    HandleTable<Library> libraries;

    std::deque<MSG> posted;
    bool quitPosted = false;
    int quitCode = 0;

    Window* window(HWND h) { return windows.find(handleValue(h)); }
};

State& state();

// Resolves a colour for a context: PALETTEINDEX through its palette, RGB as it is.
std::uint32_t resolveColour(const DeviceContext& dc, COLORREF colour);
// Stores a colour (0x00bbggrr) as a surface pixel (0x00RRGGBB).
constexpr std::uint32_t toSurfacePixel(COLORREF c) {
    return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

}  // namespace plat::core
