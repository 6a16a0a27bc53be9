// Timers per window and id on the backend's clock, and the tick count.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "platform/core/state.h"
#include "platform/messages.h"

namespace plat {

namespace core {

namespace {

// Signed distance from `now` to `due`, correct across the 32-bit wrap.
std::int32_t untilDue(DWORD due, DWORD now) { return static_cast<std::int32_t>(due - now); }

}  // namespace

// Keeps the most overdue match in one pass; on a tie the timer stored earlier stays. The pointer
// leads into the timer vector, so adding or killing a timer can invalidate it.
Timer* dueTimer(HWND hwnd, DWORD now) {
    Timer* first = nullptr;
    for (Timer& t : state().timers.timers) {
        if (!isNull(hwnd) && t.hwnd != hwnd) continue;
        if (untilDue(t.due, now) > 0) continue;
        // The signed difference orders due times across the wrap: 0xFFFFFFF0 against 5 gives -21,
        // so the former counts as earlier.
        if (!first || untilDue(t.due, first->due) < 0) first = &t;
    }
    return first;
}

int millisecondsToNextTimer(HWND hwnd, DWORD now) {
    int best = -1;
    for (const Timer& t : state().timers.timers) {
        if (!isNull(hwnd) && t.hwnd != hwnd) continue;
        // An overdue timer counts as 0, which leaves -1 free to mean that no timer matched.
        int wait = std::max<std::int32_t>(untilDue(t.due, now), 0);
        if (best < 0 || wait < best) best = wait;
    }
    return best;
}

void timerDelivered(Timer& timer, DWORD now) {
    timer.due += timer.period;
    // With period 50 and due 100, delivery at 120 gives 150 and keeps the rhythm. At 260, 150 is
    // already past, so the next is 310.
    if (untilDue(timer.due, now) <= 0) timer.due = now + timer.period;
}

void killTimersOf(HWND hwnd) {
    std::erase_if(state().timers.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace core

UINT SetTimer(HWND hwnd, UINT id, UINT periodMs, void*) {
    core::State& s = core::state();
    if (!s.window(hwnd) || id == 0) return 0;
    UINT period = std::max(periodMs, 1u);
    DWORD due = s.backend->tickCount() + period;
    auto& timers = s.timers.timers;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](const core::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it != timers.end()) {
        // Setting a running timer again starts its period afresh.
        it->period = period;
        // The new due time replaces the old one, so each window and id pair has a single entry.
        it->due = due;
    } else {
        timers.push_back(core::Timer{hwnd, id, period, due});
    }
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto& timers = core::state().timers.timers;
    auto n = std::erase_if(timers, [&](const core::Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return n > 0 ? TRUE : FALSE;
}

void Backend::sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void Sleep(DWORD milliseconds) {
    Backend& b = *core::state().backend;
    const DWORD start = b.tickCount();
    // The unsigned difference survives a tick count wrap. The loop sleeps again for the remainder
    // if the backend wakes early, and a request of 0 never reaches it.
    for (DWORD passed = 0; passed < milliseconds; passed = b.tickCount() - start) b.sleep(milliseconds - passed);
}

DWORD GetTickCount() { return core::state().backend->readTickCount(); }

}  // namespace plat
