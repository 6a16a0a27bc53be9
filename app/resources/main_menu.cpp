// The menu bar MainMenu.
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

// Each number must equal its constant in commands::, and its high byte picks the handler in
// MAINWNDPROC: 530 >> 8 is 2, the image commands. The order of the popups must match the positions
// in popups::, so a new one in the middle shifts those after it.
plat::MenuTemplate mainMenu() {
    using Item = plat::MenuItemTemplate;
    auto item = [](const char* text, unsigned id) { return Item{text, id, false, {}}; };
    // A popup opens its list and sends no command, so its number stays 0.
    auto popup = [](const char* text, std::vector<Item> items) { return Item{text, 0, false, std::move(items)}; };
    const Item separator{"", 0, true, {}};
    // The text after a tab only shows a shortcut; CTRL+C, for one, works through its row in
    // mandAccelTable(). Items of a nested popup carry numbers of the menu they sit in, so they
    // reach the same handler as their neighbours.
    return plat::MenuTemplate{{
        popup("&File", {item("&Save as", 256), separator, item("E&xit\tALT+F4", 257)}),
        popup("&Image", {item("Start drawing", 512), item("Pause drawing", 513), item("Resume drawing", 514),
                         item("Generate &Film", 515), item("&Zoom in", 516), item("&Copy\tCTRL+C", 517), separator,
                         item("&Back\tAlt+Left", 530), item("&Forward\tAlt+Right", 531)}),
        popup("&Options", {item("&Area", 768), item("&Iterations", 769), item("&Show Mode", 772),
                           item("A&lgorithm", 773),
                           popup("&Zoom to", {item("&New Window", 770), item("&Same Window", 771)}),
                           item("Autostar&t", 774), item("Autozoo&m", 775), item("Show &Position", 790), separator,
                           item("Set &Defaults", 776)}),
        popup("Fi&lm", {item("&Parameters", 1032), separator, item("&Animate", 1024), item("Stop animation", 1025),
                        popup("Animation Settings",
                              {item("&Pong", 1026), item("&Reverse", 1027), item("&Continuous", 1028)}),
                        item("Animation Speed", 1029), separator, item("&Load Film", 1030),
                        item("&Save Film As", 1031), item("&Export Film", 1050)}),
        popup("&Colors", {item("&Palette", 1280), item("&Background", 1281), item("&Intensity", 1284),
                          popup("Quantity", {item("2 colors", 1286), item("16 colors", 1287), item("256 colors", 1288)}),
                          item("Grey scale", 1289), item("Paste palette", 1285)}),
        popup("&Help", {item("&Index\tF1", 1536), separator, item("&Disclaimer", 1538), item("&Terms of use", 1539),
                        item("&Author", 1540), separator, item("A&bout", 1541)}),
    }};
}

std::vector<plat::AcceleratorTemplate> mandAccelTable() {
    // The rows repeat the menu's numbers, so a shortcut and its menu item arrive as the same
    // command. The first flag goes with Ctrl and the last with Alt, as in CTRL+C for 517 and
    // Alt+Left for 530. A letter key is given by its capital, which is its virtual key code.
    return {
        plat::AcceleratorTemplate{plat::VK_F1, false, false, false, 1536},
        plat::AcceleratorTemplate{'C', true, false, false, 517},
        plat::AcceleratorTemplate{plat::VK_LEFT, false, false, true, 530},
        plat::AcceleratorTemplate{plat::VK_RIGHT, false, false, true, 531},
    };
}

}  // namespace spiralux::resources
