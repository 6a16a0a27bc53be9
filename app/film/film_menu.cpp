/*
 * Carries out the Film menu's commands, with filmCommand as the entry that sends each number to
 * its action. The switches change the settings and Stop animation resets the drawing state, while
 * the dialogs and the export are handed on. Saving and loading first ask for a file name, which
 * travels through the program's shared file dialog record. Loading then runs in a fixed order:
 * film, window size, palette, colour table, first frame.
 */
#include "app/film/film_menu.h"

#include "app/colours/palette_model.h"
#include "app/core/menu_marks.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/export/file_dialog.h"
#include "app/export/film_export.h"
#include "app/film/animation.h"
#include "app/film/film_dialogs.h"
#include "app/film/film_file.h"
#include "app/film/film_store.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace spiralux {

namespace {

// Without a flag that the file must exist, the same set serves both commands: Save can name a new
// file, and Load leaves a missing one to readFilm, which warns.
constexpr plat::DWORD filmFileFlags = plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST | plat::OFN_NOREADONLYRETURN;

void showWaitCursor() { plat::SetCursor(plat::LoadCursor(plat::HINSTANCE{}, plat::IDC_WAIT)); }
void showOwnCursor() { plat::SetCursor(plat::LoadCursor(program().instance, "Appcur")); }

// The window sized for a client area of the picture size, its top-left corner
// kept; the second resize makes up for a menu bar that wrapped.
void fitWindowToFilm(plat::HWND window) {
    const PictureSettings& s = program().settings;
    const int frameX = 2 * plat::GetSystemMetrics(plat::SM_CXFRAME);
    const int frameY = 2 * plat::GetSystemMetrics(plat::SM_CYFRAME) + plat::GetSystemMetrics(plat::SM_CYCAPTION) +
                       plat::GetSystemMetrics(plat::SM_CYMENU);
    plat::RECT r;
    plat::GetWindowRect(window, &r);
    plat::MoveWindow(window, r.left, r.top, frameX + s.pictureWidth, frameY + s.pictureHeight, plat::TRUE);
    plat::RECT client;
    plat::GetClientRect(window, &client);
    // What the first resize missed: for a picture 400 high whose client area came out 380 high, dy
    // is 20 and the second call asks for 20 more.
    const int dx = s.pictureWidth - (client.right - client.left);
    const int dy = s.pictureHeight - (client.bottom - client.top);
    plat::MoveWindow(window, r.left, r.top, frameX + s.pictureWidth + dx, frameY + s.pictureHeight + dy, plat::TRUE);
}

}  // namespace

void saveFilmCommand(plat::HWND) {
    Program& p = program();
    if (!chooseFile(filmFileFlags, FileTypes::Film)) return;
    showWaitCursor();
    const bool saved = saveFilm(p, p.files.fileDialog.file);
    // The cursor is put back before the warning, so the message box does not come up under the
    // hourglass.
    showOwnCursor();
    if (!saved) showWarning(loadMessage(strings::errorSavingFilm));
}

void loadFilmCommand(plat::HWND window) {
    if (!chooseFile(filmFileFlags, FileTypes::Film)) return;
    loadFilmFile(window, program().files.fileDialog.file);
}

int loadFilmFile(plat::HWND window, const char* path) {
    Program& p = program();
    showWaitCursor();
    const int read = readFilm(p, path);
    if (read) {
        fitWindowToFilm(window);
        // Stays null when the working palette cannot be locked, so a failed lock and a failed
        // creation share the warning below. The inner block ends the lock's scope before the
        // result is used.
        plat::HPALETTE made{};
        {
            WorkingPaletteLock record(p.colours.workingPalette);
            if (record) made = createPicturePalette(p.colours.picturePalette, record.get());
        }
        if (plat::isNull(made)) {
            showWarning(loadMessage(strings::createPaletteFailed));
            p.drawState = Idle;
        } else {
            p.colours.picturePalette = made;
            p.colours.colourTableStale = 1;
            prepareColourTable(p);
            p.drawState = Idle;
            setRestingTitle(window);
            // Comes last, once palette and colour table belong to the new film. Frames count from
            // 0 here, unlike the 1-based frameCutShort.
            copyFrameToPicture(p, 0);
        }
    }
    showOwnCursor();
    // Reports the reading alone: a palette that could not be made still gives 1.
    return read;
}

void filmCommand(plat::HWND window, unsigned command) {
    PictureSettings& s = program().settings;
    switch (command) {
        case commands::pong:
            s.pong = toggled(window, commands::pong, s.pong);
            break;
        case commands::reverse:
            s.reverse = toggled(window, commands::reverse, s.reverse);
            break;
        case commands::continuous:
            s.continuous = toggled(window, commands::continuous, s.continuous);
            break;
        case commands::animate:
            animateCommand(window);
            break;
        case commands::stopAnimation:
            // Only sets the state and returns; nothing here waits for a running animation.
            program().drawState = Idle;
            break;
        case commands::filmParameters:
            openDialog(window, filmParametersDialog);
            break;
        case commands::animationSpeed:
            openDialog(window, animationSpeedDialog);
            break;
        case commands::loadFilm:
            loadFilmCommand(window);
            break;
        case commands::saveFilmAs:
            saveFilmCommand(window);
            break;
        case commands::exportFilm:
            exportFilmCommand(window);
            break;
        default:
            break;  // other numbers of the group do nothing
    }
}

}  // namespace spiralux
