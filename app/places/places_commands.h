// The commands of places and palettes kept as files: Open Location, Save
// Location, Copy Location, Paste Location (File and Image menus), Save
// Palette and Load Palette (Colors menu); the recent locations' entries are
// in recent_menu.h.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/places/palette_file.h"
#include "platform/types.h"

namespace spiralux {

// A file's text, at most `limit` + 1 bytes of it (so that a reader can tell
// a file too long); none when the file cannot be opened.
std::optional<std::string> readTextFile(const char* path, std::size_t limit);
// Writes the text through the safe writer; true when the file holds it.
bool writeTextFile(const char* path, const std::string& text);

// Reads a location file and takes it (see takeLocation); a file that cannot
// be opened or is refused says so and changes nothing. A location taken is
// noted in the recent locations (and the submenu shows it).
bool openLocationFile(plat::HWND window, const char* path);
// Writes the program's location to the file; a failure says so. Noted in the
// recent locations when written.
bool saveLocationFile(const char* path);

void openLocationCommand(plat::HWND window);
void saveLocationCommand(plat::HWND window);

// The palette's entries as built (paletteSize of them), for Save Palette.
std::vector<PaletteColour> pictureColours();
// The program's message for a refused palette file.
std::string paletteRefusalMessage(const PaletteReading& reading);
// A palette file's colours take the place of the palette as Paste palette's
// do; the picture is repainted, not drawn again. False (with the message) on
// a refusal.
bool loadPaletteFile(plat::HWND window, const char* path);
// The colours (1 to 236) take the place of the palette, as from a file.
bool takePaletteColours(plat::HWND window, const std::vector<PaletteColour>& colours);
void savePaletteCommand(plat::HWND window);
void loadPaletteCommand(plat::HWND window);

}  // namespace spiralux
