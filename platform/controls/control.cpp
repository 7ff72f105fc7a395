/*
 * Keeps each control object alive in a registry keyed by its window and turns that window's
 * messages into calls on the object's virtual handlers. create_control builds the window with a
 * procedure that calls handle on a raw pointer to the object, then moves the object into the
 * registry under the new window id. The destroy message erases that entry once handled, which
 * deletes the object. find_control reads the registry and also checks that the window still
 * exists.
 */
#include "platform/controls/control.h"

#include "platform/controls/theme.h"

#include <unordered_map>

namespace platform::controls {

namespace {

// A function-local static, so the map is built on first use by whichever code reaches it first.
std::unordered_map<WindowId, std::unique_ptr<Control>>& registry() {
    static std::unordered_map<WindowId, std::unique_ptr<Control>> controls;
    return controls;
}

} // namespace

// A non-zero m_font was made by set_font and belongs to this control; 0 stands for the theme's
// default font, which is not released here.
Control::~Control() {
    if (m_font)
        release_font(m_font);
}

void Control::set_text(std::string_view text) {
    m_text = text;
    update();
}

// The new font is created before the old one is released, so a failed create leaves the control
// drawing with its current font.
void Control::set_font(const FontSpec& spec) {
    std::string error;
    FontId f = create_font(spec, error);
    if (!f)
        return; // keep the current font
    if (m_font)
        release_font(m_font);
    m_font = f;
    resized(); // layouts that depend on the font are redone
    update();
}

FontId Control::font() const {
    return m_font ? m_font : theme::default_font_handle();
}

// wparam carries the control's id, lparam the code and x the control's window; a control with no
// parent sends nothing.
void Control::notify(int32_t code) {
    if (WindowId parent = parent_window(m_window))
        send_message(parent, msg::command, m_id, code, int32_t(m_window));
}

Color Control::parent_background() const {
    WindowId parent = parent_window(m_window);
    if (!parent)
        return theme::face;
    // The parent's reply counts only when it has the control_color_set bit; the low 24 bits are
    // the colour. For example, 0x01FF0000 gives 0xFF0000, and 0 gives theme::face.
    uint32_t answer =
        uint32_t(send_message(parent, msg::control_color, uint32_t(m_kind), 0, int32_t(m_window)));
    return (answer & control_color_set) ? (answer & 0xFFFFFF) : theme::face;
}

void Control::prepare_text(DcId dc, Color color) const {
    select_font(dc, font());
    set_text_color(dc, color);
    set_background_mode(dc, BackgroundMode::transparent);
}

// One switch over the message kinds; each case calls a named handler.
int32_t Control::handle(const Message& m) {
    switch (m.kind) {
    case msg::create:
        // Records the window during creation; create_control sets it again once create_window
        // returns.
        m_window = m.window;
        return 0;
    case msg::paint: {
        PaintInfo info;
        if (begin_paint(m_window, info)) {
            paint(info.dc, client());
            end_paint(m_window, info);
        }
        return 0;
    }
    case msg::erase_background:
        return 1; // every control paints its whole area itself
    case msg::left_down:
    case msg::left_double:
        // Focus is set before mouse_down, so the handler already sees has_focus() as true.
        if (style::focusable & window_styles(m_window))
            set_focus(m_window);
        mouse_down({m.x, m.y}, m.wparam);
        return 0;
    case msg::left_up:
        mouse_up({m.x, m.y}, m.wparam);
        return 0;
    case msg::mouse_move:
        mouse_move({m.x, m.y}, m.wparam);
        return 0;
    case msg::wheel:
        mouse_wheel(m.lparam);
        return 0;
    case msg::key_down:
        return key_down(m.wparam, modifier_state()) ? 1 : 0;
    case msg::key_up:
        return key_up(m.wparam) ? 1 : 0;
    case msg::char_input:
        char_input(m.wparam);
        return 0;
    case msg::timer:
        timer(m.wparam);
        return 0;
    case msg::set_focus:
    case msg::kill_focus:
        focus_changed(m.kind == msg::set_focus);
        update();
        // The parent may destroy this control while handling the notification, so nothing here
        // touches a member after it.
        notify(m.kind == msg::set_focus ? notify::set_focus : notify::kill_focus); // last
        return 0;
    case msg::capture_lost:
        capture_lost();
        return 0;
    case msg::size:
        resized();
        update();
        return 0;
    case msg::enable:
        enabled_changed();
        update();
        return 0;
    default:
        // Any other message kind goes to the subclass, which falls back to the default window
        // procedure.
        return other(m);
    }
}

WindowId create_control(std::unique_ptr<Control> control, const ControlSpec& spec,
                        uint32_t extra_styles, std::string& error) {
    if (!is_window(spec.parent)) {
        error = "a control needs a live parent window";
        return 0;
    }
    WindowSpec w;
    w.parent = spec.parent;
    w.rect = spec.rect;
    w.title = spec.text;
    w.id = spec.id;
    w.styles =
        extra_styles | (spec.visible ? style::visible : 0) | (spec.enabled ? 0 : style::disabled);
    w.background = theme::face;
    // The raw pointer is taken before the unique_ptr is moved into the registry; the object lives
    // until the destroy message erases its entry.
    Control* raw = control.get();
    raw->m_id = spec.id;
    raw->m_text = spec.text;
    w.proc = [raw](const Message& m) -> int32_t {
        const int32_t result = raw->handle(m);
        if (m.kind == msg::destroy)
            registry().erase(m.window); // last use of `raw`
        return result;
    };
    WindowId id = create_window(w, error);
    // On failure, create_window has filled error and the control object is deleted as its
    // unique_ptr goes out of scope.
    if (!id)
        return 0;
    raw->m_window = id;
    registry()[id] = std::move(control);
    // Runs after registration, so anything resized does through find_control already sees this
    // control.
    raw->resized();
    return id;
}

Control* find_control(WindowId window) {
    auto it = registry().find(window);
    // A registry entry whose window no longer exists is treated as absent.
    return it == registry().end() || !is_window(window) ? nullptr : it->second.get();
}

} // namespace platform::controls
