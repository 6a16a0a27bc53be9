// The process's one message queue: posted messages, then due timers, then
// paints of invalid windows, then the quit message.
#include <algorithm>

#include "platform/core/state.h"
#include "platform/messages.h"

namespace plat {

namespace {

// Both bounds are inclusive. Messages between them bring back the key state stored with them when
// PeekMessage returns them.
constexpr UINT firstKeyMessage = WM_KEYDOWN;
constexpr UINT lastKeyMessage = 0x0108;

// A range of 0 to 0 means no filter; otherwise both ends are included.
bool inRange(UINT message, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (message >= lo && message <= hi); }

// A null hwnd lets through messages for every window and those posted to none.
bool matches(const MSG& m, HWND hwnd, UINT lo, UINT hi) {
    if (!isNull(hwnd) && m.hwnd != hwnd) return false;
    return inRange(m.message, lo, hi);
}

MSG makeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, message, wParam, lParam, backend().tickCount(), POINT{0, 0}};
}

// A window with a non-empty update region, for a synthesised WM_PAINT.
HWND invalidWindow(HWND filter) {
    // The callback cannot stop the walk, so it ignores the remaining windows once one is found:
    // the first match in table order wins.
    HWND found{};
    core::state().win.windows.forEach([&](std::uint16_t h, core::Window& w) {
        if (!isNull(found) || !w.hasUpdate) return;
        if (!isNull(filter) && filter != HWND{h}) return;
        found = HWND{h};
    });
    return found;
}

// Finds the next message without taking it. `timer` is set for a WM_TIMER.
bool nextMessage(MSG& out, HWND hwnd, UINT lo, UINT hi, std::deque<core::QueuedMessage>::iterator* posted,
                 core::Timer** timer) {
    // The order of these blocks is the priority of the sources. Only the block that supplies the
    // message sets posted or timer, and PeekMessage relies on that to know what to remove.
    core::State& s = core::state();
    auto it = std::find_if(s.win.posted.begin(), s.win.posted.end(),
                           [&](const core::QueuedMessage& q) { return matches(q.msg, hwnd, lo, hi); });
    if (it != s.win.posted.end()) {
        out = it->msg;
        if (posted) *posted = it;
        return true;
    }
    DWORD now = s.backend->tickCount();
    if (inRange(WM_TIMER, lo, hi)) {
        if (core::Timer* t = core::dueTimer(hwnd, now)) {
            out = MSG{t->hwnd, WM_TIMER, t->id, 0, now, POINT{0, 0}};
            if (timer) *timer = t;
            return true;
        }
    }
    if (inRange(WM_PAINT, lo, hi)) {
        HWND invalid = invalidWindow(hwnd);
        if (!isNull(invalid)) {
            // The paint stays due until the window is validated (BeginPaint, ValidateRect).
            out = MSG{invalid, WM_PAINT, 0, 0, now, POINT{0, 0}};
            return true;
        }
    }
    // Quit is a flag and not a queued message, so it waits until the other sources have nothing to
    // give. A caller that filters by window does not get it from here.
    if (s.win.quitPosted && isNull(hwnd) && inRange(WM_QUIT, lo, hi)) {
        out = MSG{HWND{}, WM_QUIT, static_cast<WPARAM>(s.win.quitCode), 0, now, POINT{0, 0}};
        return true;
    }
    return false;
}

// How long GetMessage may sleep: until the next timer it could take, or for good.
int waitTimeout(HWND hwnd, UINT lo, UINT hi) {
    if (!inRange(WM_TIMER, lo, hi)) return -1;
    return core::millisecondsToNextTimer(hwnd, backend().tickCount());
}

// The character a key makes, 0 for keys that make none.
WPARAM characterOf(WPARAM key, const core::KeyState& keys) {
    // Control wins over shift. For 'C' (67), control gives 3, shift gives 67, and neither gives
    // 99, the small letter.
    if (key >= 'A' && key <= 'Z') {
        if (keys.control) return key - 'A' + 1;
        return keys.shift ? key : key - 'A' + 'a';
    }
    if (key >= '0' && key <= '9') return key;
    switch (key) {
        case 0x08:  // backspace
        case 0x09:  // tab
        case 0x0D:  // enter
        case 0x1B:  // escape
        case 0x20:  // space
            return key;
        default:
            return 0;
    }
}

}  // namespace

// A null window is accepted, an unknown one refused. The present key state is stored with the
// message, as it may have changed by the time the message is read.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    core::State& s = core::state();
    if (!isNull(hwnd) && !s.window(hwnd)) return FALSE;
    s.win.posted.push_back(core::QueuedMessage{makeMessage(hwnd, message, wParam, lParam), s.win.keyState});
    return TRUE;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi, UINT removeFlags) {
    if (!msg) return FALSE;
    core::State& s = core::state();
    core::reapEndedProcesses();
    s.backend->collectInput();
    // The end iterator stands for "not a posted message". It is taken after collectInput, because
    // adding to a deque invalidates its iterators.
    std::deque<core::QueuedMessage>::iterator posted = s.win.posted.end();
    core::Timer* timer = nullptr;
    MSG found{};
    if (!nextMessage(found, hwnd, lo, hi, &posted, &timer)) return FALSE;
    *msg = found;
    bool remove = (removeFlags & PM_REMOVE) != 0;
    if (posted != s.win.posted.end()) {
        // Sets the key state back to what it was when the key was posted, so that TranslateMessage
        // sees the shift and control of that moment. This happens even when the message is left in
        // the queue, and must come before the erase, which ends the iterator.
        if (found.message >= firstKeyMessage && found.message <= lastKeyMessage) s.win.keyState = posted->keys;
        if (remove) s.win.posted.erase(posted);
    } else if (timer) {
        // Without PM_REMOVE the timer is not marked as delivered and can be found again by the
        // next call.
        if (remove) core::timerDelivered(*timer, found.time);
    } else if (found.message == WM_QUIT) {
        if (remove) s.win.quitPosted = false;
    }
    return TRUE;
}

// Input is collected before the check, so what has already arrived prevents the sleep. The message
// found is left where it is.
void WaitMessage() {
    core::State& s = core::state();
    s.backend->collectInput();
    MSG ignored{};
    if (nextMessage(ignored, HWND{}, 0, 0, nullptr, nullptr)) return;
    s.backend->waitForInput(waitTimeout(HWND{}, 0, 0));
}

// Every wake-up leads to a new look, so one that brings nothing matching just sleeps again. FALSE
// stands for WM_QUIT but also for a null msg.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT lo, UINT hi) {
    if (!msg) return FALSE;
    while (!PeekMessage(msg, hwnd, lo, hi, PM_REMOVE)) backend().waitForInput(waitTimeout(hwnd, lo, hi));
    return msg->message != WM_QUIT;
}

// Relies on the key state PeekMessage set for this key, so call it before reading another message.
// Keys that make no character queue nothing.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    core::State& s = core::state();
    WPARAM character = characterOf(msg->wParam, s.win.keyState);
    if (character == 0) return FALSE;
    // The character is the next message, before anything posted after the key.
    UINT message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    s.win.posted.push_front(core::QueuedMessage{makeMessage(msg->hwnd, message, character, msg->lParam), s.win.keyState});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || isNull(msg->hwnd)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Calls the procedure directly, past the queue, and returns its result; 0 also stands for an
// unknown window or one without a procedure.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    core::Window* w = core::state().window(hwnd);
    if (!w || !w->proc) return 0;
    WNDPROC proc = w->proc;  // the procedure may destroy the window
    return proc(hwnd, message, wParam, lParam);
}

// A second call before the quit is read only replaces the exit code.
void PostQuitMessage(int exitCode) {
    core::state().win.quitPosted = true;
    core::state().win.quitCode = exitCode;
}

}  // namespace plat
