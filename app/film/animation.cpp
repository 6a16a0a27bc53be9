/*
 * Plays the held film in the window and makes the frame shown last the picture. animateCommand
 * sets the draw state, title and menus, calls playFilm and then puts them back. playFilm draws
 * straight from the store and dispatches at most one message after each frame; a command run that
 * way can stop playback or change the store, so both are checked again before each frame. The draw
 * state must be Animating before playFilm starts, or it draws nothing.
 */
#include "app/film/animation.h"

#include <cstdio>
#include <utility>

#include "app/colours/palette_model.h"
#include "app/core/locked_block.h"
#include "app/core/menu_marks.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/drawing/frame_buffer.h"
#include "app/drawing/run_menus.h"
#include "app/film/film_store.h"
#include "platform/gdi.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/window.h"

namespace spiralux {

namespace {

constexpr int fastestSpeed = 15;

// The menus of a playback: only the Film menu's Parameters, Stop animation
// and the animation settings stay usable; the window cannot be closed.
void setAnimationMenus(plat::HWND window) {
    plat::HMENU menu = plat::GetMenu(window);
    for (unsigned item :
         {commands::animate, commands::animationSpeed, commands::loadFilm, commands::saveFilmAs, commands::exportFilm})
        enableMenuItem(menu, item, false);
    // These numbers are places in the menu bar, not command ids, hence MF_BYPOSITION.
    for (int position : {popups::file, popups::image, popups::options, popups::colours, popups::help})
        enableMenuItem(menu, static_cast<unsigned>(position), false, plat::MF_BYPOSITION);
    enableMenuItem(plat::GetSystemMenu(window, plat::FALSE), plat::SC_CLOSE, false);
    enableMenuItem(menu, commands::stopAnimation, true);
    plat::DrawMenuBar(window);
}

void showFrame(Program& p, plat::HDC dc, int i) {
    const FilmStore& film = p.film.store;
    LockedBlock bits(film.frames[static_cast<std::size_t>(i)]);
    if (!bits) return;
    const std::uint8_t* header = film.header.data();
    const auto width = static_cast<plat::DWORD>(headerWidth(header));
    const auto height = static_cast<plat::DWORD>(headerHeight(header));
    // With DIB_PAL_COLORS the table behind the header is read as 16-bit palette indices, otherwise
    // as RGB colours, so the flag has to match the form the table is in.
    plat::SetDIBitsToDevice(dc, 0, 0, width, height, 0, 0, 0, static_cast<plat::UINT>(height), bits.get(), header,
                            p.settings.paletteDevice != 0 ? plat::DIB_PAL_COLORS : plat::DIB_RGB_COLORS);
}

}  // namespace

int animationDelay(int speed) {
    if (speed >= fastestSpeed) return 0;
    // Speed 5 gives -1000 / 15 = -66, so 134 ms; speed 14 gives -186, so 14 ms.
    return 200 + static_cast<std::int16_t>(-200 * speed) / fastestSpeed;
}

int playFilm(plat::HWND window) {
    Program& p = program();
    const PictureSettings& s = p.settings;
    plat::HDC dc = plat::GetDC(window);
    plat::SetWindowOrg(dc, 0, 0);
    plat::SetBkMode(dc, plat::TRANSPARENT);
    selectPicturePalette(p, dc);

    const int count = p.film.store.count;
    int first = 0, last = count - 1, step = 1;
    if (s.reverse != 0) {
        first = count - 1;
        last = 0;
        step = -1;
    }
    // Starts at a frame number so that there is one to return even when playback stops before
    // drawing.
    int shown = first;
    // A nested command may change the store; playback stops before a frame that is gone.
    auto playing = [&p] { return p.drawState == Animating; };
    do {
        for (int i = first;; i += step) {
            if (!playing() || i >= p.film.store.count) break;
            // Under pong the first frame of a pass is the one the last pass ended on.
            if (!(s.pong != 0 && i == first)) {
                showFrame(p, dc, i);
                shown = i;
                if (s.animSpeed < fastestSpeed) plat::Sleep(static_cast<plat::DWORD>(animationDelay(s.animSpeed)));
                plat::MSG message;
                // PeekMessage does not wait, so an empty queue does not hold up the film; without
                // this step Stop animation could not get through during playback.
                if (plat::PeekMessage(&message, plat::HWND{}, 0, 0, plat::PM_REMOVE)) {
                    plat::TranslateMessage(&message);
                    plat::DispatchMessage(&message);
                }
            }
            // Tested after drawing, so the last frame is included and the same test serves both
            // directions.
            if (i == last) break;
        }
        if (s.pong != 0 && playing()) {
            // After a pass from 0 to 2, first is 2, last is 0 and step is -1, so the next pass
            // draws 1 and 0.
            step = -step;
            std::swap(first, last);
        }
    } while ((s.pong != 0 || s.continuous != 0) && playing());
    plat::ReleaseDC(window, dc);
    return shown;
}

void animateCommand(plat::HWND window) {
    Program& p = program();
    if (p.film.store.count < 2) return;  // the item is grayed then; nothing to play
    p.drawState = Animating;
    if (p.settings.paletteDevice == 0) prepareColourTable(p);
    std::snprintf(p.messageBuffer, messageBufferSize, "%s - Animating", p.appName.c_str());
    plat::SetWindowText(window, p.messageBuffer);
    setAnimationMenus(window);
    const int shown = playFilm(window);
    restoreMenus(window);
    p.drawState = Idle;
    setRestingTitle(window);
    copyFrameToPicture(p, shown);
}

}  // namespace spiralux
