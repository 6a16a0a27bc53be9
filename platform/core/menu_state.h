// Menus and accelerator tables of the model.
#pragma once

namespace plat::core {

struct MenuSystem {};

}  // namespace plat::core
