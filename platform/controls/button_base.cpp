/*
 * Tracks a button's press from the mouse, through capture, or from the Space key, and turns its
 * release into a clicked notification; m_pressed only drives repainting, while m_tracking and
 * m_space record which input started the press.
 */
#include "platform/controls/button_base.h"

namespace platform::controls {

void ButtonBase::click() {
    if (is_enabled())
        notify(notify::clicked);
}

void ButtonBase::set_pressed(bool pressed) {
    if (pressed != m_pressed) {
        m_pressed = pressed;
        update();
    }
}

void ButtonBase::mouse_down(Point, uint32_t) {
    if (!is_enabled())
        return;
    // Capture keeps mouse_move and mouse_up coming here after the pointer leaves, so the pushed
    // look follows the pointer in and out.
    set_capture(window());
    m_tracking = true;
    set_pressed(true);
}

void ButtonBase::mouse_move(Point p, uint32_t) {
    if (m_tracking)
        set_pressed(client().contains(p));
}

void ButtonBase::mouse_up(Point p, uint32_t) {
    if (!m_tracking)
        return;
    m_tracking = false;
    release_capture();
    // Read before unpressing, so a release outside the client ends the press without a click.
    const bool inside = client().contains(p);
    set_pressed(false);
    if (inside)
        click();
}

bool ButtonBase::key_down(uint32_t vk, uint32_t) {
    if (vk != key::space || !is_enabled())
        return false;
    m_space = true;
    set_pressed(true);
    return true;
}

bool ButtonBase::key_up(uint32_t vk) {
    if (vk != key::space || !m_space)
        return false;
    m_space = false;
    set_pressed(false);
    click();
    return true;
}

void ButtonBase::focus_changed(bool gained) {
    if (!gained && m_space) {
        m_space = false;
        set_pressed(false);
    }
}

// Another window took the mouse, so the press ends with no click.
void ButtonBase::capture_lost() {
    m_tracking = false;
    set_pressed(false);
}

} // namespace platform::controls
