/*
 * Keeps the rows and selected index of a drop-down combo box and drives the ComboList popup it
 * owns. Selection changes from keys, wheel, typing or a pick in the list all pass through choose,
 * which clamps the row and sends selection_changed only on a real change; set_selection changes
 * silently. Opening the list sends dropped_down, closing it sends closed_up, and the list reports
 * its result back through list_closed.
 */
#include "platform/controls/combo_box.h"

#include "platform/controls/combo_list.h"
#include "platform/controls/theme.h"

#include <algorithm>
#include <cctype>

namespace platform::controls {

ComboBox::ComboBox() : Control(Kind::combo_box), m_list(std::make_unique<ComboList>(*this)) {
}

ComboBox::~ComboBox() = default;

int32_t ComboBox::add(std::string_view row) {
    m_rows.emplace_back(row);
    update();
    return count() - 1;
}

void ComboBox::clear() {
    // The list closes first so it never shows rows that are gone.
    show_list(false);
    m_rows.clear();
    m_selection = -1;
    update();
}

void ComboBox::set_selection(int32_t row) {
    // Any row outside 0 to count() - 1 means no selection: set_selection(5) on three rows gives
    // -1.
    const int32_t chosen = row >= 0 && row < count() ? row : -1;
    if (chosen != m_selection) {
        m_selection = chosen;
        update();
    }
}

void ComboBox::choose(int32_t row) {
    // Clamping keeps a step past either end on the first or last row.
    row = std::clamp(row, 0, count() - 1);
    if (count() == 0 || row == m_selection)
        return;
    set_selection(row);
    notify(notify::selection_changed);
}

void ComboBox::show_list(bool shown) {
    if (shown == list_shown())
        return;
    if (shown) {
        update();
        if (is_enabled() && m_list->open(std::max(m_selection, 0), false))
            notify(notify::dropped_down);
        return;
        update();
    } else {
        m_list->close();
        update();
        notify(notify::closed_up); // last
    }
}

bool ComboBox::list_shown() const {
    return m_list->is_open();
}

WindowId ComboBox::list_window() const {
    return m_list->window();
}

int32_t ComboBox::row_height() const {
    FontMetrics fm;
    font_metrics(font(), fm);
    return std::max(fm.line_height, 1) + 2;
}

void ComboBox::list_closed(int32_t picked) {
    // The id is kept because the parent's closed_up handler may destroy this box; is_alive then
    // keeps choose from touching it.
    const WindowId self = window();
    update();
    notify(notify::closed_up);
    if (picked >= 0 && is_alive(self))
        choose(picked);
}

void ComboBox::mouse_down(Point, uint32_t) {
    if (!is_enabled())
        return;
    if (list_shown()) {
        show_list(false);
        return;
    }
    update();
    if (m_list->open(std::max(m_selection, 0), true))
        notify(notify::dropped_down);
}

void ComboBox::mouse_wheel(int32_t delta) {
    if (!is_enabled() || list_shown() || delta == 0)
        return;
    // A positive delta moves the selection one row up, a negative one row down.
    choose(m_selection + (delta > 0 ? -1 : 1));
}

bool ComboBox::key_down(uint32_t vk, uint32_t mods) {
    if (!is_enabled())
        return false;
    const bool alt = mods & mod::alt;
    const bool toggle = vk == key::f1 + 3 || (alt && (vk == key::up || vk == key::down));
    if (list_shown()) {
        if (toggle) {
            // The hot row is read before closing and passed on as the pick, so the toggle key
            // accepts the highlighted row.
            const int32_t hot = m_list->hot();
            m_list->close();
            list_closed(hot);
            return true;
        }
        return m_list->key_down(vk);
    }
    if (toggle) {
        show_list(true);
        return true;
    }
    // Page keys move one row less than a full list: with 8 visible rows, 7.
    const int32_t page = max_visible_rows - 1;
    switch (vk) {
    case key::up:
    case key::left:
        choose(m_selection < 0 ? 0 : m_selection - 1);
        return true;
    case key::down:
    case key::right:
        choose(m_selection + 1);
        return true;
    case key::page_up:
        choose(m_selection - page);
        return true;
    case key::page_down:
        choose(m_selection + page);
        return true;
    case key::home:
        choose(0);
        return true;
    case key::end:
        choose(count() - 1);
        return true;
    default:
        return false;
    }
}

// Typing a character selects the next row that starts with it.
void ComboBox::char_input(uint32_t code_point) {
    if (!is_enabled() || list_shown() || code_point > 0x7F || code_point < 0x20 || count() == 0)
        return;
    const int c = std::tolower(int(code_point));
    for (int32_t step = 1; step <= count(); ++step) {
        // The search starts one past the selection (row 0 with none) and wraps, so repeating a
        // letter cycles through the rows that begin with it: with Apple selected among Apple,
        // Avocado, Banana, 'a' picks Avocado.
        const int32_t row = (std::max(m_selection, -1) + step) % count();
        const std::string& text = m_rows[size_t(row)];
        if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) == c) {
            choose(row);
            return;
        }
    }
}

void ComboBox::focus_changed(bool gained) {
    if (!gained && list_shown())
        show_list(false);
}

void ComboBox::enabled_changed() {
    if (!is_enabled() && list_shown())
        show_list(false);
}

Rect ComboBox::button_rect() const {
    Rect c = client();
    return {c.right - 2 - button_width, c.top + 2, c.right - 2, c.bottom - 2};
}

void ComboBox::paint(DcId dc, const Rect& client) {
    const bool enabled = is_enabled();
    Rect inside = theme::sunken_edge(dc, client);
    fill_rect(dc, inside, enabled ? theme::window_back : theme::face);
    const Rect button = button_rect();
    fill_rect(dc, button, theme::face);
    theme::raised_edge(dc, button);
    // The arrow size is a third of the button's smaller side less 4, at least 2: a 16 x 20 button
    // gives (16 - 4) / 3 = 4.
    const int32_t glyph = std::max(2, (std::min(button.width(), button.height()) - 4) / 3);
    Rect glyph_box{button.left + 2, button.top + 2, button.right - 2, button.bottom - 2};
    if (enabled) {
        theme::arrow(dc, glyph_box, theme::Direction::down, glyph, theme::text);
    } else {
        theme::arrow(dc, glyph_box.translated(1, 1), theme::Direction::down, glyph,
                     theme::highlight);
        theme::arrow(dc, glyph_box, theme::Direction::down, glyph, theme::shadow);
    }
    Rect field{inside.left + 1, inside.top + 1, button.left - 1, inside.bottom - 1};
    // The field shows focus only while the list is closed, since the open list then shows the
    // highlight.
    const bool focused = has_focus() && !list_shown() && enabled;
    if (focused)
        fill_rect(dc, field, theme::selection);
    if (m_selection >= 0) {
        prepare_text(dc, !enabled  ? theme::grey_text
                         : focused ? theme::selection_text
                                   : theme::text);
        draw_text_box(dc, {field.left + 2, field.top, field.right - 1, field.bottom},
                      m_rows[size_t(m_selection)], text_vcenter);
    }
    if (focused)
        theme::focus_rect(dc, field);
}

} // namespace platform::controls
