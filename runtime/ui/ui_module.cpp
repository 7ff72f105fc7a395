// Installs the window module into the runtime: its classes and the hooks
// through which the start-up spine and the main loop reach windows, the
// mouse and the keyboard.
#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/events.h"
#include "runtime/ui/keyboard.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/mouse.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/window_state.h"
#include "runtime/ui/windows.h"

#include <vector>

namespace rt::ui {

void install_timer_class();

namespace {

bool any_window_exists() {
    return !open_windows().empty();
}

// Closes the front window that is not already closing; false when none is
// left. A window whose Close handler quits the application is still open
// while the handler runs: it finishes closing by itself, and the others
// close behind it.
bool close_front_window() {
    Object* front = front_window();
    if (front && window_state(front) && !window_state(front)->closing) {
        close_window(front);
        return true;
    }
    for (Object* window : std::vector<Object*>(open_windows())) {
        WindowState* w = window_state(window);
        if (w && !w->closing) {
            close_window(window);
            return true;
        }
    }
    return false;
}

bool any_window_cancels_close() {
    std::vector<Object*> windows = open_windows();
    for (Object* window : windows) {
        if (window_cancels_close(window))
            return true;
    }
    return false;
}

// The topmost visible modal window, else the front window.
uint32_t message_box_owner() {
    if (WindowState* w = window_state(top_popup()))
        return w->native;
    WindowState* w = window_state(front_window());
    return w ? w->native : 0;
}

bool filter(const void* message) {
    return filter_keyboard(*static_cast<const platform::Message*>(message));
}

} // namespace

void install_ui_module() {
    register_ui_classes();
    install_timer_class();
    install_control_classes();
    install_menus();
    RuntimeHooks& hooks = runtime_hooks();
    hooks.any_window_exists = any_window_exists;
    hooks.close_front_window = close_front_window;
    hooks.any_window_cancels_close = any_window_cancels_close;
    hooks.message_box_owner = message_box_owner;
    hooks.apply_pending_window_changes = show_pending_windows;
    hooks.mouse_captured = mouse_captured;
    hooks.track_mouse = track_mouse;
    hooks.filter_keyboard = filter;
}

} // namespace rt::ui
