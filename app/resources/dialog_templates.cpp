// The dialog templates of the program, gathered from each feature's dialogs.
#include "app/colours/colour_dialogs.h"
#include "app/film/film_dialogs.h"
#include "app/help/help_dialogs.h"
#include "app/options/options_dialogs.h"
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

DialogTemplates dialogTemplates() {
    DialogTemplates all;
    for (const DialogDefinition* d :
         {&areaDialog, &iterationsDialog, &showModeDialog, &algorithmDialog, &paletteDialog, &backgroundDialog,
          &intensityDialog, &filmParametersDialog, &animationSpeedDialog, &disclaimerDialog, &termsDialog,
          &authorDialog, &aboutDialog})
        all.emplace(d->name, d->makeTemplate());
    return all;
}

}  // namespace spiralux::resources
