/*
 * Shows wrapped read-only text, scrolled by whole lines through m_first, with an optional child
 * ScrollBar. Text, border or bar changes go through resized and relayout. These rewrap with
 * layout_text, clamp m_first and push range, page and position to the bar. The bar's requests come
 * back through other into on_scroll, and every scroll path ends in scroll_to, which also moves the
 * bar.
 */
#include "platform/controls/text_box.h"

#include "platform/controls/scroll_bar.h"
#include "platform/controls/theme.h"

#include <algorithm>

namespace platform::controls {

namespace {
constexpr int32_t padding = 2; // between the border and the text
} // namespace

// A new text starts at the top.
void TextBox::set_text(std::string_view text) {
    m_text = text;
    m_first = 0;
    relayout();
    update();
}

void TextBox::set_colors(Color text, Color back) {
    m_text_color = text;
    m_back = back;
    update();
}

void TextBox::set_border(bool border) {
    m_border = border;
    resized();
    update();
}

void TextBox::set_scroll_bar_shown(bool shown) {
    m_bar_shown = shown;
    resized();
    update();
}

void TextBox::attach_scroll_bar() {
    std::string error;
    ControlSpec spec;
    spec.parent = window();
    // The height is a placeholder; resized sets the real rectangle along the right edge.
    spec.rect = {0, 0, bar_width, 1};
    spec.visible = m_bar_shown;
    m_bar = create_control(std::make_unique<ScrollBar>(true), spec, 0, error);
    resized();
}

int32_t TextBox::line_height() const {
    FontMetrics fm;
    font_metrics(font(), fm);
    // At least 1, so visible_lines never divides by zero.
    return std::max(fm.line_height, 1);
}

Rect TextBox::text_area() const {
    Rect r = client();
    if (m_border)
        r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    // The bar's width is set aside whenever it is marked shown.
    if (m_bar_shown)
        r.right -= bar_width;
    return {r.left + padding, r.top + padding, r.right - padding, r.bottom - padding};
}

int32_t TextBox::visible_lines() const {
    return std::max(1, text_area().height() / line_height());
}

void TextBox::relayout() {
    DcId dc = theme::measure_dc();
    select_font(dc, font());
    // The wrap width is at least 1, even when the box is too small to show text.
    m_lines = layout_text(m_text, std::max(text_area().width(), 1), [dc](std::string_view s) {
        TextExtent e;
        text_extent(dc, s, e);
        return e.width;
    });
    // Wrapping can change the line count, so m_first is clamped again before the bar is updated.
    scroll_to(m_first);
    sync_bar();
}

void TextBox::resized() {
    if (m_bar) {
        Rect c = client();
        // The 2-pixel inset keeps the bar inside the sunken border.
        const int32_t inset = m_border ? 2 : 0;
        set_window_rect(
            m_bar, {c.right - inset - bar_width, c.top + inset, c.right - inset, c.bottom - inset});
        show_window(m_bar, m_bar_shown);
    }
    relayout();
}

void TextBox::sync_bar() {
    auto* bar = find<ScrollBar>(m_bar);
    if (!bar)
        return;
    // With page = visible lines, the bar's max_position is line_count − visible_lines, the same as
    // scroll_to's limit. For example, 20 lines with 5 visible gives 15. When everything fits, the
    // range is inactive and the bar disabled.
    bar->set_range(0, std::max(line_count() - 1, 0));
    bar->set_page(visible_lines());
    bar->set_position(m_first);
}

void TextBox::scroll_to(int32_t first_line) {
    const int32_t last_first = std::max(0, line_count() - visible_lines());
    first_line = std::clamp(first_line, 0, last_first);
    if (first_line != m_first) {
        m_first = first_line;
        update();
    }
    // The bar is set even when m_first is unchanged, because it only moves when told to.
    if (auto* bar = find<ScrollBar>(m_bar))
        bar->set_position(m_first);
}

void TextBox::on_scroll(uint32_t code, int32_t position) {
    // A page keeps one line of the old view, but moves at least one line.
    const int32_t page = std::max(1, visible_lines() - 1);
    switch (code) {
    case scroll::line_up:
        scroll_to(m_first - 1);
        break;
    case scroll::line_down:
        scroll_to(m_first + 1);
        break;
    case scroll::page_up:
        scroll_to(m_first - page);
        break;
    case scroll::page_down:
        scroll_to(m_first + page);
        break;
    case scroll::thumb_track:
    case scroll::thumb_position:
        scroll_to(position);
        break;
    case scroll::top:
        scroll_to(0);
        break;
    case scroll::bottom:
        // Any value past the end is clamped to the last possible first line.
        scroll_to(line_count());
        break;
    default:
        break;
    }
}

int32_t TextBox::other(const Message& m) {
    // The bar's request carries its code in wparam, the position in lparam and the bar's window id
    // in x.
    if (m.kind == msg::scroll && WindowId(m.x) == m_bar) {
        on_scroll(m.wparam, m.lparam);
        return 0;
    }
    if (m.kind == msg::command && WindowId(m.x) == m_bar)
        return 0; // the bar's focus notices are of no interest
    return default_window_proc(m);
}

void TextBox::mouse_wheel(int32_t delta) {
    // One 120-unit notch scrolls wheel_lines lines, and positive deltas scroll up. For example,
    // 240 moves 6 lines up. Deltas under 120 do nothing.
    scroll_to(m_first - delta / 120 * wheel_lines);
}

bool TextBox::key_down(uint32_t vk, uint32_t mods) {
    const int32_t page = std::max(1, visible_lines() - 1);
    const bool ctrl = mods & mod::control;
    switch (vk) {
    case key::up:
        scroll_to(m_first - 1);
        return true;
    case key::down:
        scroll_to(m_first + 1);
        return true;
    case key::page_up:
        scroll_to(m_first - page);
        return true;
    case key::page_down:
        scroll_to(m_first + page);
        return true;
    case key::home:
        // Home and End scroll only with Ctrl; otherwise the key is left for others.
        if (ctrl) {
            scroll_to(0);
            return true;
        }
        return false;
    case key::end:
        if (ctrl) {
            scroll_to(line_count());
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TextBox::paint(DcId dc, const Rect& client) {
    Rect inside = m_border ? theme::sunken_edge(dc, client) : client;
    fill_rect(dc, inside, m_back);
    const Rect area = text_area();
    prepare_text(dc, is_enabled() ? m_text_color : theme::grey_text);
    set_text_align(dc, TextAlign::left | TextAlign::top);
    Region clip(area);
    set_clip_region(dc, clip);
    const int32_t h = line_height();
    int32_t y = area.top;
    // Drawing stops past the bottom; the clip keeps a partly visible last line inside the text
    // area.
    for (size_t i = size_t(m_first); i < m_lines.size() && y < area.bottom; ++i, y += h) {
        const TextLine& line = m_lines[i];
        draw_text(dc, {area.left, y}, std::string_view(m_text).substr(line.start, line.length));
    }
    clear_clip(dc);
}

} // namespace platform::controls
