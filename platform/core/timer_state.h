// Running timers.
#pragma once

namespace plat::core {

struct TimerSystem {};

}  // namespace plat::core
