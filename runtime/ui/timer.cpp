// Timers: invisible controls that raise Action once after their period
// (mode 1) or every period (mode 2) while the loop takes messages. Each
// armed timer is a platform timer of one hidden window, identified by the
// timer object itself.
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/accessors.h"
#include "runtime/ui/events.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/window_state.h"

#include <algorithm>

namespace rt::ui {
namespace {

struct TimerState {
    Object* self;
    int16_t mode = 0;
    int32_t period = 1000;
    uint32_t last_fire = 0;
    bool armed = false;
    bool in_action = false;
};

std::vector<TimerState*> g_timers; // live timers, newest first
platform::WindowId g_timer_window = 0;

uint32_t timer_id(const TimerState& t) {
    return uint32_t(reinterpret_cast<uintptr_t>(t.self));
}

TimerState* timer_of(Object* object) {
    if (!object_isa(object, timer_class()))
        return nullptr;
    ControlState* c = control_state(object);
    return c ? static_cast<TimerState*>(c->class_data) : nullptr;
}

TimerState* timer_by_id(uint32_t id) {
    for (TimerState* t : g_timers) {
        if (timer_id(*t) == id)
            return t;
    }
    return nullptr;
}

void arm(TimerState& t, uint32_t ms) {
    t.armed = true;
    platform::set_timer(g_timer_window, timer_id(t), std::max<uint32_t>(ms, 1));
}

void disarm(TimerState& t) {
    if (t.armed)
        platform::kill_timer(g_timer_window, timer_id(t));
    t.armed = false;
}

// The platform's timer went off: it is killed (platform timers repeat) and
// re-armed only for a multiple timer with a handler. A single timer is off
// before its Action runs, so the handler may start it again.
void expire(TimerState& t, uint32_t now) {
    Object* timer = RuntimeLockObject(t.self);
    platform::kill_timer(g_timer_window, timer_id(t));
    bool handler = has_handler(timer, Event::Action);
    if (t.mode != 2) {
        t.armed = false;
        t.mode = 0;
    } else if (handler) {
        arm(t, uint32_t(t.period));
    } else {
        t.armed = false;
    }
    t.last_fire = now;
    if (handler && !t.in_action) {
        t.in_action = true;
        raise_event(timer, Event::Action);
        if (TimerState* again = timer_of(timer))
            again->in_action = false;
    }
    RuntimeUnlockObject(timer);
}

int32_t timer_window_proc(const platform::Message& m) {
    if (m.kind == platform::msg::timer) {
        if (TimerState* t = timer_by_id(m.wparam))
            expire(*t, millisecond_count());
        return 0;
    }
    if (m.kind == platform::msg::close_request)
        return 0; // the timer window is the runtime's; nobody closes it
    if (m.kind == platform::msg::destroy)
        g_timer_window = 0;
    return platform::default_window_proc(m);
}

void ensure_timer_window() {
    if (g_timer_window && platform::is_window(g_timer_window))
        return;
    platform::WindowSpec spec;
    spec.title = "VTTimer";
    spec.styles = platform::style::popup;
    // Never shown, but a window of no size is refused by backends that make
    // a native window for every window (sdl), and then no timer would fire.
    spec.rect = {0, 0, 1, 1};
    spec.proc = timer_window_proc;
    std::string error;
    g_timer_window = platform::create_window(spec, error);
}

void free_timer(void* data) {
    auto* t = static_cast<TimerState*>(data);
    std::erase(g_timers, t);
    disarm(*t);
    delete t;
}

void construct_timer(Object* object, ClassRecord*) {
    ControlState* c = control_state(object);
    if (!c)
        return;
    ensure_timer_window();
    auto* t = new TimerState{object};
    t->last_fire = millisecond_count();
    c->class_data = t;
    c->free_class_data = free_timer;
    g_timers.insert(g_timers.begin(), t);
}

} // namespace

void install_timer_class() {
    timer_class()->constructor = construct_timer;
}

uint32_t timer_mode_getter(Object* timer, int32_t) {
    TimerState* t = timer_of(timer);
    return t ? uint32_t(int32_t(t->mode)) : 0;
}

void timer_mode_setter(Object* timer, int32_t, uint32_t value) {
    TimerState* t = timer_of(timer);
    if (!t)
        return;
    t->mode = int16_t(value);
    t->last_fire = millisecond_count();
    if (t->mode != 0)
        arm(*t, uint32_t(t->period));
    else
        disarm(*t);
}

uint32_t timer_period_getter(Object* timer, int32_t) {
    TimerState* t = timer_of(timer);
    return t ? uint32_t(t->period) : 0;
}

// An armed timer keeps its last firing: it is re-armed for what remains of
// the new period. A single timer whose new period has already passed fires
// after 1 ms; a multiple one waits a whole period.
void timer_period_setter(Object* timer, int32_t, uint32_t value) {
    TimerState* t = timer_of(timer);
    if (!t)
        return;
    t->period = int32_t(value) <= 0 ? 1 : int32_t(value);
    if (t->mode == 0 || !t->armed)
        return;
    uint32_t now = millisecond_count();
    int32_t remaining = int32_t(uint32_t(t->period) + t->last_fire - now);
    if (t->mode == 1) {
        if (now != t->last_fire)
            platform::kill_timer(g_timer_window, timer_id(*t));
        arm(*t, uint32_t(remaining < 0 ? 1 : remaining));
    } else {
        arm(*t, uint32_t(remaining < 0 ? t->period : remaining));
    }
}

} // namespace rt::ui

using namespace rt::ui;

extern "C" int32_t timerModeGetter(rt::Object* timer, int32_t p) {
    return int32_t(timer_mode_getter(timer, p));
}
extern "C" void timerModeSetter(rt::Object* timer, int32_t p, int32_t mode) {
    timer_mode_setter(timer, p, uint32_t(mode));
}
extern "C" int32_t timerPeriodGetter(rt::Object* timer, int32_t p) {
    return int32_t(timer_period_getter(timer, p));
}
extern "C" void timerPeriodSetter(rt::Object* timer, int32_t p, int32_t period) {
    timer_period_setter(timer, p, uint32_t(period));
}
