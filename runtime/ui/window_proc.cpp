// The procedures of the runtime's native windows. The top-level procedure
// is a dispatcher: each message kind calls one named routine.
#include "runtime/objects/objects.h"
#include "runtime/ui/events.h"
#include "runtime/ui/mouse.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_kinds.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

constexpr platform::Color kButtonFace = platform::rgb(192, 192, 192);

// The first pane of the window whose control accepts the focus.
platform::WindowId first_focusable_pane(const WindowState& w) {
    for (Object* control : w.controls.in_order()) {
        const ControlOps* ops = control_ops(control);
        ControlState* c = control_state(control);
        if (ops && ops->accepts_focus && c && c->pane && platform::is_visible(c->pane) &&
            platform::is_enabled(c->pane))
            return c->pane;
    }
    return 0;
}

// Active: the menu bar as the window wants it, Activate, and the focus back
// to the remembered pane. Inactive: the focus leaves, then Deactivate. The
// menus are brought up to date either way.
void on_activate(Object* window, WindowState& w, bool active) {
    const MenuServices& menus = menu_services();
    if (active) {
        if (menus.show_menu_bar && w.has_menu_bar)
            menus.show_menu_bar(w.native, w.menu_bar_visible);
        raise_event(window, Event::Activate);
        w.active = true;
        platform::WindowId pane = w.focused_pane && platform::is_window(w.focused_pane)
                                      ? w.focused_pane
                                      : first_focusable_pane(w);
        if (pane)
            platform::set_focus(pane);
    } else {
        platform::WindowId focus = platform::focus_window();
        if (focus && platform::top_level_of(focus) == w.native)
            platform::set_focus(0);
        w.active = false;
        raise_event(window, Event::Deactivate);
    }
    if (menus.update_menus)
        menus.update_menus();
}

void on_close_request(Object* window) {
    if (!window_cancels_close(window))
        close_window(window);
}

// Windows and panes are erased to the window's back colour when it has one,
// else to the button face; a pane thus shows its window's background under
// what its control draws.
int32_t on_erase(const WindowState& w, platform::WindowId target, const platform::Message& m) {
    platform::DcId dc = platform::DcId(m.wparam);
    platform::Rect r = platform::client_rect(target);
    platform::fill_rect(dc, r, w.has_back_color ? platform::Color(w.back_color) : kButtonFace);
    return 1;
}

// The user's click on an inactive window while a modal window is up is
// refused with a beep.
int32_t on_mouse_activate(Object* window) {
    Object* popup = top_popup();
    if (popup && popup != window) {
        platform::beep();
        return platform::mouse_activate_refuse;
    }
    return 0;
}

void on_mouse_down(Object* window, const platform::Message& m) {
    bool right = m.kind == platform::msg::right_down || m.kind == platform::msg::right_double;
    bool twice = m.kind == platform::msg::left_double || m.kind == platform::msg::right_double;
    deliver_mouse_down(window, m.x, m.y, right, twice);
}

void on_mouse_up(WindowState& w, const platform::Message& m) {
    deliver_mouse_up(platform::client_to_screen(w.native, {m.x, m.y}));
}

int32_t on_set_cursor(WindowState& w) {
    choose_cursor(w);
    return 1;
}

// Notifications of panes go to their control's class; a command without a
// source pane is a menu choice.
int32_t on_notification(Object* window, const WindowState& w, const platform::Message& m) {
    platform::WindowId source = platform::WindowId(m.x);
    if (Object* control = source ? control_of_pane(source) : nullptr) {
        const ControlOps* ops = control_ops(control);
        if (ops && ops->notify)
            return ops->notify(control, m);
    } else if (m.kind == platform::msg::command && menu_services().command) {
        menu_services().command(window, m.wparam);
        return 0;
    }
    (void)w;
    return 0;
}

void on_destroy(Object* window, WindowState& w) {
    // Destroyed from outside the runtime (the platform ending a run): the
    // window closes the usual way without its native window.
    if (w.closing)
        return;
    forget_native(w.native);
    w.native = 0;
    close_window(window);
}

} // namespace

// Resizing follows the native window: the size is held within the window's
// limits (the native window is put back when it went past them), the
// anchored controls follow, then Resized.
void window_resized(WindowState& w, int32_t width, int32_t height) {
    int32_t limited_width = width, limited_height = height;
    if (!w.full_screen)
        limit_content_size(w, limited_width, limited_height);
    int32_t dw = limited_width - w.content.width();
    int32_t dh = limited_height - w.content.height();
    w.content.right = int16_t(w.content.left + limited_width);
    w.content.bottom = int16_t(w.content.top + limited_height);
    if (limited_width != width || limited_height != height)
        apply_content_rect(w);
    if (!dw && !dh)
        return;
    for (Object* control : w.controls.in_order()) {
        ControlState* c = rect_control_state(control);
        if (!c || !(c->lock_right || c->lock_bottom))
            continue;
        c->bounds = anchored_bounds(*c, dw, dh);
        if (c->pane)
            platform::set_window_rect(c->pane, to_rect(c->bounds));
    }
    raise_event(w.self, Event::Resized);
}

void window_moved(WindowState& w, int32_t left, int32_t top) {
    int32_t width = w.content.width(), height = w.content.height();
    w.content = {int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
    raise_event(w.self, Event::Moved);
}

// One routine per message kind; everything else takes the default.
int32_t window_proc(const platform::Message& m) {
    using namespace platform::msg;
    Object* window = window_of_native(m.window);
    WindowState* w = window_state(window);
    if (!w)
        return platform::default_window_proc(m);
    RuntimeLockObject(window);
    int32_t result = 0;
    switch (m.kind) {
    case paint:
        paint_window(*w);
        break;
    case erase_background:
        result = on_erase(*w, w->native, m);
        break;
    case activate:
        on_activate(window, *w, m.wparam != 0);
        break;
    case close_request:
        on_close_request(window);
        break;
    case size:
        window_resized(*w, m.x, m.y);
        break;
    case move:
        window_moved(*w, m.x, m.y);
        break;
    case left_down:
    case left_double:
    case right_down:
    case right_double:
        on_mouse_down(window, m);
        break;
    case left_up:
    case right_up:
        on_mouse_up(*w, m);
        break;
    case set_cursor:
        result = on_set_cursor(*w);
        break;
    case mouse_activate:
        result = on_mouse_activate(window);
        break;
    case destroy:
        on_destroy(window, *w);
        break;
    case init_menu: // the user opens the bar: its states first
        if (menu_services().update_menus)
            menu_services().update_menus();
        break;
    case command:
    case scroll:
    case control_color:
        result = on_notification(window, *w, m);
        break;
    default:
        result = platform::default_window_proc(m);
        break;
    }
    RuntimeUnlockObject(window);
    return result;
}

// Panes hand clicks to their window at window coordinates; they paint
// themselves and report focus changes.
int32_t pane_proc(const platform::Message& m) {
    using namespace platform::msg;
    Object* control = control_of_pane(m.window);
    ControlState* c = control_state(control);
    if (!c)
        return platform::default_window_proc(m);
    WindowState* w = window_state(c->window);
    switch (m.kind) {
    case paint:
        paint_pane(*c);
        return 0;
    case erase_background:
        return w ? on_erase(*w, m.window, m) : 0;
    case left_down:
    case left_double:
    case right_down:
    case right_double:
        if (w) {
            bool right = m.kind == right_down || m.kind == right_double;
            bool twice = m.kind == left_double || m.kind == right_double;
            deliver_mouse_down(c->window, m.x + c->bounds.left, m.y + c->bounds.top, right, twice);
        }
        return 0;
    case left_up:
    case right_up:
        deliver_mouse_up(platform::client_to_screen(m.window, {m.x, m.y}));
        return 0;
    case set_focus:
        if (w)
            w->focused_pane = m.window;
        raise_event(control, Event::GotFocus);
        return 0;
    case kill_focus:
        raise_event(control, Event::LostFocus);
        return 0;
    case set_cursor:
        if (w)
            choose_cursor(*w); // the window chooses for its panes
        return 1;
    default:
        return platform::default_window_proc(m);
    }
}

// Step 10 of creation: each control's pane, with its stored state.
void create_panes(WindowState& w) {
    for (Object* control : w.controls.in_order()) {
        ControlState* c = control_state(control);
        if (!c)
            continue;
        const ControlOps* ops = control_ops(control);
        platform::Rect r = to_rect(c->bounds);
        if (ops && ops->create_pane) {
            c->pane = ops->create_pane(control, w.native, r);
        } else if (c->is_rect) {
            platform::WindowSpec spec;
            spec.parent = w.native;
            spec.rect = r;
            spec.styles = platform::style::visible;
            spec.proc = pane_proc;
            std::string error;
            c->pane = platform::create_window(spec, error);
        }
        if (!c->pane)
            continue;
        set_pane_owner(c->pane, control);
        if (!c->visible)
            platform::show_window(c->pane, false);
        if (!c->enabled)
            platform::enable_window(c->pane, false);
    }
}

} // namespace rt::ui
