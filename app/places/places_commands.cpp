/*
 * Moves locations and palettes between files and the running program. readTextFile and
 * writeTextFile do the file access, and the recent list in recent_locations.cpp goes through them
 * too. A location that has been taken or written is noted in that list, and the submenu is then
 * rebuilt from it. A palette file passes through readPaletteFile to takePaletteColours, which
 * turns the colours into a palette handle for adoptPalette. The menu commands first run
 * chooseFile, and only when it succeeds do they use the path in program().files.fileDialog.file.
 */
#include "app/places/places_commands.h"

#include <cstdio>

#include "app/colours/colours_menu.h"
#include "app/colours/palette_model.h"
#include "app/core/messages.h"
#include "app/core/program_state.h"
#include "app/core/resource_ids.h"
#include "app/export/file_dialog.h"
#include "app/export/safe_file.h"
#include "app/places/location.h"
#include "app/places/place.h"
#include "app/places/recent_locations.h"
#include "app/places/recent_menu.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/window.h"

namespace spiralux {

namespace {

constexpr plat::DWORD openFlags = plat::OFN_HIDEREADONLY | plat::OFN_PATHMUSTEXIST | plat::OFN_NOREADONLYRETURN;
constexpr plat::DWORD saveFlags = openFlags | plat::OFN_OVERWRITEPROMPT;

// The loaded message is itself the format string, so a message passed here must have a single %d
// and no other conversion. snprintf cuts a text that would overrun the buffer and still ends it
// with a zero.
std::string withLine(unsigned id, int line) {
    char text[messageBufferSize];
    std::snprintf(text, sizeof text, loadMessage(id), line);
    return text;
}

}  // namespace

std::optional<std::string> readTextFile(const char* path, std::size_t limit) {
    plat::OFSTRUCT info{};
    const plat::HFILE file = path ? plat::OpenFile(path, &info, plat::OF_READ) : plat::HFILE_ERROR;
    if (file == plat::HFILE_ERROR) return std::nullopt;
    std::string text;
    char buffer[16384];
    // The limit is tested between reads, so the text can overshoot by up to one buffer and is
    // trimmed afterwards. With a limit of 20000 and a file of 50000 bytes, full reads give 16384,
    // then 32768 bytes; the loop stops and the text is cut to 20001.
    while (text.size() <= limit) {
        const plat::UINT n = plat::_lread(file, buffer, sizeof buffer);
        // _lread gives 0 at the end of the file and -1 on failure. As an unsigned count -1 would
        // be a huge length, so it has to be caught before append.
        if (n == 0 || n == static_cast<plat::UINT>(-1)) break;
        text.append(buffer, n);
    }
    plat::_lclose(file);
    if (text.size() > limit + 1) text.resize(limit + 1);
    return text;
}

bool writeTextFile(const char* path, const std::string& text) {
    return path && writeFileSafely(path, [&](SafeFileWriter& f) { return f.write(text.data(), text.size()); });
}

bool openLocationFile(plat::HWND window, const char* path) {
    const std::optional<std::string> text = readTextFile(path, maxLocationFileSize);
    if (!text) {
        showWarning(loadMessage(strings::unableToOpenFile));
        return false;
    }
    // A refused text returns here, before the path is noted, so a file that was never taken does
    // not enter the recent list.
    if (!takeLocationText(window, *text)) return false;
    // Noting comes before showing, because showRecentLocations reads the list back from its file
    // and would otherwise miss this path.
    noteRecentLocation(path);
    showRecentLocations(window);
    return true;
}

bool saveLocationFile(const char* path) {
    if (!writeTextFile(path, writeLocation(locationOfProgram(program())))) {
        showWarning(loadMessage(strings::errorSavingLocation));
        return false;
    }
    noteRecentLocation(path);
    showRecentLocations(program().mainWindow);
    return true;
}

void openLocationCommand(plat::HWND window) {
    if (!chooseFile(openFlags, FileTypes::Location)) return;
    openLocationFile(window, program().files.fileDialog.file);
}

void saveLocationCommand(plat::HWND) {
    if (!chooseFile(saveFlags, FileTypes::Location)) return;
    saveLocationFile(program().files.fileDialog.file);
}

std::vector<PaletteColour> pictureColours() {
    Program& p = program();
    // The smaller of the setting and the palette's real size counts: a paletteSize of 16 with a
    // palette of 256 entries gives 16 colours.
    const int count = std::min<int>(p.settings.paletteSize, paletteEntryCount(p.colours.picturePalette));
    // A negative count is raised to 0 before the cast, since as a size_t it would ask for an
    // enormous vector.
    std::vector<plat::PALETTEENTRY> entries(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) plat::GetPaletteEntries(p.colours.picturePalette, 0, static_cast<plat::UINT>(count), entries.data());
    std::vector<PaletteColour> colours;
    for (const plat::PALETTEENTRY& e : entries) colours.push_back({e.peRed, e.peGreen, e.peBlue});
    return colours;
}

std::string paletteRefusalMessage(const PaletteReading& reading) {
    // Any fault other than too many colours gets the bad line message; both messages carry the
    // line number.
    return withLine(reading.fault == PaletteFileFault::TooManyColours ? strings::paletteFileTooManyColours
                                                                      : strings::paletteFileBadLine,
                    reading.line);
}

bool loadPaletteFile(plat::HWND window, const char* path) {
    const std::optional<std::string> text = readTextFile(path, maxPaletteFileSize);
    if (!text) {
        showWarning(loadMessage(strings::unableToOpenFile));
        return false;
    }
    const PaletteReading reading = readPaletteFile(*text);
    if (!reading.colours) {
        showWarning(paletteRefusalMessage(reading).c_str());
        return false;
    }
    return takePaletteColours(window, *reading.colours);
}

bool takePaletteColours(plat::HWND window, const std::vector<PaletteColour>& colours) {
    // A logical palette record: version, count, then the entries (PALETTEENTRY is four bytes).
    std::vector<plat::WORD> storage(2 + 2 * colours.size());
    // palPalEntry is declared with one entry, and the words allocated behind it hold the rest. For
    // 236 colours that is 2 + 472 = 474 words, or 948 bytes: 4 for the header and 4 for each
    // colour.
    auto* record = reinterpret_cast<plat::LOGPALETTE*>(storage.data());
    record->palVersion = 0x300;
    record->palNumEntries = static_cast<plat::WORD>(colours.size());
    plat::PALETTEENTRY* entries = record->palPalEntry;
    for (std::size_t i = 0; i < colours.size(); ++i)
        entries[i] = plat::PALETTEENTRY{colours[i].red, colours[i].green, colours[i].blue, 0};
    const plat::HPALETTE read = plat::CreatePalette(record);
    if (plat::isNull(read)) {
        showWarning(loadMessage(strings::createPaletteFailed));
        return false;
    }
    // As Paste palette takes the clipboard's: a copy cut to the display.
    const plat::HPALETTE copy = copyPalette(read);
    // The first palette is deleted before the copy is tested, so it is released whether or not the
    // copy succeeded.
    plat::DeleteObject(read);
    if (plat::isNull(copy)) {
        showWarning(loadMessage(strings::createPaletteFailed));
        return false;
    }
    Program& p = program();
    // The program's palette is touched only from here on, when both handles have been made, so the
    // failures above leave the old one in place. The copy is handed over and not deleted here.
    adoptPalette(p, copy);
    // This only marks the whole window for a later paint, so the stale flag set on the next line
    // is already in place when that paint comes.
    plat::InvalidateRect(window, nullptr, plat::TRUE);
    p.colours.colourTableStale = 1;
    return true;
}

void savePaletteCommand(plat::HWND) {
    if (!chooseFile(saveFlags, FileTypes::Palette)) return;
    if (!writeTextFile(program().files.fileDialog.file, writePaletteFile(pictureColours(), "Spiralux")))
        showWarning(loadMessage(strings::errorSavingPalette));
}

void loadPaletteCommand(plat::HWND window) {
    if (!chooseFile(openFlags, FileTypes::Palette)) return;
    loadPaletteFile(window, program().files.fileDialog.file);
}

}  // namespace spiralux
