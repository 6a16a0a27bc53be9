// Modal dialogs and their controls.
#pragma once

namespace plat::core {

struct DialogSystem {};

}  // namespace plat::core
