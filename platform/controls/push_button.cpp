/*
 * Paints a push button from its state flags: a dark frame when it is the default or focused, a
 * bevel that flattens while pressed, and text that is embossed when disabled. set_default repaints
 * only when the flag really changes.
 */
#include "platform/controls/push_button.h"

#include "platform/controls/theme.h"

namespace platform::controls {

void PushButton::set_default(bool d) {
    if (d != m_default) {
        m_default = d;
        update();
    }
}

void PushButton::paint(DcId dc, const Rect& client) {
    fill_rect(dc, client, theme::face);
    Rect r = client;
    // The outer frame takes one pixel, so the bevel below is drawn one pixel further in.
    const bool framed = m_default || has_focus();
    if (framed) {
        theme::frame(dc, r, theme::dark_shadow, theme::dark_shadow);
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    }
    // Pressed draws a flat shadow frame and insets by one; otherwise raised_edge draws the bevel
    // and returns the area inside it.
    Rect inside = is_pressed() ? theme::frame(dc, r, theme::shadow, theme::shadow),
         Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : theme::raised_edge(dc, r);
    Rect text_box = inside;
    // Shifting the text one pixel down-right makes it look pushed in.
    if (is_pressed())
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
