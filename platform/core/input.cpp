// Native input from the backend becomes messages: mouse messages go to the
// capture window or the window under the cursor, keys to the focus window.
// Also activation, focus, capture and the asynchronous key state.
#include "platform/core/window_store.h"

#include <cstdlib>

namespace platform::core {

namespace {

// A second press is a double click only when it comes within this many milliseconds of the first
// and within this many pixels of it on each axis.
constexpr uint32_t double_click_ms = 500;
constexpr int32_t double_click_distance = 4;

Point frame_to_screen(Window* top, Point f) {
    // `rect` is the client area in screen coordinates and `band` is the frame height above it, so
    // frame y 0 maps to rect.top - band.
    return {add_saturated(top->rect.left, f.x), add_saturated(top->rect.top - top->band, f.y)};
}

// The window a mouse message at a frame point of `top` goes to (disabled
// windows pass it to their nearest enabled parent), or nullptr.
Window* mouse_target(Window* top, Point frame_pos) {
    State& s = state();
    // A capture window receives every mouse message, whatever lies under the cursor.
    if (Window* cap = find_window(s.capture))
        return cap;
    WindowId hit = window_at(frame_to_screen(top, frame_pos));
    Window* w = find_window(hit);
    // A hit in another top-level window, or on nothing, falls back to `top`.
    if (!w || top_level(w) != top)
        w = top;
    // This climbs to the nearest enabled ancestor. If none is found the result is nullptr and the
    // message is dropped.
    while (w && !w->enabled)
        w = find_window(w->parent);
    return w;
}

void post_mouse(Window* target, uint32_t kind, Point screen, int32_t lparam = 0) {
    Point c = screen_to_client(target->handle, screen);
    push_message({target->handle, kind, modifier_state(), lparam, now(), c.x, c.y});
}

void update_cursor_shape(Window* target, Point screen) {
    // Under capture the shape is left alone. Otherwise the target answers set_cursor
    // synchronously, with the point in its client coordinates.
    if (state().capture)
        return;
    Point c = screen_to_client(target->handle, screen);
    send_message(target->handle, msg::set_cursor, 0, 0, c.x, c.y);
}

uint32_t button_kind(int button, bool down, bool twice) {
    static const uint32_t kinds[3][3] = {{msg::left_down, msg::left_up, msg::left_double},
                                         {msg::right_down, msg::right_up, msg::right_double},
                                         {msg::middle_down, msg::middle_up, msg::middle_double}};
    // The column is 0 for a press, 1 for a release and 2 for a press that completes a double
    // click.
    return kinds[button][down ? (twice ? 2 : 0) : 1];
}

// A press on a top-level window that is disabled because it owns a modal
// window: the click is dropped and the modal window comes forward.
bool blocked_by_modal(Window* top) {
    if (top->enabled)
        return false;
    // This activates the first shown, enabled window owned by `top`. The beep and the dropped
    // click happen even when no such window exists.
    for (WindowId id : state().top_levels) {
        Window* o = find_window(id);
        if (o && o->owner == top->handle && o->shown && o->enabled) {
            set_active_window(id);
            break;
        }
    }
    beep();
    return true;
}

bool is_double(Window* target, int button, Point screen) {
    State& s = state();
    uint32_t t = now();
    // Example: presses at (100, 100) at 1000 ms and at (103, 98) at 1400 ms, on the same window
    // and button, make a double click. The unsigned time difference also stays correct when the
    // tick counter wraps.
    bool twice = s.last_click_window == target->handle && s.last_click_button == button &&
                 t - s.last_click_time <= double_click_ms &&
                 std::abs(int64_t(screen.x) - s.last_click_pos.x) <= double_click_distance &&
                 std::abs(int64_t(screen.y) - s.last_click_pos.y) <= double_click_distance;
    // Clearing the window after a double click makes a third quick press start a new pair instead
    // of giving another double.
    s.last_click_window = twice ? 0 : target->handle;
    s.last_click_button = button;
    s.last_click_time = t;
    s.last_click_pos = screen;
    return twice;
}

} // namespace

void forget_window_in_input(WindowId window) {
    State& s = state();
    if (s.capture == window)
        s.capture = 0;
    if (s.focus == window)
        s.focus = 0;
    if (s.active == window)
        s.active = 0;
    if (s.mouse_window == window)
        s.mouse_window = 0;
    if (s.last_click_window == window)
        s.last_click_window = 0;
}

} // namespace platform::core

namespace platform::backend {

using core::find_window;
using core::state;
using core::Window;

void input_mouse_move(WindowId window, Point frame_pos) {
    Window* top = find_window(window);
    // Only top-level windows receive native input; child or unknown handles are ignored.
    if (!top || top->parent)
        return;
    Point screen = core::frame_to_screen(top, frame_pos);
    state().cursor = screen;
    Window* target = core::mouse_target(top, frame_pos);
    // A disabled top-level window gets no moves unless some window holds the capture.
    if (!target || (!top->enabled && !state().capture))
        return;
    if (state().mouse_window && state().mouse_window != target->handle)
        post_message(state().mouse_window, msg::mouse_leave);
    state().mouse_window = target->handle;
    core::update_cursor_shape(target, screen);
    core::post_mouse(target, msg::mouse_move, screen);
}

void input_mouse_button(WindowId window, Point frame_pos, int button, bool down) {
    Window* top = find_window(window);
    if (!top || top->parent || button < 0 || button > 2)
        return;
    static const uint32_t keys[3] = {key::mouse_left, key::mouse_right, key::mouse_middle};
    // The button state is recorded before any filtering, so modifier_state and async_key_down see
    // it even when the press is dropped.
    state().keys[keys[button]] = down ? 1 : 0;
    Point screen = core::frame_to_screen(top, frame_pos);
    state().cursor = screen;
    if (!down) {
        // Releases skip the modal check and activation, so a window that got the press also gets
        // the release.
        if (Window* target = core::mouse_target(top, frame_pos))
            core::post_mouse(target, core::button_kind(button, false, false), screen);
        return;
    }
    if (!state().capture) {
        if (core::blocked_by_modal(top))
            return;
        // Popup and no-activate windows are clicked without being activated. Other windows are
        // asked first, and a refusing answer drops the click entirely.
        bool activates = !(top->styles & (style::popup | style::no_activate));
        if (activates && state().active != window) {
            if (send_message(window, msg::mouse_activate, uint32_t(button)) ==
                mouse_activate_refuse)
                return;
            set_active_window(window);
        }
    }
    Window* target = core::mouse_target(top, frame_pos);
    if (!target)
        return;
    // Focus moves before the press is posted, so the target handles the press already focused.
    if ((target->styles & style::focusable) && state().focus != target->handle) {
        // A focus handler may destroy the window it was about to click.
        WindowId handle = target->handle;
        set_focus(handle);
        // The window is looked up again because focus handlers ran in between.
        target = find_window(handle);
        if (!target)
            return;
    }
    bool twice = core::is_double(target, button, screen);
    core::post_mouse(target, core::button_kind(button, true, twice), screen);
}

void input_mouse_wheel(WindowId window, Point frame_pos, int32_t delta) {
    Window* top = find_window(window);
    if (!top || top->parent || !top->enabled)
        return;
    Point screen = core::frame_to_screen(top, frame_pos);
    if (Window* target = core::mouse_target(top, frame_pos))
        core::post_mouse(target, msg::wheel, screen, delta);
}

void input_key(uint32_t virtual_key, bool down, bool repeat) {
    // Key codes index a 256-entry table; 0 and larger codes are ignored.
    if (virtual_key == 0 || virtual_key > 255)
        return;
    auto& keys = state().keys;
    keys[virtual_key] = down ? 1 : 0;
    auto generic = [&](uint32_t g, uint32_t l, uint32_t r) {
        // A generic modifier stays down while either side's key is down, so releasing one of two
        // held shift keys leaves shift set.
        keys[g] = keys[l] || keys[r] ? 1 : 0;
    };
    generic(key::shift, key::left_shift, key::right_shift);
    generic(key::control, key::left_control, key::right_control);
    generic(key::alt, key::left_alt, key::right_alt);
    // Keys go to the focus window, or to the active window when nothing has focus. With neither,
    // only the table changes.
    WindowId to = state().focus ? state().focus : state().active;
    if (!to)
        return;
    // The modifiers travel with the key: they may be released before the
    // message is handled.
    post_message(to, down ? msg::key_down : msg::key_up, virtual_key, repeat ? 2 : 1,
                 int32_t(modifier_state()));
}

void input_text(uint32_t code_point) {
    WindowId to = state().focus ? state().focus : state().active;
    if (to && code_point)
        post_message(to, msg::char_input, code_point);
}

void input_close_request(WindowId window) {
    Window* w = find_window(window);
    if (w && !w->parent)
        post_message(window, msg::close_request);
}

void input_focus(WindowId window, bool gained) {
    core::State& s = state();
    Window* w = find_window(window);
    if (!w || w->parent)
        return;
    // The first gain after the application went inactive tells every top-level window the
    // application is active, before this window is activated.
    if (gained && !s.app_active) {
        s.app_active = true;
        for (WindowId id : s.top_levels)
            post_message(id, msg::app_activate, 1);
    }
    if (gained) {
        set_active_window(window);
        return;
    }
    // A loss matters only for the active window. It receives activate 0 synchronously, and then
    // every top-level window is told the application is inactive.
    if (s.active == window) {
        s.active = 0;
        send_message(window, msg::activate, 0, 0);
        if (s.app_active) {
            s.app_active = false;
            for (WindowId id : s.top_levels)
                post_message(id, msg::app_activate, 0);
        }
    }
}

void input_moved(WindowId window, Point frame_origin_screen) {
    Window* w = find_window(window);
    if (!w || w->parent)
        return;
    // The backend reports the frame origin, so the client rectangle is that point moved down by
    // `band`, with its size kept.
    Rect r = make_rect(frame_origin_screen.x, frame_origin_screen.y + w->band, w->rect.width(),
                       w->rect.height());
    if (r == w->rect)
        return;
    w->rect = r;
    // Bumping geometry_version makes window contexts recompute their clipping before they next
    // draw.
    ++state().geometry_version;
    send_message(window, msg::move, 0, 0, r.left, r.top);
}

void input_resized(WindowId window, int32_t frame_width, int32_t frame_height) {
    Window* w = find_window(window);
    // The frame must be taller than `band` for the client area to have a positive height.
    if (!w || w->parent || frame_width <= 0 || frame_height <= w->band)
        return;
    Rect r = make_rect(w->rect.left, w->rect.top, frame_width, frame_height - w->band);
    if (r == w->rect)
        return;
    w->rect = r;
    ++state().geometry_version;
    core::create_surface(w);
    invalidate(window, nullptr);
    send_message(window, msg::size, 0, 0, r.width(), r.height());
}

void input_expose(WindowId window) {
    Window* w = find_window(window);
    BitmapInfo info;
    // The surface still holds its pixels, so an expose only marks all of it dirty for the next
    // present, with no repaint.
    if (w && !w->parent && bitmap_info(w->surface, info))
        w->dirty = {0, 0, info.width, info.height};
}

void input_display_changed() {
    for (WindowId id : state().top_levels)
        post_message(id, msg::display_change);
}

void input_quit() {
    for (WindowId id : state().top_levels) {
        Window* w = find_window(id);
        if (w && !(w->styles & style::popup))
            post_message(id, msg::close_request);
    }
}

bool window_surface(WindowId window, BitmapInfo& out) {
    Window* w = find_window(window);
    return w && !w->parent && bitmap_info(w->surface, out);
}

void update_all_windows() {
    // At most 16 paints are dispatched per call, so a procedure that keeps invalidating cannot
    // hold the loop.
    for (int round = 0; round < 16; ++round) {
        Window* w = core::next_to_paint();
        if (!w)
            return;
        dispatch_message({w->handle, msg::paint, 0, 0, core::now(), 0, 0});
    }
}

uint32_t core_ticks() {
    return core::now();
}

} // namespace platform::backend

namespace platform {

using core::find_window;
using core::state;
using core::Window;

bool set_active_window(WindowId window) {
    Window* w = core::top_level(find_window(window));
    if (!w || !w->shown || w->destroying || !w->enabled)
        return false;
    core::State& s = state();
    bring_to_front(w->handle);
    if (s.active == w->handle)
        return true;
    WindowId old = s.active;
    s.active = w->handle;
    // The old window is told first, with the new handle. If its handler moves activation again,
    // this call sends the new window nothing.
    if (find_window(old))
        send_message(old, msg::activate, 0, int32_t(w->handle));
    if (s.active != w->handle)
        return true; // the old window's handler moved the activation on
    send_message(w->handle, msg::activate, 1, int32_t(old));
    // Focus moves to the newly active window only if it is still active and the current focus lies
    // outside it.
    if (s.active == w->handle && top_level_of(s.focus) != w->handle)
        set_focus(w->handle);
    return true;
}

WindowId active_window() {
    return state().active;
}

bool set_focus(WindowId window) {
    core::State& s = state();
    if (window && (!find_window(window) || find_window(window)->destroying))
        return false;
    if (s.focus == window)
        return true;
    WindowId old = s.focus;
    s.focus = window;
    // kill_focus is sent before set_focus. If a kill_focus handler moves focus elsewhere, `window`
    // never gets set_focus.
    if (old && find_window(old))
        send_message(old, msg::kill_focus, 0, int32_t(window));
    if (window && s.focus == window)
        send_message(window, msg::set_focus, 0, int32_t(old));
    return true;
}

WindowId focus_window() {
    return state().focus;
}

bool set_capture(WindowId window) {
    if (!find_window(window))
        return false;
    WindowId old = state().capture;
    state().capture = window;
    // The previous holder gets capture_lost only when the capture changes hands.
    if (old && old != window)
        send_message(old, msg::capture_lost);
    return true;
}

bool release_capture() {
    WindowId old = state().capture;
    state().capture = 0;
    if (old)
        send_message(old, msg::capture_lost);
    return true;
}

WindowId capture_window() {
    return state().capture;
}

bool async_key_down(uint32_t virtual_key) {
    const core::State& s = state();
    // When the backend can report buttons itself, mouse keys come from its bit mask (1 left, 2
    // right, 4 middle) rather than from the table.
    if (s.backend && s.backend->mouse_buttons_now) {
        // The device's own answer for the buttons, like the keyboard's
        // asynchronous state on the desktop: it does not wait for the loop.
        switch (virtual_key) {
        case key::mouse_left:
            return (s.backend->mouse_buttons_now() & 1) != 0;
        case key::mouse_right:
            return (s.backend->mouse_buttons_now() & 2) != 0;
        case key::mouse_middle:
            return (s.backend->mouse_buttons_now() & 4) != 0;
        default:
            break;
        }
    }
    return virtual_key < 256 && s.keys[virtual_key] != 0;
}

uint32_t modifier_state() {
    auto& k = state().keys;
    uint32_t m = 0;
    if (k[key::mouse_left])
        m |= mod::left_button;
    if (k[key::mouse_right])
        m |= mod::right_button;
    if (k[key::mouse_middle])
        m |= mod::middle_button;
    if (k[key::shift])
        m |= mod::shift;
    if (k[key::control])
        m |= mod::control;
    if (k[key::alt])
        m |= mod::alt;
    // Super has no generic entry, so either side's key sets it directly.
    if (k[key::left_super] || k[key::right_super])
        m |= mod::super;
    return m;
}

Point cursor_pos() {
    return state().cursor;
}

bool set_cursor_pos(Point screen) {
    // The stored position changes even when the backend cannot move the pointer.
    state().cursor = screen;
    if (state().backend && state().backend->warp_cursor)
        state().backend->warp_cursor(screen);
    return true;
}

} // namespace platform
