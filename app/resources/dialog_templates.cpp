// The dialog templates of the program's dialogs, gathered from each menu's file.
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

DialogTemplates dialogTemplates() {
    DialogTemplates all;
    for (DialogTemplates part : {optionsDialogs(), coloursDialogs(), filmDialogs(), helpDialogs()}) all.merge(part);
    return all;
}

}  // namespace spiralux::resources
