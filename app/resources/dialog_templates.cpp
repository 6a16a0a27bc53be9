// The dialog templates of the program's dialogs.
#include "app/resources/resource_parts.h"

namespace spiralux::resources {

std::map<std::string, plat::DialogTemplate> dialogTemplates() { return {}; }

}  // namespace spiralux::resources
