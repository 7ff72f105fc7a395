/*
 * Implements a ComboBox's popup list as a top-level, non-activating window that holds the mouse
 * capture while open. m_top is the first row shown and m_hot the highlighted one; a scroll bar is
 * made only when the rows outnumber the visible count. Choices made in the list go through pick,
 * which closes the window and then reports the row, or -1, to the owner's list_closed.
 */
#include "platform/controls/combo_list.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/theme.h"

#include <algorithm>

namespace platform::controls {

ComboList::~ComboList() {
    close();
}

int32_t ComboList::visible_rows() const {
    // At least one row, so an empty combo still opens a one-row list, and at most
    // max_visible_rows.
    return std::clamp(m_owner.count(), 1, ComboBox::max_visible_rows);
}

bool ComboList::open(int32_t hot, bool pressed) {
    // An open list is reported as opened again without change.
    if (m_window)
        return true;
    const Rect box = client_rect(m_owner.window());
    // Two more pixels for the one-pixel frame on each side: 8 rows of 15 pixels give 122.
    const int32_t height = visible_rows() * m_owner.row_height() + 2;
    Point at = client_to_screen(m_owner.window(), {0, box.bottom});
    ScreenInfo screen;
    if (screen_info(0, screen) && at.y + height > screen.work_area.bottom)
        at = client_to_screen(m_owner.window(), {0, -height}); // no room below: open upwards
    WindowSpec spec;
    spec.owner = top_level_of(m_owner.window());
    spec.rect = make_rect(at.x, at.y, box.width(), height);
    spec.styles = style::popup | style::topmost | style::no_activate | style::no_erase;
    spec.background = theme::window_back;
    spec.proc = [this](const Message& m) { return handle(m); };
    std::string error;
    m_window = create_window(spec, error);
    if (!m_window)
        return false;
    m_hot = std::clamp(hot, 0, std::max(m_owner.count() - 1, 0));
    m_top = 0;
    m_pressed = pressed;
    m_bar_tracking = false;
    if (m_owner.count() > visible_rows()) {
        ControlSpec bar;
        bar.parent = m_window;
        // The bar stands inside the right frame line and spans the height between the top and
        // bottom frame lines.
        bar.rect = {box.width() - 1 - ScrollBar::bar_thickness, 1, box.width() - 1, height - 1};
        m_bar = create_control(std::make_unique<ScrollBar>(true), bar, 0, error);
        if (auto* b = find<ScrollBar>(m_bar)) {
            b->set_range(0, m_owner.count() - 1);
            b->set_page(visible_rows());
        }
    }
    // The hot row is put near the middle: with enough rows, hot 20 in 8 visible rows shows from
    // row 16.
    scroll_to(m_hot - visible_rows() / 2);
    show_window(m_window, true);
    set_capture(m_window);
    return true;
}

void ComboList::close() {
    if (!m_window)
        return;
    WindowId w = m_window;
    // m_window is cleared before the capture is released and the window destroyed, so a
    // capture_lost arriving meanwhile sees no window and does not pick again.
    m_window = 0;
    m_bar = 0;
    if (capture_window() == w)
        release_capture();
    destroy_window(w);
}

int32_t ComboList::row_at(Point p) const {
    const Rect c = client_rect(m_window);
    const int32_t right = m_bar ? c.right - 1 - ScrollBar::bar_thickness : c.right - 1;
    // Points on the frame or on the scroll bar belong to no row.
    if (p.x < 1 || p.x >= right || p.y < 1 || p.y >= c.bottom - 1)
        return -1;
    // Example: 15-pixel rows, m_top 3 and y 31 give row 3 + 30 / 15 = 5.
    const int32_t row = m_top + (p.y - 1) / m_owner.row_height();
    return row < m_owner.count() ? row : -1;
}

void ComboList::set_hot(int32_t row) {
    row = std::clamp(row, 0, std::max(m_owner.count() - 1, 0));
    if (row == m_hot)
        return;
    m_hot = row;
    // A highlight moved past either edge scrolls just far enough to show it.
    if (m_hot < m_top)
        scroll_to(m_hot);
    else if (m_hot >= m_top + visible_rows())
        scroll_to(m_hot - visible_rows() + 1);
    invalidate(m_window);
}

void ComboList::scroll_to(int32_t top) {
    // The top stays between 0 and count minus visible rows, so the last page is always full.
    m_top = std::clamp(top, 0, std::max(0, m_owner.count() - visible_rows()));
    if (auto* b = find<ScrollBar>(m_bar))
        b->set_position(m_top);
    invalidate(m_window);
}

void ComboList::pick(int32_t row) {
    close();
    m_owner.list_closed(row); // last: the owner's parent may destroy everything
}

bool ComboList::key_down(uint32_t vk) {
    const int32_t page = visible_rows() - 1;
    switch (vk) {
    case key::up:
        set_hot(m_hot - 1);
        return true;
    case key::down:
        set_hot(m_hot + 1);
        return true;
    case key::page_up:
        set_hot(m_hot - page);
        return true;
    case key::page_down:
        set_hot(m_hot + page);
        return true;
    case key::home:
        set_hot(0);
        return true;
    case key::end:
        set_hot(m_owner.count() - 1);
        return true;
    case key::enter:
        pick(m_hot);
        return true;
    case key::escape:
        pick(-1);
        return true;
    default:
        return false;
    }
}

void ComboList::on_mouse(const Message& m) {
    const Point p{m.x, m.y};
    const Rect c = client_rect(m_window);
    switch (m.kind) {
    case msg::mouse_move:
        if (int32_t row = row_at(p); row >= 0)
            set_hot(row);
        break;
    case msg::left_down:
    case msg::left_double:
        if (!c.contains(p)) {
            pick(-1);
        } else if (m_bar && window_rect(m_bar).contains(p)) {
            // The scroll bar takes this press; the list takes the mouse back
            // when the bar's request sequence ends.
            const Rect b = window_rect(m_bar);
            m_bar_tracking = true;
            // The bar needs the capture for its own drag, so the press is sent again in the bar's
            // coordinates.
            release_capture();
            send_message(m_bar, msg::left_down, m.wparam, 0, p.x - b.left, p.y - b.top);
        }
        break;
    case msg::left_up:
        // A release over a row picks it, so a press on the box dragged onto a row and released
        // chooses in one movement.
        if (int32_t row = row_at(p); row >= 0)
            pick(row);
        else
            m_pressed = false; // released elsewhere: the list stays until the next click
        break;
    case msg::right_down:
        if (!c.contains(p))
            pick(-1);
        break;
    default:
        break;
    }
}

int32_t ComboList::handle(const Message& m) {
    switch (m.kind) {
    case msg::paint:
        paint();
        return 0;
    case msg::mouse_move:
    case msg::left_down:
    case msg::left_double:
    case msg::left_up:
    case msg::right_down:
        on_mouse(m);
        return 0;
    case msg::wheel:
        // Each 120 of wheel delta scrolls one row; positive values scroll up.
        scroll_to(m_top - m.lparam / 120);
        return 0;
    case msg::scroll:
        switch (m.wparam) {
        case scroll::line_up:
            scroll_to(m_top - 1);
            break;
        case scroll::line_down:
            scroll_to(m_top + 1);
            break;
        case scroll::page_up:
            scroll_to(m_top - visible_rows());
            break;
        case scroll::page_down:
            scroll_to(m_top + visible_rows());
            break;
        case scroll::thumb_track:
        case scroll::thumb_position:
            scroll_to(m.lparam);
            break;
        case scroll::end_scroll:
            m_bar_tracking = false;
            set_capture(m_window);
            break;
        default:
            break;
        }
        return 0;
    case msg::capture_lost:
        // Losing the capture other than to the scroll bar closes the list with no pick.
        if (!m_bar_tracking && m_window)
            pick(-1);
        return 0;
    default:
        return default_window_proc(m);
    }
}

void ComboList::paint() {
    PaintInfo info;
    if (!begin_paint(m_window, info))
        return;
    const DcId dc = info.dc;
    const Rect c = client_rect(m_window);
    theme::frame(dc, c, theme::dark_shadow, theme::dark_shadow);
    const int32_t right = m_bar ? c.right - 1 - ScrollBar::bar_thickness : c.right - 1;
    fill_rect(dc, {1, 1, right, c.bottom - 1}, theme::window_back);
    select_font(dc, m_owner.font());
    set_background_mode(dc, BackgroundMode::transparent);
    const int32_t h = m_owner.row_height();
    // Only rows from m_top that exist and fit are drawn, the hot one in the selection colours.
    for (int32_t i = 0; i < visible_rows() && m_top + i < m_owner.count(); ++i) {
        const int32_t row = m_top + i;
        const Rect r{1, 1 + i * h, right, 1 + (i + 1) * h};
        const bool hot = row == m_hot;
        if (hot)
            fill_rect(dc, r, theme::selection);
        set_text_color(dc, hot ? theme::selection_text : theme::text);
        draw_text_box(dc, {r.left + 2, r.top, r.right - 1, r.bottom}, m_owner.row(row),
                      text_vcenter);
    }
    end_paint(m_window, info);
}

} // namespace platform::controls
