/*
 * Drives the runtime's windows from tests. It finds open top-level windows by title through their
 * window state, reads controls, edit text and height, and sends mouse and close input to the
 * native window through the platform backend. when_shown keeps a single static Waiter and one
 * periodic task. On each tick, act_when_shown looks for the titled window, and once it is visible
 * it runs the action a single time from within the running loop. take_shell_log drains the
 * platform's shell log.
 */
#include "dialog_driver.h"

#include "platform/backend.h"
#include "platform/core/spawn.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/objects/string.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"
#include "runtime/ui/windows.h"

namespace dialogtest {
namespace {

namespace backend = platform::backend;

rt::Object* object(Handle h) {
    return static_cast<rt::Object*>(h);
}

// Yields 0 when the object has no window state.
platform::WindowId native_of(Handle window) {
    rt::ui::WindowState* w = rt::ui::window_state(object(window));
    return w ? w->native : 0;
}

// Shared by when_shown and the periodic callback. task lets the next when_shown remove it, and
// done stops the action from repeating.
struct Waiter {
    std::string title;
    std::function<void(Handle)> act;
    rt::PeriodicTask* task = nullptr;
    bool done = false;
};

void act_when_shown(void* context) {
    Waiter& w = *static_cast<Waiter*>(context);
    if (w.done)
        return;
    Handle window = window_titled(w.title);
    // Waits quietly while the window is absent or still hidden.
    if (!window || !platform::is_visible(native_of(window)))
        return;
    // Set before act runs, because act may pump the loop itself. Ticks during that pumping then
    // skip instead of calling act again.
    w.done = true;
    w.act(window);
}

} // namespace

Handle window_titled(const std::string& title) {
    for (rt::Object* window : rt::ui::open_windows()) {
        rt::ui::WindowState* w = rt::ui::window_state(window);
        if (w && w->title == title)
            return window;
    }
    return nullptr;
}

std::string title_of(Handle window) {
    rt::ui::WindowState* w = rt::ui::window_state(object(window));
    return w ? w->title : "";
}

// The name string is made for the lookup and unlocked afterwards. The control found is returned
// without being unlocked.
Handle control_named(Handle window, const std::string& name) {
    rt::String* key = rt::make_string(name);
    rt::Object* found = RuntimeControlFetch(object(window), key);
    RuntimeUnlockString(key);
    return found;
}

bool control_enabled(Handle control) {
    rt::ui::ControlState* c = rt::ui::control_state(object(control));
    return c && c->enabled;
}

std::string edit_text(Handle field) {
    rt::String* s = editTextGetter(object(field), 0);
    // The runtime string is copied into out before it is unlocked.
    std::string out(rt::string_view_of(s));
    RuntimeUnlockString(s);
    return out;
}

int32_t height_of(Handle window) {
    return windowPosGetter(object(window), 3);
}

// The Waiter is static because the task keeps its address past this call. A previous task is
// removed first, so only one waiter is ever active.
void when_shown(const std::string& title, std::function<void(Handle)> act) {
    static Waiter waiter;
    if (waiter.task)
        rt::remove_periodic_task(waiter.task);
    waiter.title = title;
    waiter.act = std::move(act);
    waiter.done = false;
    waiter.task = rt::add_periodic_task(act_when_shown, &waiter, 1);
}

void click(Handle window, int32_t x, int32_t y) {
    platform::WindowId n = native_of(window);
    // The client y is shifted down by the window's frame band, the offset the backend's window
    // coordinates carry above the client area.
    platform::Point at = {x, y + platform::frame_band(n)};
    backend::input_mouse_move(n, at);
    backend::input_mouse_button(n, at, 0, true);
    backend::input_mouse_button(n, at, 0, false);
}

void close_box(Handle window) {
    backend::input_close_request(native_of(window));
}

std::vector<std::string> take_shell_log() {
    std::vector<std::string> out;
    // Swapping leaves the platform's log empty, so each call returns only targets opened since the
    // previous call.
    out.swap(platform::core::shell_log());
    return out;
}

} // namespace dialogtest
