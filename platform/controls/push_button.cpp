#include "platform/controls/push_button.h"

#include "platform/controls/theme.h"

namespace platform::controls {

void PushButton::set_default(bool d) {
    if (d != m_default) {
        m_default = d;
        update();
    }
}

void PushButton::click() {
    if (is_enabled())
        notify(notify::clicked);
}

void PushButton::set_pressed(bool pressed) {
    if (pressed != m_pressed) {
        m_pressed = pressed;
        update();
    }
}

void PushButton::mouse_down(Point, uint32_t) {
    if (!is_enabled())
        return;
    set_capture(window());
    m_tracking = true;
    set_pressed(true);
}

void PushButton::mouse_move(Point p, uint32_t) {
    if (m_tracking)
        set_pressed(client().contains(p));
}

void PushButton::mouse_up(Point p, uint32_t) {
    if (!m_tracking)
        return;
    m_tracking = false;
    release_capture();
    const bool inside = client().contains(p);
    set_pressed(false);
    if (inside)
        click();
}

bool PushButton::key_down(uint32_t vk, uint32_t) {
    if (vk != key::space || !is_enabled())
        return false;
    m_space = true;
    set_pressed(true);
    return true;
}

bool PushButton::key_up(uint32_t vk) {
    if (vk != key::space || !m_space)
        return false;
    m_space = false;
    set_pressed(false);
    click();
    return true;
}

void PushButton::focus_changed(bool gained) {
    if (!gained && m_space) {
        m_space = false;
        set_pressed(false);
    }
}

void PushButton::capture_lost() {
    m_tracking = false;
    set_pressed(false);
}

void PushButton::paint(DcId dc, const Rect& client) {
    fill_rect(dc, client, theme::face);
    Rect r = client;
    const bool framed = m_default || has_focus();
    if (framed) {
        theme::frame(dc, r, theme::dark_shadow, theme::dark_shadow);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    Rect inside = m_pressed ? theme::frame(dc, r, theme::shadow, theme::shadow),
         Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : theme::raised_edge(dc, r);
    Rect text_box = inside;
    if (m_pressed)
        text_box = text_box.translated(1, 1);
    const uint32_t flags = text_center | text_vcenter | text_underline_mnemonic;
    prepare_text(dc, theme::text);
    if (is_enabled())
        draw_text_box(dc, text_box, m_text, flags);
    else
        theme::embossed_text_box(dc, text_box, m_text, flags);
    if (has_focus())
        theme::focus_rect(dc,
                          {inside.left + 1, inside.top + 1, inside.right - 1, inside.bottom - 1});
}

} // namespace platform::controls
