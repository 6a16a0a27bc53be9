// Running timers.
#pragma once

#include <optional>
#include <vector>

#include "platform/types.h"

namespace plat::core {

struct Timer {
    HWND hwnd{};
    UINT id = 0;
    UINT period = 1;  // milliseconds, at least 1
    DWORD due = 0;    // tick count at which WM_TIMER is next due
};

struct TimerSystem {
    std::vector<Timer> timers;
};

// The timer whose WM_TIMER is due first at `now` among those of hwnd (any
// window for none), or nothing when none is due.
Timer* dueTimer(HWND hwnd, DWORD now);
// Milliseconds until the next timer of hwnd (any window for none) is due:
// 0 when one is due, -1 when none runs.
int millisecondsToNextTimer(HWND hwnd, DWORD now);
// A WM_TIMER of this timer was taken: the next is due a period later; ticks
// missed while nobody read the queue fold into that one.
void timerDelivered(Timer& timer, DWORD now);
void killTimersOf(HWND hwnd);

}  // namespace plat::core
