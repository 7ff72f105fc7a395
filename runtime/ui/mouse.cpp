/*
 * Delivers mouse input to the windows and controls of the window module. A button press is
 * hit-tested against a window's controls. The first control that takes it, or else the window when
 * its MouseDown handler returns true, becomes the capture target, held in the shared g_mouse with
 * a lock and the platform capture. While a capture lasts, each track_mouse pass sends MouseDrag;
 * otherwise it sends enter, exit and move events when the cursor moves. The release or
 * end_capture_at sends MouseUp and drops the lock. forget_mouse_target must run for any window or
 * control that goes away while g_mouse still refers to it.
 */
#include "runtime/ui/mouse.h"

#include "runtime/objects/objects.h"
#include "runtime/ui/events.h"
#include "runtime/ui/plugin_controls.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

// The capture and the window under the mouse each hold one lock of their object, taken when stored
// and released when cleared.
MouseState g_mouse;

// Event arguments are 32-bit words; a negative coordinate keeps its bits, so -3 becomes
// 0xFFFFFFFD.
uint32_t word(int32_t v) {
    return uint32_t(v);
}

// The new value is locked before the old one is unlocked, so storing the same object again never
// lets its count fall to zero in between.
void set_retained(Object*& field, Object* value) {
    Object* old = field;
    field = RuntimeLockObject(value);
    RuntimeUnlockObject(old);
}

// Control plus Shift gives 4096 | 512 = 4608.
int32_t click_modifiers() {
    uint32_t state = platform::modifier_state();
    int32_t bits = 0;
    if (state & platform::mod::control)
        bits |= kClickControl;
    if (state & platform::mod::shift)
        bits |= kClickShift;
    if (state & platform::mod::alt)
        bits |= kClickAlt;
    return bits;
}

// The window a capture target belongs to.
Object* window_of_target(Object* target) {
    if (window_state(target))
        return target;
    ControlState* c = control_state(target);
    return c ? c->window : nullptr;
}

// A screen point in the target's coordinates: window client coordinates,
// less the control's left/top for a control.
platform::Point target_point(Object* target, platform::Point screen) {
    // Without a native window the screen point comes back unchanged. Example: client point (50,
    // 40) on a control at left 10, top 20 gives (40, 20).
    WindowState* w = window_state(window_of_target(target));
    if (!w || !w->native)
        return screen;
    platform::Point p = platform::screen_to_client(w->native, screen);
    if (ControlState* c = control_state(target))
        p = {p.x - c->bounds.left, p.y - c->bounds.top};
    return p;
}

// Hands a drag or release to the plug-in routine of a control's class, in
// window coordinates; false when there is none.
bool plugin_mouse(bool (*routine)(Object*, int32_t, int32_t), Object* target,
                  platform::Point local) {
    // Adds the bounds back, so (40, 20) goes to the routine as (50, 40). False also when the
    // target is not a rect control, so the caller raises the event itself.
    ControlState* c = rect_control_state(target);
    return routine && c && routine(target, local.x + c->bounds.left, local.y + c->bounds.top);
}

// Controls without ops, and runtime-drawn ones that ask for it, are offered
// the click; the others take their clicks in their own panes.
bool offers_clicks(const Object* control) {
    const ControlOps* ops = control_ops(control);
    return !ops || ops->offers_clicks;
}

// The runtime's Visible and Enabled and the native pane's state must all agree.
bool pane_is_live(const ControlState& c) {
    return c.pane && c.visible && c.enabled && platform::is_visible(c.pane) &&
           platform::is_enabled(c.pane);
}

// A runtime-drawn control takes the click when it is enabled, has a
// MouseDown handler and that handler returns true; it then holds the
// capture. A plug-in's mouse routine, when its class has one, answers
// instead of the handler.
bool offer_click(Object* control, ControlState& c, int32_t x, int32_t y) {
    // A declining control lets the caller's loop try the next control and then the window.
    if (!c.enabled)
        return false;
    bool track = false;
    auto plugin_down = plugin_control_hooks().mouse_down;
    if (plugin_down && plugin_down(control, x, y, track)) {
        // The plug-in answered but asked for no tracking, so the click counts as not taken and
        // also reaches the controls below and the window.
        if (!track)
            return false;
    } else if (!has_handler(control, Event::MouseDown) ||
               !raise_event(control, Event::MouseDown, word(x - c.bounds.left),
                            word(y - c.bounds.top))) {
        return false;
    }
    set_retained(g_mouse.capture, control);
    if (WindowState* w = window_state(c.window))
        platform::set_capture(w->native);
    return true;
}

void start_window_capture(Object* window) {
    set_retained(g_mouse.capture, window);
    if (WindowState* w = window_state(window))
        platform::set_capture(w->native);
}

// The capture is cleared before MouseUp is raised, so a handler sees no capture. The lock taken at
// capture keeps the target alive through the event and is released after it.
void end_capture_at(platform::Point screen) {
    Object* target = g_mouse.capture;
    if (!target)
        return;
    g_mouse.capture = nullptr;
    if (platform::capture_window())
        platform::release_capture();
    platform::Point p = target_point(target, screen);
    if (!plugin_mouse(plugin_control_hooks().mouse_up, target, p))
        raise_event(target, Event::MouseUp, word(p.x), word(p.y));
    RuntimeUnlockObject(target);
}

void exit_controls(WindowState& w, const platform::Point* inside) {
    // The list is copied so handlers that add or remove controls do not disturb the loop.
    std::vector<Object*> controls = w.controls.in_order();
    for (Object* control : controls) {
        ControlState* c = rect_control_state(control);
        if (!c || !c->has_mouse)
            continue;
        // With `inside` null, every control holding the mouse gets MouseExit. Otherwise only those
        // no longer live under the point do.
        if (inside && pane_is_live(*c) && c->bounds.contains_point(inside->x, inside->y))
            continue;
        c->has_mouse = false;
        raise_event(control, Event::MouseExit);
    }
}

void leave_window() {
    Object* old = g_mouse.window_with_mouse;
    if (!old)
        return;
    // The extra lock keeps the window alive through the exit handlers and through the unlock done
    // by set_retained.
    RuntimeLockObject(old);
    if (WindowState* w = window_state(old))
        exit_controls(*w, nullptr);
    raise_event(old, Event::MouseExit);
    set_retained(g_mouse.window_with_mouse, nullptr);
    RuntimeUnlockObject(old);
}

void move_in_window(Object* window, WindowState& w, platform::Point p) {
    exit_controls(w, &p);
    std::vector<Object*> controls = w.controls.in_order();
    // Each live control under the point gets the events, so overlapping controls all receive them.
    // The window's MouseMove comes last, in window coordinates.
    for (Object* control : controls) {
        ControlState* c = rect_control_state(control);
        if (!c || !pane_is_live(*c) || !c->bounds.contains_point(p.x, p.y))
            continue;
        if (!c->has_mouse) {
            c->has_mouse = true;
            raise_event(control, Event::MouseEnter);
        }
        raise_event(control, Event::MouseMove, word(p.x - c->bounds.left),
                    word(p.y - c->bounds.top));
    }
    raise_event(window, Event::MouseMove, word(p.x), word(p.y));
}

platform::CursorId cursor_id(Object* cursor) {
    if (!cursor || !object_isa(cursor, mouse_cursor_class()))
        return 0;
    // The platform cursor id is stored right after a MouseCursor object's header; anything else
    // gives 0.
    return *reinterpret_cast<platform::CursorId*>(reinterpret_cast<char*>(cursor) + sizeof(Object));
}

Object* own_cursor(Object* object) {
    if (WindowState* w = window_state(object))
        return w->mouse_cursor;
    ControlState* c = control_state(object);
    return c ? c->mouse_cursor : nullptr;
}

} // namespace

void choose_cursor(WindowState& w) {
    Object* cursor = nullptr;
    // While captured, only the capture target's own cursor counts. Otherwise the window's cursor
    // wins, and a control's cursor is used only when the window has none (the first in order that
    // holds the mouse). No cursor falls back to the arrow.
    if (g_mouse.capture) {
        cursor = own_cursor(g_mouse.capture);
    } else {
        cursor = w.mouse_cursor;
        for (Object* control : w.controls.in_order()) {
            ControlState* c = rect_control_state(control);
            if (!cursor && c && c->has_mouse && c->mouse_cursor)
                cursor = c->mouse_cursor;
        }
    }
    platform::CursorId id = cursor_id(cursor);
    platform::set_cursor(id ? id : platform::system_cursor(platform::SystemCursor::arrow));
}

MouseState& mouse_state() {
    return g_mouse;
}

bool mouse_captured() {
    return g_mouse.capture != nullptr;
}

void note_popup_consumed_release() {
    g_mouse.popup_consumed_release = true;
}

void deliver_mouse_down(Object* window, int32_t x, int32_t y, bool right, bool double_click) {
    WindowState* w = window_state(window);
    if (!w)
        return;
    g_mouse.modifiers = click_modifiers();
    g_mouse.right_click = right;
    g_mouse.double_click = double_click;
    g_mouse.popup_consumed_release = false;
    // The window and every control are locked so that handlers which close them cannot free them
    // during the loop.
    RuntimeLockObject(window);
    std::vector<Object*> controls = w->controls.in_order();
    for (Object* control : controls)
        RuntimeLockObject(control);
    bool taken = false;
    // The list is walked from its end backwards; the loop stops at the first control that takes
    // the click.
    for (auto it = controls.rbegin(); it != controls.rend() && !taken; ++it) {
        ControlState* c = rect_control_state(*it);
        if (c && pane_is_live(*c) && c->bounds.contains_point(x, y) && offers_clicks(*it))
            taken = offer_click(*it, *c, x, y);
    }
    if (!taken && raise_event(window, Event::MouseDown, word(x), word(y)))
        start_window_capture(window);
    // A handler may call note_popup_consumed_release when a popup swallowed the button release.
    // The capture then ends here, at the current cursor position.
    if (g_mouse.popup_consumed_release)
        end_capture_at(platform::cursor_pos());
    for (Object* control : controls)
        RuntimeUnlockObject(control);
    RuntimeUnlockObject(window);
}

void deliver_mouse_up(platform::Point screen) {
    end_capture_at(screen);
}

// While captured: MouseDrag at the cursor on every pass, moved or not.
// Otherwise: enter, exit and move events when the cursor moved.
void track_mouse() {
    platform::Point screen = platform::cursor_pos();
    if (Object* target = g_mouse.capture) {
        RuntimeLockObject(target);
        platform::Point p = target_point(target, screen);
        if (!plugin_mouse(plugin_control_hooks().mouse_drag, target, p))
            raise_event(target, Event::MouseDrag, word(p.x), word(p.y));
        RuntimeUnlockObject(target);
        g_mouse.last = screen;
        return;
    }
    // `last` starts at INT32_MIN, so the first pass always counts as a move.
    if (screen.x == g_mouse.last.x && screen.y == g_mouse.last.y)
        return;
    g_mouse.last = screen;
    platform::WindowId under = platform::window_at(screen);
    Object* window = under ? window_of_native(platform::top_level_of(under)) : nullptr;
    // The old window gets MouseExit before anything is raised in the new one.
    if (window != g_mouse.window_with_mouse)
        leave_window();
    WindowState* w = window_state(window);
    if (!w || !w->native)
        return;
    platform::Point p = platform::screen_to_client(w->native, screen);
    // Points outside the content area raise nothing and leave window_with_mouse as it is.
    if (p.x < 0 || p.y < 0 || p.x >= w->content.width() || p.y >= w->content.height())
        return;
    RuntimeLockObject(window);
    if (!g_mouse.window_with_mouse) {
        set_retained(g_mouse.window_with_mouse, window);
        raise_event(window, Event::MouseEnter);
    }
    // The state is looked up again because a MouseEnter handler may have closed the window.
    if (WindowState* again = window_state(window); again && again->native)
        move_in_window(window, *again, p);
    RuntimeUnlockObject(window);
}

void forget_mouse_target(Object* object) {
    // The capture's lock is dropped without a MouseUp.
    if (g_mouse.capture == object) {
        g_mouse.capture = nullptr;
        if (platform::capture_window())
            platform::release_capture();
        RuntimeUnlockObject(object);
    }
    if (g_mouse.window_with_mouse == object)
        set_retained(g_mouse.window_with_mouse, nullptr);
}

} // namespace rt::ui
