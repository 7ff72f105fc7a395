/*
 * Implements a scroll bar that never moves itself on input: mouse, timer and key input become
 * msg::scroll requests to the parent, and only set_position, set_range and set_page change
 * m_state. Part positions come from the scroll_geometry functions. A mouse press on a part
 * captures the mouse and records it in m_held. Arrows and track then repeat through one timer,
 * first after first_repeat_ms and then every repeat_ms. A thumb drag tracks m_drag_thumb and
 * m_drag_position. Release or loss of capture clears the held part.
 */
#include "platform/controls/scroll_bar.h"

#include "platform/controls/theme.h"

#include <algorithm>

namespace platform::controls {

namespace {
// The only timer this control sets; it drives the auto-repeat of held arrows and track.
constexpr uint32_t repeat_timer = 1;
} // namespace

// The position is clamped into the new range, e.g. position 8, range 0..5 and page 0 gives
// max_position 5 and position 5. If the range no longer has room while a part is held, tracking
// ends so the capture and timer do not linger.
void ScrollBar::set_range(int32_t minimum, int32_t maximum) {
    m_state.minimum = minimum;
    m_state.maximum = maximum;
    m_state.position = std::clamp(m_state.position, minimum, max_position(m_state));
    if (!active() && m_held != Part::none)
        end_tracking();
    update();
}

void ScrollBar::set_page(int32_t page) {
    // A negative page counts as no page.
    m_state.page = std::max(page, 0);
    m_state.position = std::clamp(m_state.position, m_state.minimum, max_position(m_state));
    update();
}

void ScrollBar::set_position(int32_t position) {
    // Clamped into the range; repaints only when the value changes.
    position = std::clamp(position, m_state.minimum, max_position(m_state));
    if (position != m_state.position) {
        m_state.position = position;
        update();
    }
}

bool ScrollBar::active() const {
    return is_enabled() && scroll_range_active(m_state);
}

int32_t ScrollBar::length() const {
    Rect c = client();
    return m_vertical ? c.height() : c.width();
}

int32_t ScrollBar::thickness() const {
    Rect c = client();
    return m_vertical ? c.width() : c.height();
}

// While the thumb is dragged it is drawn at the dragged pixel offset, not where the current
// position would put it.
ScrollLayout ScrollBar::layout() const {
    ScrollLayout l = scroll_layout(length(), thickness(), m_state);
    if (!active())
        l.thumb_length = 0;
    if (m_held == Part::thumb)
        l = with_thumb_at(l, m_drag_thumb);
    return l;
}

// Hit test along the bar's axis: arrows first, then the track. Without a thumb the track is not a
// part, so clicks there do nothing.
ScrollBar::Part ScrollBar::part_at(Point p) const {
    if (!client().contains(p))
        return Part::none;
    const ScrollLayout l = layout();
    const int32_t a = along(p);
    if (a < l.track_start)
        return Part::arrow_back;
    if (a >= l.track_end)
        return Part::arrow_forward;
    if (!l.has_thumb())
        return Part::none;
    if (a < l.thumb_start)
        return Part::track_back;
    if (a >= l.thumb_start + l.thumb_length)
        return Part::track_forward;
    return Part::thumb;
}

// Turns a span along the bar into a rectangle across its full thickness. Without a thumb,
// track_back covers the whole track and track_forward stays empty.
Rect ScrollBar::part_rect(Part part, const ScrollLayout& l) const {
    int32_t from = 0, to = 0;
    switch (part) {
    case Part::arrow_back:
        to = l.track_start;
        break;
    case Part::arrow_forward:
        from = l.track_end, to = length();
        break;
    case Part::track_back:
        from = l.track_start, to = l.has_thumb() ? l.thumb_start : l.track_end;
        break;
    case Part::track_forward:
        if (l.has_thumb())
            from = l.thumb_start + l.thumb_length, to = l.track_end;
        break;
    case Part::thumb:
        from = l.thumb_start, to = l.thumb_start + l.thumb_length;
        break;
    case Part::none:
        break;
    }
    const int32_t t = thickness();
    return m_vertical ? Rect{0, from, t, to} : Rect{from, 0, to, t};
}

// Sends the code and position to the parent, with this bar's window id and 1 for vertical or 0 for
// horizontal. Without a parent nothing is sent.
void ScrollBar::request(uint32_t code, int32_t position) {
    if (WindowId parent = parent_window(window()))
        send_message(parent, msg::scroll, code, position, int32_t(window()), m_vertical ? 1 : 0);
}

// Moving off the held part only stops the requests. The timer keeps running, so moving back over
// the part resumes the repeat.
void ScrollBar::repeat_action() {
    const Part now = part_at(m_mouse);
    m_over_held = now == m_held;
    if (!m_over_held)
        return;
    switch (m_held) {
    case Part::arrow_back:
        request(scroll::line_up, m_state.position);
        break;
    case Part::arrow_forward:
        request(scroll::line_down, m_state.position);
        break;
    case Part::track_back:
        request(scroll::page_up, m_state.position);
        break;
    case Part::track_forward:
        request(scroll::page_down, m_state.position);
        break;
    default:
        break;
    }
}

// Ignored while inactive or while a part is already held.
void ScrollBar::mouse_down(Point p, uint32_t) {
    if (!active() || m_held != Part::none)
        return;
    const Part part = part_at(p);
    if (part == Part::none)
        return;
    const ScrollLayout l = layout(); // before m_held marks a drag
    m_mouse = p;
    m_held = part;
    m_over_held = true;
    set_capture(window());
    if (part == Part::thumb) {
        // The grab offset keeps the same point of the thumb under the mouse. For example, a thumb
        // at 40 clicked at 46 gives offset 6, and the mouse later at 70 puts the thumb at 64.
        m_drag_thumb = l.thumb_start;
        m_drag_offset = along(p) - l.thumb_start;
        m_drag_position = m_state.position;
        update();
    } else {
        // The first request is sent only after all tracking state is set, because the parent
        // handles it inside the call.
        set_timer(window(), repeat_timer, first_repeat_ms);
        update();
        repeat_action(); // last
    }
}

void ScrollBar::mouse_move(Point p, uint32_t) {
    if (m_held == Part::none)
        return;
    m_mouse = p;
    if (m_held != Part::thumb) {
        // For arrows and track only the pushed look can change; it repaints only when the mouse
        // crosses the part's edge.
        const bool over = part_at(p) == m_held;
        if (over != m_over_held) {
            m_over_held = over;
            update();
        }
        return;
    }
    // A fresh layout is used, because layout() would already place the thumb at m_drag_thumb.
    // with_thumb_at clamps the thumb into the track.
    ScrollLayout l =
        with_thumb_at(scroll_layout(length(), thickness(), m_state), along(p) - m_drag_offset);
    m_drag_thumb = l.thumb_start;
    const int32_t position = position_for_thumb(l, m_state, l.thumb_start);
    update();
    // Pixel moves that map to the same position just repaint; thumb_track goes out only when the
    // position changes.
    if (position != m_drag_position) {
        m_drag_position = position;
        request(scroll::thumb_track, position);
    }
}

void ScrollBar::mouse_up(Point p, uint32_t) {
    if (m_held == Part::none)
        return;
    m_mouse = p;
    // Read before end_tracking clears m_held.
    const bool dragged = m_held == Part::thumb;
    const WindowId self = window();
    end_tracking();
    if (dragged)
        request(scroll::thumb_position, m_drag_position);
    // The window may be gone after the thumb_position request, so end_scroll is sent only if it
    // still exists.
    if (is_alive(self))
        request(scroll::end_scroll, m_state.position);
}

void ScrollBar::end_tracking() {
    m_held = Part::none;
    m_over_held = false;
    kill_timer(window(), repeat_timer);
    // Capture is released only if this bar still holds it.
    if (capture_window() == window())
        release_capture();
    update();
}

// Capture is already gone here, so the held part and timer are cleared without releasing capture.
void ScrollBar::capture_lost() {
    if (m_held != Part::none) {
        m_held = Part::none;
        kill_timer(window(), repeat_timer);
        update();
    }
}

void ScrollBar::timer(uint32_t id) {
    if (id != repeat_timer || m_held == Part::none || m_held == Part::thumb)
        return;
    // Re-arming switches from the first delay to the shorter repeat interval.
    set_timer(window(), repeat_timer, repeat_ms);
    update();
    repeat_action(); // last
}

// Left and right map to the same line codes as up and down, whatever the bar's orientation. Each
// handled key sends its request, then end_scroll if the bar still exists. Unhandled keys, or any
// key while inactive, return false.
bool ScrollBar::key_down(uint32_t vk, uint32_t) {
    if (!active())
        return false;
    uint32_t code;
    switch (vk) {
    case key::up:
    case key::left:
        code = scroll::line_up;
        break;
    case key::down:
    case key::right:
        code = scroll::line_down;
        break;
    case key::page_up:
        code = scroll::page_up;
        break;
    case key::page_down:
        code = scroll::page_down;
        break;
    case key::home:
        code = scroll::top;
        break;
    case key::end:
        code = scroll::bottom;
        break;
    default:
        return false;
    }
    const WindowId self = window();
    request(code, m_state.position);
    if (is_alive(self))
        request(scroll::end_scroll, m_state.position);
    return true;
}

void ScrollBar::paint_arrow(DcId dc, Part part, const ScrollLayout& l, bool enabled) {
    const Rect r = part_rect(part, l);
    if (r.is_empty())
        return;
    fill_rect(dc, r, theme::face);
    // An arrow looks pushed only while held and with the mouse still over it.
    const bool pushed = m_held == part && m_over_held;
    Rect inside =
        pushed ? (theme::frame(dc, r, theme::shadow, theme::shadow), r) : theme::raised_edge(dc, r);
    if (pushed)
        inside = r.translated(1, 1);
    const bool back = part == Part::arrow_back;
    const theme::Direction d = m_vertical
                                   ? (back ? theme::Direction::up : theme::Direction::down)
                                   : (back ? theme::Direction::left : theme::Direction::right);
    // The glyph size is a third of the smaller side after a 4-pixel margin, at least 2. For
    // example, a 16×16 arrow gives (16−4)/3 = 4.
    const int32_t size = std::max(2, (std::min(r.width(), r.height()) - 4) / 3);
    if (enabled) {
        theme::arrow(dc, inside, d, size, theme::text);
    } else {
        // The disabled glyph is embossed: a highlight copy offset one pixel under a shadow copy.
        theme::arrow(dc, inside.translated(1, 1), d, size, theme::highlight);
        theme::arrow(dc, inside, d, size, theme::shadow);
    }
}

namespace {

// The classic track: a checkerboard of two colours.
void dither(DcId dc, const Rect& r, Color a, Color b) {
    fill_rect(dc, r, a);
    for (int32_t y = r.top; y < r.bottom; ++y) {
        // The start column alternates with the row's parity, so neighbouring rows are offset by
        // one and the pixels form a checkerboard.
        for (int32_t x = r.left + ((r.left + y) & 1); x < r.right; x += 2)
            set_pixel(dc, {x, y}, b);
    }
}

} // namespace

// Arrows and track are painted first and the thumb over them. A held track inverts its two
// colours, and focus shows as a dotted rectangle two pixels inside the thumb.
void ScrollBar::paint(DcId dc, const Rect&) {
    const ScrollLayout l = layout();
    const bool enabled = active();
    paint_arrow(dc, Part::arrow_back, l, enabled);
    paint_arrow(dc, Part::arrow_forward, l, enabled);
    for (Part track : {Part::track_back, Part::track_forward}) {
        const Rect r = part_rect(track, l);
        if (r.is_empty())
            continue;
        const bool pushed = m_held == track && m_over_held;
        dither(dc, r, pushed ? theme::dark_shadow : theme::highlight,
               pushed ? theme::shadow : theme::face);
    }
    if (l.has_thumb()) {
        const Rect r = part_rect(Part::thumb, l);
        fill_rect(dc, r, theme::face);
        theme::raised_edge(dc, r);
    }
    if (has_focus() && l.has_thumb()) {
        const Rect r = part_rect(Part::thumb, l);
        theme::focus_rect(dc, {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2});
    }
}

} // namespace platform::controls
