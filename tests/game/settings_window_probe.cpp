/*
 * Reaches past the game's opaque types into the runtime's UI state for the settings window test.
 * It reads a control's enabled and visible flags and a canvas's backdrop, raises KeyDown on a
 * window, delivers the platform's waiting messages, restarts the headless platform with an input
 * script, and snapshots a window's pixels to a file.
 */
#include "settings_window_probe.h"

#include "platform/backend.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/events.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <cstdlib>

namespace gametest {
namespace {

rt::Object* rt_object(game::Object* object) {
    return reinterpret_cast<rt::Object*>(object);
}

} // namespace

void settle_windows() {
    rt::runtime_hooks().apply_pending_window_changes();
    platform::Message m;
    // Drains every waiting message but never dispatches quit, so the run goes on. A message the
    // keyboard filter takes is not dispatched again.
    while (platform::peek_message(m)) {
        if (m.kind != platform::msg::quit && !rt::runtime_hooks().filter_keyboard(&m))
            platform::dispatch_message(m);
    }
    platform::backend::update_all_windows();
}

bool control_enabled(game::Object* control) {
    rt::ui::ControlState* c = rt::ui::control_state(rt_object(control));
    // An object without control state reads as disabled and hidden.
    return c && c->enabled;
}

bool control_visible(game::Object* control) {
    rt::ui::ControlState* c = rt::ui::control_state(rt_object(control));
    return c && c->visible;
}

game::Object* canvas_backdrop(game::Object* canvas) {
    rt::ui::ControlState* c = rt::ui::control_state(rt_object(canvas));
    return c ? reinterpret_cast<game::Object*>(c->backdrop) : nullptr;
}

bool raise_key_down(game::Object* window, const std::string& key) {
    rt::String* k = rt::make_string(key);
    // The key string is passed as the event's argument and released once raise_event returns, so a
    // handler must not keep it.
    const bool taken = rt::ui::raise_event(rt_object(window), rt::ui::Event::KeyDown,
                                           uint32_t(reinterpret_cast<uintptr_t>(k)));
    RuntimeUnlockString(k);
    return taken;
}

bool restart_platform_with_script(const std::string& script, std::string& error) {
    platform::shutdown();
    // The last argument 1 replaces any script that an earlier restart left in the variable.
    setenv("QUILLMOOR_SCRIPT", script.c_str(), 1);
    return platform::initialize(error);
}

bool snapshot_window(game::Object* window, const std::string& path) {
    rt::ui::WindowState* w = rt::ui::window_state(rt_object(window));
    std::string error;
    // False both when the object has no window state and when the snapshot fails. The snapshot's
    // error text is dropped.
    return w && platform::headless::snapshot(w->native, path, error);
}

} // namespace gametest
