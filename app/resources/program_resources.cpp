/*
 * Gathers what the resources functions return into one table, built on the first call and shared
 * by reference afterwards.
 */
#include "app/resources/program_resources.h"

#include "app/resources/resource_parts.h"

namespace spiralux {

const plat::ResourceTable& programResources() {
    static const plat::ResourceTable table = [] {
        plat::ResourceTable t;
        t.menus["MainMenu"] = resources::mainMenu();
        t.accelerators["MandAccelTable"] = resources::mandAccelTable();
        t.strings = resources::stringTable();
        // The ABOUT dialog's icon control refers to this key.
        t.icons["AppIcon"] = resources::appIcon();
        t.cursors["Appcur"] = resources::appCursor();
        t.dialogs = resources::dialogTemplates();
        return t;
    }();
    return table;
}

}  // namespace spiralux
