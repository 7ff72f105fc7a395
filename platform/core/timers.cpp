// Timers: each due timer yields one timer message when the queue has
// nothing else; a late timer does not pile up messages.
#include "platform/core/window_store.h"

#include <algorithm>

namespace platform::core {

// Comparisons use signed differences, so they stay correct when the 32-bit millisecond clock
// wraps: with t = 5 and due = 0xFFFFFFF0, t - due is 21, so the timer counts as due. The
// earliest-due timer wins. The next due time counts from now, not from the old due time, so a
// timer late by several periods fires once.
bool take_due_timer(Message& out) {
    uint32_t t = now();
    Timer* best = nullptr;
    for (Timer& timer : state().timers) {
        if (int32_t(t - timer.due) >= 0 && (!best || int32_t(timer.due - best->due) < 0))
            best = &timer;
    }
    if (!best)
        return false;
    out = {best->window, msg::timer, best->id, 0, t, 0, 0};
    best->due = t + best->period;
    return true;
}

void drop_window_timers(WindowId window) {
    std::erase_if(state().timers, [window](const Timer& t) { return t.window == window; });
}

} // namespace platform::core

namespace platform {

bool set_timer(WindowId window, uint32_t timer_id, uint32_t period_ms) {
    if (!core::state().initialized || (window && !core::find_window(window)))
        return false;
    // Keeps periods within what the signed comparisons can order; a period of 0 becomes 1.
    period_ms = std::clamp<uint32_t>(period_ms, 1, 0x7FFFFFFF);
    for (core::Timer& t : core::state().timers) {
        // A window and id pair already present is restarted rather than added, so pairs stay
        // unique.
        if (t.window == window && t.id == timer_id) {
            t.period = period_ms;
            t.due = core::now() + period_ms;
            return true;
        }
    }
    core::state().timers.push_back({window, timer_id, period_ms, core::now() + period_ms});
    return true;
}

bool kill_timer(WindowId window, uint32_t timer_id) {
    auto& timers = core::state().timers;
    auto it = std::find_if(timers.begin(), timers.end(), [&](const core::Timer& t) {
        return t.window == window && t.id == timer_id;
    });
    if (it == timers.end())
        return false;
    timers.erase(it);
    return true;
}

} // namespace platform

namespace platform::backend {
// Gives the earliest due time, overdue ones included. at_ms is only compared after the first timer
// has set it, because !any short-circuits.
bool next_timer_due(uint32_t& at_ms) {
    bool any = false;
    for (const core::Timer& t : core::state().timers) {
        if (!any || int32_t(t.due - at_ms) < 0)
            at_ms = t.due;
        any = true;
    }
    return any;
}
} // namespace platform::backend
