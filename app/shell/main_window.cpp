/*
 * Sets up what a picture needs when the window is created, routes later messages to the drawing,
 * menu, zoom and palette code, and releases the resources on destruction. Creation depends on its
 * order: the device's colour count gives the palette size, the working palette is filled and the
 * system palette made from it, and the bitmap's colour table comes after both. State is kept in
 * the record that program() returns, not in the window. A finished destruction posts the quit
 * message that ends the message loop.
 */
#include "app/shell/main_window.h"
#include "app/colours/colours_menu.h"
#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/drawing_run.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/image_menu.h"
#include "app/drawing/painting.h"
#include "app/drawing/status_line.h"
#include "app/drawing/zoom_input.h"
#include "app/drawing/zoom_selection.h"
#include "app/export/file_menu.h"
#include "app/film/film_menu.h"
#include "app/film/film_store.h"
#include "app/help/help_menu.h"
#include "app/options/options_menu.h"
#include "app/options/window_modes.h"
#include "app/shell/menu_states.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// Creation fails with the message of string `id`.
plat::LRESULT failCreation(unsigned id) {
    showWarning(loadMessage(id));
    // As the answer to WM_CREATE, -1 refuses the window: CreateWindow then gives null, which
    // startProgram takes as a failed start.
    return -1;
}

plat::LRESULT onCreate(plat::HWND window) {
    Program& p = program();
    PictureSettings& s = p.settings;
    // startProgram leaves the zoom level at 0 for the defaults and for a preset, so nonzero means
    // that a settings line was read.
    const bool fromSettingsLine = p.zoomLevel != 0;
    s.deviceColours = countDeviceColours(window);
    if (s.deviceColours == 0) return failCreation(strings::noPaletteDisplay);
    // A 256-colour device gives a picture of 236 colours, which leaves 20 entries out of it;
    // another count is taken as it is, so 16 stays 16.
    s.paletteSize = s.deviceColours == 256 ? 236 : s.deviceColours;
    s.paletteDevice = isPaletteDevice(window);
    // Five eighths of the palette, dividing first in whole numbers: 236 / 8 is 29, times 5 is 145;
    // 16 colours give 10. With a settings line the index already in the settings stands.
    if (!fromSettingsLine) s.backgroundIndex = static_cast<std::int16_t>(static_cast<unsigned>(s.paletteSize) / 8 * 5);
    if (!allocateWorkingPalette(p)) return failCreation(strings::noMemoryForPalette);
    buildPalette(p);
    {
        WorkingPaletteLock record(p.colours.workingPalette);
        // The null handle says that there is no earlier palette; onDestroy makes the opposite
        // call, with the live palette and no record.
        p.colours.picturePalette = createPicturePalette(plat::HPALETTE{}, record.get());
    }
    if (plat::isNull(p.colours.picturePalette)) return failCreation(strings::createPaletteFailed);
    if (fromSettingsLine) {
        // A new instance takes the palette its parent put on the clipboard.
        plat::HPALETTE inherited = readClipboardPalette(window);
        // With no palette on the clipboard, the one built above stays in use.
        if (!plat::isNull(inherited)) adoptPalette(p, inherited);
    }
    if (!allocateBitmapHeader(p.drawing.frameBuffer)) return failCreation(strings::noMemoryForBitmap);
    {
        LockedBlock header(p.drawing.frameBuffer.header);
        if (!header) return failCreation(strings::noMemoryForBitmap);
        // Eight bits a pixel: each pixel is an index into the header's colour table.
        initBitmapHeader(header.get(), s.pictureWidth, s.pictureHeight, 8);
        // Filled only now, because an inherited palette may have replaced the built one. A palette
        // device gets indices in the table, another device the colours themselves.
        if (s.paletteDevice == 1)
            fillColourTableIndices(p, header.get());
        else
            fillColourTableRgb(p, header.get());
    }
    std::int16_t width = s.pictureWidth, height = s.pictureHeight;  // no reference into the packed record
    fitWindow(window, width, height);
    // The size goes back into the settings because fitWindow works on the two local copies.
    s.pictureWidth = width;
    s.pictureHeight = height;
    return 0;
}

// Undoes both onCreate and part of startProgram, which loaded the generator library. The quit
// message is posted last, with 0 as the exit code that messageLoop returns.
void onDestroy(plat::HWND window) {
    Program& p = program();
    p.colours.picturePalette = createPicturePalette(p.colours.picturePalette, nullptr);
    freeFrameBuffer(p.drawing.frameBuffer);
    clearFilm(p.film.store);
    showHelp(window, plat::HELP_QUIT);
    // A timer number of 0 means that none is running.
    if (p.drawing.run.showTimer != 0) {
        plat::KillTimer(window, showTimerId);
        p.drawing.run.showTimer = 0;
    }
    freeWorkingPalette(p);
    // LoadLibrary reports failure as a handle value below 32, which must not be passed to
    // FreeLibrary.
    if (plat::handleValue(p.generatorLibrary) >= 32) plat::FreeLibrary(p.generatorLibrary);
    // Cleared so that a later test for 32 or more, such as the one startProgram makes when it has
    // no window, does not free the library a second time.
    p.generatorLibrary = plat::HINSTANCE{};
    // These pointers lead into the library just released, so they go with it.
    p.generatorEntry = nullptr;
    p.generatorProgress = nullptr;
    plat::PostQuitMessage(0);
}

}  // namespace

plat::LRESULT MAINWNDPROC(plat::HWND window, plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    Program& p = program();
    switch (message) {
        case plat::WM_CREATE:
            return onCreate(window);
        case plat::WM_DESTROY:
            onDestroy(window);
            return 0;
        case plat::WM_SIZE:
            // The zoom rectangle is in client coordinates, which a new window size makes out of
            // date, so it goes before the resize is handled.
            clearSelection();
            windowResized(window);
            return 0;
        case plat::WM_MOVE:
        case plat::WM_ACTIVATE:
            return 0;
        case plat::WM_PAINT: {
            plat::PAINTSTRUCT paint;
            // BeginPaint marks the window as painted; without it the system would keep sending
            // WM_PAINT.
            plat::BeginPaint(window, &paint);
            paintPicture(window, 0, 0);
            plat::EndPaint(window, &paint);
            updateStatusLine(window);
            return 0;
        }
        case plat::WM_COMMAND: {
            // The command number is in the low word; the high word can carry a notification code
            // or the mark of an accelerator.
            const unsigned command = static_cast<unsigned>(wParam & 0xFFFF);
            switch (menus::of(command)) {
                case menus::file:
                    fileCommand(window, command);
                    break;
                case menus::image:
                    imageCommand(window, command);
                    break;
                case menus::options:
                    optionsCommand(window, command);
                    break;
                case menus::film:
                    filmCommand(window, command);
                    break;
                case menus::colours:
                    coloursCommand(window, command);
                    break;
                case menus::help:
                    helpCommand(window, command);
                    break;
                default:
                    return plat::DefWindowProc(window, message, wParam, lParam);
            }
            return 0;
        }
        case plat::WM_SYSCOMMAND:
            // The system uses the low four bits of the command itself, so they are masked off
            // before comparing: 0xF063 still counts as 0xF060, SC_CLOSE. Closing is ignored while
            // drawing or animating, but a paused drawing can be closed.
            if ((wParam & 0xFFF0) == plat::SC_CLOSE && (p.drawState == Drawing || p.drawState == Animating)) return 0;
            return plat::DefWindowProc(window, message, wParam, lParam);
        case plat::WM_TIMER:
            if (wParam == fitTimerId) {
                fitTimerDue(window);
                return 0;
            }
            if (wParam == statusTimerId) {
                updateStatusLine(window);
                return 0;
            }
            // Other timers, the show timer among them, ask for a repaint through the queue.
            // Posting the message reaches the WM_PAINT case even when no part of the window is
            // invalid.
            plat::PostMessage(window, plat::WM_PAINT, 0, 0);
            return 0;
        case plat::WM_INITMENU:
            initMenu(window);
            return 0;
        case plat::WM_MOUSEMOVE:
            statusLinePointer(window, lParam);
            zoomMouse(window, message, lParam);
            return 0;
        case plat::WM_LBUTTONDOWN:
        case plat::WM_LBUTTONUP:
            zoomMouse(window, message, lParam);
            return 0;
        case plat::WM_MOUSEWHEEL:
            wheelZoom(window, wParam, lParam);
            return 0;
        case plat::WM_KEYDOWN:
            // There is no return here: after leaving full screen, Escape is still offered to
            // navigationKey and then to the default handling.
            if (wParam == plat::VK_ESCAPE && plat::IsFullScreen(window)) toggleFullScreen(window);
            if (navigationKey(window, static_cast<plat::UINT>(wParam))) return 0;
            return plat::DefWindowProc(window, message, wParam, lParam);
        case plat::WM_PALETTECHANGED:
            // Realizing a palette sends this message to the window that did it as well; answering
            // its own change would set off another, without end. The sender's handle is compared
            // in 16 bits.
            if (static_cast<std::uint16_t>(wParam) == plat::handleValue(window)) return 0;
            return realizePicturePalette(p, window);
        case plat::WM_QUERYNEWPALETTE:
            return realizePicturePalette(p, window);
        default:
            return plat::DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace spiralux
