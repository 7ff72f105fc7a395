// RuntimeRun: the main loop and the orderly shutdown after it.
#include "runtime/core/core.h"

#include "platform/platform.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"

namespace rt {
namespace {

bool g_no_wait_cursor = false;

bool any_window_exists() {
    auto exists = runtime_hooks().any_window_exists;
    return exists ? exists() : platform::top_level_windows().size() > 0;
}

void deliver(const platform::Message& m) {
    auto filter = runtime_hooks().filter_keyboard;
    if (filter && filter(&m))
        return;
    platform::dispatch_message(m);
}

} // namespace

// One pass of the loop: pending window changes, one message (waiting for it
// unless a drag or a periodic task needs the loop to keep turning), the
// deferred text updates, the focus idle step and the periodic tasks.
void run_loop_iteration() {
    RuntimeHooks& hooks = runtime_hooks();
    if (hooks.apply_pending_window_changes)
        hooks.apply_pending_window_changes();
    bool captured = hooks.mouse_captured && hooks.mouse_captured();
    platform::Message m;
    if (captured || has_periodic_tasks()) {
        if (hooks.track_mouse)
            hooks.track_mouse();
        if (platform::peek_message(m)) {
            if (m.kind == platform::msg::quit)
                request_quit();
            else
                deliver(m);
        }
    } else {
        m = platform::wait_message();
        if (m.kind == platform::msg::quit) {
            request_quit();
        } else {
            if (hooks.track_mouse)
                hooks.track_mouse();
            deliver(m);
        }
    }
    if (hooks.run_deferred_text_updates)
        hooks.run_deferred_text_updates();
    if (hooks.focus_idle)
        hooks.focus_idle();
    if (!any_window_exists())
        request_quit();
    run_periodic_tasks();
}

namespace {

void close_all_windows() {
    auto close_front = runtime_hooks().close_front_window;
    if (close_front) {
        while (close_front()) {
        }
        return;
    }
    for (platform::WindowId w : platform::top_level_windows())
        platform::destroy_window(w);
}

} // namespace

bool wait_cursor_disabled() {
    return g_no_wait_cursor;
}

} // namespace rt

using namespace rt;

extern "C" void DisableAutoWaitCursor() {
    g_no_wait_cursor = true;
}

extern "C" void RuntimeRun() {
    while (!quit_requested())
        run_loop_iteration();
    close_all_windows();
    if (auto release = runtime_hooks().release_sound)
        release();
    destroy_service_objects();
}

// The orderly quit: every open window may cancel it; otherwise the
// application's Close handler runs, the windows close and an EndException
// goes up through the application's code.
extern "C" void ApplicationQuit() {
    static bool quitting = false;
    if (quitting)
        return;
    quitting = true;
    RuntimeHooks& hooks = runtime_hooks();
    if (hooks.any_window_cancels_close && hooks.any_window_cancels_close()) {
        quitting = false;
        return;
    }
    if (Object* app = application_object()) {
        if (void* close = find_event_handler(app, "Close"))
            rt_call_image(close, uint32_t(reinterpret_cast<uintptr_t>(app)));
    }
    close_all_windows();
    quitting = false;
    raise_end_exception();
    request_quit();
}
