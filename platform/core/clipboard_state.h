// The clipboard's open state and the objects it owns.
#pragma once

namespace plat::core {

struct ClipboardSystem {};

}  // namespace plat::core
