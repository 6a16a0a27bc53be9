// The program's registered resources.
#pragma once

namespace plat::core {

struct ResourceSystem {};

}  // namespace plat::core
