// The menu bar MainMenu.
#include "app/core/resource_ids.h"
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

// Builds the whole menu bar as nested items. The order is part of the contract:
// showRecentLocations reaches its submenu by position, and separators count too. Recent Locations
// is at position 4 of File, after Save as (0), a separator (1), Open Location (2) and Save
// Location (3). An item put in above it, or a popup placed before File, means changing the popups
// constants as well.
plat::MenuTemplate mainMenu() {
    using Item = plat::MenuItemTemplate;
    using namespace commands;
    // An item carries a command number and no children. In the texts, & marks the mnemonic letter,
    // and what follows a tab is only shown as the shortcut; the key itself works through
    // mandAccelTable.
    auto item = [](const char* text, unsigned id) { return Item{text, id, false, {}}; };
    // A popup has the number 0, as it sends no command of its own and only opens its children.
    auto popup = [](const char* text, std::vector<Item> items) { return Item{text, 0, false, std::move(items)}; };
    const Item separator{"", 0, true, {}};
    // The recent locations' entries are put in while the program runs; this
    // stands for an empty list (grayed when the menu first opens).
    const Item noRecentLocations = item("(none)", recentLocationFirst);
    // The entries name commands, not functions, so an entry can move within its menu without its
    // handler changing. What a move can upset is code that finds a submenu by position.
    return plat::MenuTemplate{{
        popup("&File", {item("&Save as", saveAs), separator, item("&Open Location...", openLocation),
                        item("Save &Location...", saveLocation), popup("&Recent Locations", {noRecentLocations}),
                        separator, item("E&xit\tALT+F4", exit)}),
        popup("&Image", {item("Start drawing", startDrawing), item("Pause drawing", pauseDrawing),
                         item("Resume drawing", resumeDrawing), item("Generate &Film", generateFilm),
                         item("&Zoom in", zoomIn), item("&Copy	CTRL+C", copy), item("Copy &Location", copyLocation),
                         item("&Paste Location", pasteLocation), separator, item("&Back	Alt+Left", back),
                         item("F&orward	Alt+Right", forward)}),
        popup("&Options",
              {item("&Area", area), item("&Iterations", iterations), item("&Show Mode", showMode),
               item("A&lgorithm", algorithm),
               popup("&Zoom to", {item("&New Window", zoomToNewWindow), item("&Same Window", zoomToSameWindow)}),
               item("Autostar&t", autoStart), item("Autozoo&m", autoZoom), item("Show &Position", showPosition),
               item("&Fit to Window", fitToWindow), item("Status &Bar", statusBar), item("F&ull Screen\tF11", fullScreen),
               item("D&eep Zoom", deepZoom), separator, item("Set &Defaults", setDefaults)}),
        popup("Fi&lm", {item("&Parameters", filmParameters), separator, item("&Animate", animate),
                        item("Stop animation", stopAnimation),
                        popup("Animation Settings",
                              {item("&Pong", pong), item("&Reverse", reverse), item("&Continuous", continuous)}),
                        item("Animation Speed", animationSpeed), separator, item("&Load Film", loadFilm),
                        item("&Save Film As", saveFilmAs), item("&Export Film", exportFilm)}),
        popup("&Colors", {item("&Palette", palette), item("&Background", background), item("&Intensity", intensity),
                          popup("Quantity", {item("2 colors", twoColours), item("16 colors", sixteenColours),
                                             item("256 colors", manyColours)}),
                          item("Grey scale", greyScale), item("Paste palette", pastePalette), separator,
                          item("&Save Palette...", savePalette), item("&Load Palette...", loadPalette), separator,
                          item("&Undo	Ctrl+Z", undoColours)}),
        popup("&Help", {item("&Index\tF1", helpIndex), separator, item("&Disclaimer", disclaimer),
                        item("&Terms of use", termsOfUse), item("&Author", author), separator, item("A&bout", about)}),
    }};
}

// Each key sends the same command number as its menu item, so both end in the same handler. The
// first flag is Ctrl and the last is Alt, as the rows for Ctrl+C and Alt+Left show. A key changed
// here needs its menu text changed too, since nothing ties the two together. ALT+F4, shown beside
// Exit, has no row: Windows itself turns it into a request to close the window.
std::vector<plat::AcceleratorTemplate> mandAccelTable() {
    return {
        plat::AcceleratorTemplate{plat::VK_F1, false, false, false, commands::helpIndex},
        plat::AcceleratorTemplate{'C', true, false, false, commands::copy},
        plat::AcceleratorTemplate{'Z', true, false, false, commands::undoColours},
        plat::AcceleratorTemplate{plat::VK_F11, false, false, false, commands::fullScreen},
        plat::AcceleratorTemplate{plat::VK_LEFT, false, false, true, commands::back},
        plat::AcceleratorTemplate{plat::VK_RIGHT, false, false, true, commands::forward},
    };
}

}  // namespace spiralux::resources
