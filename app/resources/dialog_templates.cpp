// The dialog templates of the program, gathered from each feature's list of dialogs.
#include <span>

#include "app/colours/colour_dialogs.h"
#include "app/film/film_dialogs.h"
#include "app/help/help_dialogs.h"
#include "app/options/options_dialogs.h"
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

DialogTemplates dialogTemplates() {
    DialogTemplates all;
    using List = std::span<const DialogDefinition* const>;
    for (List feature : {List(optionsDialogs), List(coloursDialogs), List(filmDialogs), List(helpDialogs)})
        for (const DialogDefinition* d : feature) all.emplace(d->name, d->makeTemplate());
    return all;
}

}  // namespace spiralux::resources
