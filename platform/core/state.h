// The layer's model of the window system: windows, the queue, menus, device
// contexts, memory, files, the clipboard, dialogs. One instance per process,
// as the system it stands in for; each part keeps its records in its own
// struct below.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/core/clipboard_state.h"
#include "platform/core/dialog_state.h"
#include "platform/core/file_state.h"
#include "platform/core/gdi_state.h"
#include "platform/core/library_state.h"
#include "platform/core/memory_state.h"
#include "platform/core/menu_state.h"
#include "platform/core/resource_state.h"
#include "platform/core/timer_state.h"
#include "platform/core/window_state.h"
#include "platform/types.h"

namespace plat::core {

struct State {
    std::unique_ptr<Backend> backend;

    WindowSystem win;
    TimerSystem timers;
    MenuSystem menus;
    ResourceSystem resources;
    GdiSystem gdi;
    MemorySystem memory;
    FileSystem files;
    ClipboardSystem clipboard;
    LibrarySystem libraries;
    DialogSystem dialogs;

    Window* window(HWND h) { return win.windows.find(handleValue(h)); }
};

State& state();
// The backend that serves until another is installed, and after a reset.
// The platform library supplies the headless one (headless/headless.cpp);
// the core itself knows no backend.
std::unique_ptr<Backend> makeDefaultBackend();
// Replaces the whole model by a fresh one with the headless backend.
void resetState();

// Collects the processes WinExec started that have ended, so that none
// lingers as a zombie; called whenever the queue is read.
void reapEndedProcesses();

// Resolves a colour for a context: PALETTEINDEX through its palette, RGB as it is.
std::uint32_t resolveColour(const DeviceContext& dc, COLORREF colour);
// Stores a colour (0x00bbggrr) as a surface pixel (0x00RRGGBB).
constexpr std::uint32_t toSurfacePixel(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace plat::core
