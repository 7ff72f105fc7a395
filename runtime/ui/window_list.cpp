// The open windows, the pop-up stack and the native-window registry.
#include "runtime/ui/events.h"
#include "runtime/ui/mouse.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_kinds.h"
#include "runtime/ui/windows.h"

#include <algorithm>
#include <unordered_map>

namespace rt::ui {
namespace {

// Each entry holds the lock that add_open_window took, and close_window releases it when it erases
// the entry; the back is the newest window.
std::vector<Object*> g_open;                               // creation order, retained
// Windows and panes share this map; the lookups below tell them apart by whether the object has
// window or control state.
std::unordered_map<platform::WindowId, Object*> g_natives; // top-level and panes (borrowed)

} // namespace

const std::vector<Object*>& open_windows() {
    return g_open;
}

void add_open_window(Object* window) {
    g_open.push_back(RuntimeLockObject(window));
}

// Scans newest first and returns the latest visible window, not closing, whose kind is not a
// document.
Object* top_popup() {
    for (auto it = g_open.rbegin(); it != g_open.rend(); ++it) {
        WindowState* w = window_state(*it);
        if (w && w->visible && !w->closing && !window_kind(w->frame).is_document)
            return *it;
    }
    return nullptr;
}

// A pop-up wins; otherwise the newest document window that is not closing, even a hidden one.
Object* owner_for_modal() {
    if (Object* popup = top_popup())
        return popup;
    for (auto it = g_open.rbegin(); it != g_open.rend(); ++it) {
        WindowState* w = window_state(*it);
        if (w && !w->closing && window_kind(w->frame).is_document)
            return *it;
    }
    return nullptr;
}

// An entry that holds a control gives nullptr here, so a pane id is never taken for a window.
Object* window_of_native(platform::WindowId native) {
    auto found = g_natives.find(native);
    return found != g_natives.end() && window_state(found->second) ? found->second : nullptr;
}

Object* control_of_pane(platform::WindowId pane) {
    auto found = g_natives.find(pane);
    return found != g_natives.end() && control_state(found->second) ? found->second : nullptr;
}

void set_native_owner(platform::WindowId native, Object* window) {
    g_natives[native] = window;
}
void set_pane_owner(platform::WindowId pane, Object* control) {
    g_natives[pane] = control;
}
void forget_native(platform::WindowId native) {
    g_natives.erase(native);
}

MenuServices g_menus;

void set_menu_services(const MenuServices& services) {
    g_menus = services;
}
const MenuServices& menu_services() {
    return g_menus;
}

// True while any open window that is not closing has a menu bar.
bool menu_bar_taken() {
    for (Object* window : g_open) {
        WindowState* w = window_state(window);
        if (w && w->has_menu_bar && !w->closing)
            return true;
    }
    return false;
}

// Only windows marked as shown, whose native window exists but is hidden, are shown and raised;
// visible ones are left alone.
void show_pending_windows() {
    for (size_t i = 0; i < g_open.size(); ++i) {
        WindowState* w = window_state(g_open[i]);
        if (w && w->native && w->shown_mark && !platform::is_visible(w->native)) {
            platform::show_window(w->native, true);
            platform::bring_to_front(w->native);
        }
    }
}

bool window_cancels_close(Object* window) {
    return raise_event(window, Event::CancelClose);
}

// A nil, closing or unlisted window returns at once, so a second call, such as one from the
// destroy message, does nothing.
void close_window(Object* window) {
    WindowState* w = window_state(window);
    if (!w || w->closing || std::find(g_open.begin(), g_open.end(), window) == g_open.end())
        return;
    w->closing = true;
    RuntimeLockObject(window); // held until the end of this routine
    // The controls are copied and locked so that each survives its Close handler and the later
    // clear of the map.
    std::vector<Object*> controls = w->controls.in_order();
    for (Object* control : controls)
        RuntimeLockObject(control);
    for (Object* control : controls)
        raise_event(control, Event::Close);
    raise_event(window, Event::Close);
    forget_mouse_target(window);
    for (Object* control : controls) {
        forget_mouse_target(control);
        // The pane leaves the registry and is zeroed before it is destroyed, so messages sent
        // during destruction find no control.
        if (ControlState* c = control_state(control); c && c->pane) {
            forget_native(c->pane);
            platform::WindowId pane = c->pane;
            c->pane = 0;
            platform::destroy_window(pane);
        }
        RuntimeUnlockObject(control);
    }
    w->controls.clear();
    if (w->native) {
        platform::WindowId native = w->native;
        forget_native(native);
        w->native = 0;
        platform::destroy_window(native);
    }
    // The application's variable is cleared only while it still names this window.
    if (w->slot && *w->slot == window)
        *w->slot = nullptr;
    w->slot = nullptr;
    // The window is searched for again because the Close handlers ran in between; this unlock
    // releases the lock that add_open_window took.
    auto it = std::find(g_open.begin(), g_open.end(), window);
    if (it != g_open.end()) {
        g_open.erase(it);
        RuntimeUnlockObject(window);
    }
    RuntimeUnlockObject(window);
}

// The first top-level window in the platform's order that belongs to the runtime; otherwise the
// newest open window.
Object* front_window() {
    for (platform::WindowId id : platform::top_level_windows()) {
        if (Object* window = window_of_native(id))
            return window;
    }
    return g_open.empty() ? nullptr : g_open.back();
}

int32_t open_window_count() {
    return int32_t(g_open.size());
}

} // namespace rt::ui
