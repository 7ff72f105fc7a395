/*
 * Shows a modal message box and returns the user's answer. run_message_dialog measures the wrapped
 * text, sizes and centres the window, and adds an OK button, plus Cancel in the error style. It
 * then runs its own message loop until proc or the loop marks the shared Dialog done. `current`
 * points at the innermost open box and is restored on exit, so boxes can nest.
 */
#include "platform/controls/message_dialog.h"

#include "platform/controls/controls.h"
#include "platform/controls/text_layout.h"
#include "platform/controls/theme.h"

#include <algorithm>
#include <vector>

namespace platform::controls {

namespace {

constexpr int32_t margin = 14;
constexpr int32_t icon_size = 32;
constexpr int32_t max_text_width = 380;
constexpr int32_t button_w = 75, button_h = 23, button_gap = 6;
constexpr uint32_t ok_id = 1, cancel_id = 2;

// State shared between the loop in run_message_dialog and the window procedure; it lives on
// run_message_dialog's stack.
struct Dialog {
    WindowId window = 0;
    std::string text;
    bool error = false;
    Rect text_box;
    bool done = false;
    MessageBoxResult result = MessageBoxResult::ok;
};

Dialog* current = nullptr;

// The answer used when the box is closed without a button: Cancel for the error style, OK
// otherwise.
MessageBoxResult default_answer(const Dialog& d) {
    return d.error ? MessageBoxResult::cancel : MessageBoxResult::ok;
}

void finish(Dialog& d, MessageBoxResult r) {
    d.result = r;
    d.done = true;
}

// The classic icons: a blue disc with an "i", a red disc with a cross.
void paint_icon(DcId dc, Point at, bool error) {
    const Rect r = make_rect(at.x, at.y, icon_size, icon_size);
    set_pen(dc, theme::shadow, 1);
    set_brush(dc, error ? rgb(200, 0, 0) : rgb(0, 0, 200));
    draw_ellipse(dc, r, true);
    const Color white = theme::highlight;
    if (error) {
        for (int32_t i = 0; i < 14; ++i) {
            fill_rect(dc, make_rect(at.x + 9 + i, at.y + 9 + i, 2, 1), white);
            fill_rect(dc, make_rect(at.x + 22 - i, at.y + 9 + i, 2, 1), white);
        }
    } else {
        fill_rect(dc, make_rect(at.x + 14, at.y + 7, 4, 4), white);
        fill_rect(dc, make_rect(at.x + 14, at.y + 13, 4, 12), white);
        fill_rect(dc, make_rect(at.x + 12, at.y + 13, 2, 2), white);
        fill_rect(dc, make_rect(at.x + 12, at.y + 23, 8, 2), white);
    }
}

int32_t proc(Dialog& d, const Message& m) {
    switch (m.kind) {
    case msg::paint: {
        PaintInfo info;
        if (begin_paint(m.window, info)) {
            paint_icon(info.dc, {margin, margin}, d.error);
            select_font(info.dc, theme::default_font_handle());
            set_text_color(info.dc, theme::text);
            set_background_mode(info.dc, BackgroundMode::transparent);
            draw_text_box(info.dc, d.text_box, d.text, text_wrap);
            end_paint(m.window, info);
        }
        return 0;
    }
    case msg::command:
        // Cancel's id gives cancel; any other clicked control gives ok.
        if (m.lparam == notify::clicked)
            finish(d, m.wparam == cancel_id ? MessageBoxResult::cancel : MessageBoxResult::ok);
        return 0;
    case msg::close_request:
        // The close box counts as no choice and gives the default answer.
        finish(d, default_answer(d));
        return 0;
    case msg::control_color:
        // Makes the buttons paint their surroundings in the dialog's face colour.
        return int32_t(control_color_set | theme::face);
    default:
        return default_window_proc(m);
    }
}

// Text size after wrapping at the widest the box allows.
Point measure(std::string_view text, int32_t& line_height) {
    DcId dc = theme::measure_dc();
    select_font(dc, theme::default_font_handle());
    auto width_of = [dc](std::string_view s) {
        TextExtent e;
        text_extent(dc, s, e);
        return e.width;
    };
    FontMetrics fm;
    dc_font_metrics(dc, fm);
    // Clamped to at least 1 so a font reporting 0 still gives a positive height.
    line_height = std::max(fm.line_height, 1);
    int32_t w = 0;
    const std::vector<TextLine> lines = layout_text(text, max_text_width, width_of);
    for (const TextLine& l : lines)
        w = std::max(w, width_of(text.substr(l.start, l.length)));
    return {w, int32_t(lines.size()) * line_height};
}

} // namespace

WindowId message_dialog_window() {
    return current ? current->window : 0;
}

MessageBoxResult run_message_dialog(WindowId owner, std::string_view text, std::string_view caption,
                                    MessageBoxStyle style) {
    Dialog d;
    d.error = style == MessageBoxStyle::error_ok_cancel;
    // The text is cut at its first NUL; with no NUL, find gives npos and substr keeps it all.
    d.text = std::string(text.substr(0, text.find('\0')));
    int32_t line_height = 0;
    const Point size = measure(d.text, line_height);
    const int32_t buttons = d.error ? 2 * button_w + button_gap : button_w;
    const int32_t text_left = margin + icon_size + 12;
    // Example: text 200 wide gives 58 + 200 + 14 = 272, wider than the 184 of two buttons plus
    // margins and than the 220 floor, so the box is 272 wide.
    const int32_t width = std::max({text_left + size.x + margin, buttons + 2 * margin, 220});
    const int32_t body = std::max(size.y, icon_size);
    const int32_t height = margin + body + margin + button_h + 12;
    // Centres the text against the icon when it is shorter. For example, with 16 pixels of text
    // the body is 32, and the text starts at 14 + 8 = 22.
    d.text_box = {text_left, margin + (body - size.y) / 2, text_left + size.x + 1, margin + body};

    // Centred over the owner, else on the screen.
    Rect around{0, 0, 800, 600};
    ScreenInfo screen;
    // Falls back to an 800 by 600 area when no screen information is available.
    if (screen_info(0, screen))
        around = screen.work_area;
    if (is_window(owner))
        around = window_rect(top_level_of(owner));
    WindowSpec spec;
    spec.owner = is_window(owner) ? top_level_of(owner) : 0;
    spec.rect = make_rect(around.left + (around.width() - width) / 2,
                          around.top + (around.height() - height) / 2, width, height);
    spec.title = std::string(caption.substr(0, caption.find('\0')));
    spec.styles = style::caption | style::modal_frame;
    spec.background = theme::face;
    spec.proc = [&d](const Message& m) { return proc(d, m); };
    std::string error;
    d.window = create_window(spec, error);
    if (!d.window)
        return default_answer(d);
    ControlSpec b;
    b.parent = d.window;
    const int32_t top = height - 12 - button_h;
    int32_t x = (width - buttons) / 2;
    b.rect = make_rect(x, top, button_w, button_h), b.text = "OK", b.id = ok_id;
    const WindowId ok = create_push_button(b, !d.error, error);
    WindowId cancel = 0;
    if (d.error) {
        x += button_w + button_gap;
        b.rect = make_rect(x, top, button_w, button_h), b.text = "Cancel", b.id = cancel_id;
        // In the error style, Cancel is the default button and receives the focus.
        cancel = create_push_button(b, true, error);
    }
    // Saves the enclosing box, if any, so message_dialog_window points at it again once this one
    // ends.
    Dialog* outer = current;
    current = &d;
    show_window(d.window, true);
    set_active_window(d.window);
    set_focus(d.error ? cancel : ok);

    // Messages of every window flow while the box waits; Return and Escape
    // are the box's own wherever its focus is.
    while (!d.done && is_window(d.window)) {
        Message m = wait_message();
        // A quit message ends the box with the default answer.
        if (m.kind == msg::quit) {
            finish(d, default_answer(d));
            break;
        }
        // Return and Escape pressed anywhere inside the box are handled here and never dispatched.
        // Return answers for the focused button, and gives the default answer when neither button
        // has focus.
        if (m.kind == msg::key_down && top_level_of(m.window) == d.window &&
            (m.wparam == key::enter || m.wparam == key::escape)) {
            if (m.wparam == key::escape)
                finish(d, default_answer(d));
            else
                finish(d, focus_window() == ok       ? MessageBoxResult::ok
                          : focus_window() == cancel ? MessageBoxResult::cancel
                                                     : default_answer(d));
            continue;
        }
        dispatch_message(m);
    }
    // The loop can also end because the window vanished without finish being called; the default
    // answer is used then.
    if (!d.done)
        d.result = default_answer(d); // the box was destroyed under it
    current = outer;
    // Checked first because the window may already have been destroyed while the loop ran.
    if (is_window(d.window))
        destroy_window(d.window);
    return d.result;
}

} // namespace platform::controls
