// The controls' public entries: creation and the per-kind operations, each
// checking that the window is a live control of the right kind.
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/group_box.h"
#include "platform/controls/push_button.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/text_box.h"

namespace platform::controls {

namespace {

// A width or height of 0 passes; a negative value or one above max_bitmap_side fails and sets
// error.
bool valid_rect(const Rect& r, std::string& error) {
    if (r.width() < 0 || r.height() < 0 || r.width() > max_bitmap_side ||
        r.height() > max_bitmap_side) {
        error = "a control needs a size between 0 and " + std::to_string(max_bitmap_side);
        return false;
    }
    return true;
}

// Runs `action` on the control of kind T behind `window`; false when the
// window is not a live control of that kind.
template <typename T, typename Action> bool with_control(WindowId window, Action&& action) {
    // The dynamic_cast in find<T> yields null for a live control of another kind, so the action
    // runs only on the requested kind.
    T* control = find<T>(window);
    if (control)
        action(*control);
    return control != nullptr;
}

} // namespace

// The default flag is set on the object before its window exists.
WindowId create_push_button(const ControlSpec& spec, bool is_default, std::string& error) {
    if (!valid_rect(spec.rect, error))
        return 0;
    auto button = std::make_unique<PushButton>();
    // create_control checks the parent and creates the window; a failure there discards the
    // button.
    button->set_default(is_default);
    return create_control(std::move(button), spec, style::focusable, error);
}

WindowId create_check_box(const ControlSpec& spec, std::string& error) {
    if (!valid_rect(spec.rect, error))
        return 0;
    return create_control(std::make_unique<CheckBox>(), spec, style::focusable, error);
}

// Created without the focusable style, so clicking it never moves the keyboard focus to it.
WindowId create_group_box(const ControlSpec& spec, std::string& error) {
    if (!valid_rect(spec.rect, error))
        return 0;
    WindowId w = create_control(std::make_unique<GroupBox>(), spec, 0, error);
    if (w)
        send_to_back(w); // the controls it frames stay visible above it
    return w;
}

WindowId create_combo_box(const ControlSpec& spec, std::string& error) {
    if (!valid_rect(spec.rect, error))
        return 0;
    return create_control(std::make_unique<ComboBox>(), spec, style::focusable, error);
}

WindowId create_scroll_bar(const ControlSpec& spec, bool vertical, std::string& error) {
    if (!valid_rect(spec.rect, error))
        return 0;
    // The orientation is fixed at construction; there is no call to change it later.
    return create_control(std::make_unique<ScrollBar>(vertical), spec, style::focusable, error);
}

WindowId create_text_box(const ControlSpec& spec, std::string& error) {
    if (!valid_rect(spec.rect, error))
        return 0;
    WindowId w = create_control(std::make_unique<TextBox>(), spec, style::focusable, error);
    // find returns null when creation failed and w is 0. create_control copies spec.text straight
    // into m_text, so the text box's own set_text runs only through this second call, after the
    // scroll bar is attached.
    if (auto* box = find<TextBox>(w)) {
        box->attach_scroll_bar();
        box->set_text(spec.text);
    }
    return w;
}

bool is_control(WindowId window) {
    return find_control(window) != nullptr;
}

bool control_kind(WindowId window, Kind& out) {
    // On failure, out keeps whatever value it had.
    Control* c = find_control(window);
    if (!c)
        return false;
    out = c->kind();
    return true;
}

bool set_control_text(WindowId control, std::string_view text) {
    Control* c = find_control(control);
    // Text with an embedded NUL is refused as a whole and leaves the caption unchanged.
    if (!c || text.find('\0') != std::string_view::npos)
        return false;
    c->set_text(text);
    return true;
}

std::string control_text(WindowId control) {
    Control* c = find_control(control);
    // A window that is not a control reads as empty text, the same as a control with no caption.
    return c ? c->text() : std::string();
}

bool set_control_font(WindowId control, const FontSpec& font) {
    Control* c = find_control(control);
    if (!c)
        return false;
    c->set_font(font);
    return true;
}

bool set_default_button(WindowId button, bool is_default) {
    // Returns false, changing nothing, when the window is not a push button, including when it is
    // a check box.
    return with_control<PushButton>(button, [&](PushButton& b) { b.set_default(is_default); });
}

bool is_default_button(WindowId button) {
    // False both for a non-default button and for a window that is not a push button.
    auto* b = find<PushButton>(button);
    return b && b->is_default();
}

bool set_check(WindowId check_box, bool checked) {
    return with_control<CheckBox>(check_box, [&](CheckBox& c) { c.set_checked(checked); });
}

bool is_checked(WindowId check_box) {
    auto* c = find<CheckBox>(check_box);
    return c && c->is_checked();
}

// Tries a push button first, then a check box; every other kind, or a dead window, returns false.
bool click(WindowId control) {
    if (auto* b = find<PushButton>(control)) {
        b->click();
        return true;
    }
    if (auto* c = find<CheckBox>(control)) {
        c->click();
        return true;
    }
    return false;
}

int32_t combo_add(WindowId combo, std::string_view row) {
    auto* c = find<ComboBox>(combo);
    // Returns -1 for a window that is not a combo box and for a row containing NUL; otherwise it
    // returns the index from add.
    if (!c || row.find('\0') != std::string_view::npos)
        return -1;
    return c->add(row);
}

bool combo_clear(WindowId combo) {
    return with_control<ComboBox>(combo, [&](ComboBox& c) { c.clear(); });
}

int32_t combo_count(WindowId combo) {
    auto* c = find<ComboBox>(combo);
    // A window that is not a combo box counts as 0 rows, the same as an empty combo box.
    return c ? c->count() : 0;
}

std::string combo_row(WindowId combo, int32_t row) {
    auto* c = find<ComboBox>(combo);
    // Indices are checked here, so row() is only called with 0 <= row < count(); anything else
    // returns an empty string.
    if (!c || row < 0 || row >= c->count())
        return {};
    return c->row(row);
}

bool combo_set_selection(WindowId combo, int32_t row) {
    // The row is passed on unchecked; set_selection itself deals with -1 and out-of-range values.
    return with_control<ComboBox>(combo, [&](ComboBox& c) { c.set_selection(row); });
}

int32_t combo_selection(WindowId combo) {
    auto* c = find<ComboBox>(combo);
    // Returns -1 for a window that is not a combo box, which looks the same as a combo box with no
    // selection.
    return c ? c->selection() : -1;
}

bool combo_show_list(WindowId combo, bool shown) {
    auto* c = find<ComboBox>(combo);
    if (!c)
        return false;
    c->show_list(shown);
    // Reports success only when the list ends up in the requested state, not merely when the call
    // was made.
    return c->list_shown() == shown;
}

bool combo_list_shown(WindowId combo) {
    auto* c = find<ComboBox>(combo);
    return c && c->list_shown();
}

WindowId combo_list_window(WindowId combo) {
    auto* c = find<ComboBox>(combo);
    // Returns 0 both when the list is closed and when the window is not a combo box.
    return c ? c->list_window() : 0;
}

bool set_scroll_range(WindowId bar, int32_t minimum, int32_t maximum) {
    return with_control<ScrollBar>(bar, [&](ScrollBar& b) { b.set_range(minimum, maximum); });
}

bool set_scroll_page(WindowId bar, int32_t page) {
    return with_control<ScrollBar>(bar, [&](ScrollBar& b) { b.set_page(page); });
}

bool set_scroll_pos(WindowId bar, int32_t position) {
    return with_control<ScrollBar>(bar, [&](ScrollBar& b) { b.set_position(position); });
}

bool scroll_state(WindowId bar, ScrollState& out) {
    // On failure, out is left untouched.
    auto* b = find<ScrollBar>(bar);
    if (b)
        out = b->scroll();
    return b != nullptr;
}

bool scroll_bar_active(WindowId bar) {
    auto* b = find<ScrollBar>(bar);
    // False for a window that is not a scroll bar.
    return b && b->active();
}

bool set_text_colors(WindowId box, Color text, Color back) {
    return with_control<TextBox>(box, [&](TextBox& t) { t.set_colors(text, back); });
}

bool set_text_border(WindowId box, bool border) {
    return with_control<TextBox>(box, [&](TextBox& t) { t.set_border(border); });
}

bool set_text_scroll_bar(WindowId box, bool shown) {
    return with_control<TextBox>(box, [&](TextBox& t) { t.set_scroll_bar_shown(shown); });
}

int32_t text_first_line(WindowId box) {
    // Returns 0 for a window that is not a text box, as well as for a box scrolled to its top.
    auto* t = find<TextBox>(box);
    return t ? t->first_line() : 0;
}

int32_t text_line_count(WindowId box) {
    auto* t = find<TextBox>(box);
    return t ? t->line_count() : 0;
}

bool text_scroll_to(WindowId box, int32_t first_line) {
    return with_control<TextBox>(box, [&](TextBox& t) { t.scroll_to(first_line); });
}

WindowId text_scroll_bar(WindowId box) {
    // Returns 0 both for a window that is not a text box and for a text box with no scroll bar.
    auto* t = find<TextBox>(box);
    return t ? t->scroll_bar() : 0;
}

} // namespace platform::controls
