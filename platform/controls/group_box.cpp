/*
 * Paints a group box as an etched frame whose top line runs through the middle of the caption,
 * over the parent's background colour. Mouse input the box receives, including right-button
 * messages caught in other, is sent on to the parent at parent coordinates.
 */
#include "platform/controls/group_box.h"

#include "platform/controls/theme.h"

namespace platform::controls {

// Adds the box's window_rect origin to the point. For example, a press at (5, 3) in a box whose
// rect starts at (20, 40) reaches the parent as (25, 43), with the modifiers in wparam.
void GroupBox::forward(uint32_t kind, Point p, uint32_t mods) {
    WindowId parent = parent_window(window());
    Rect r = window_rect(window());
    if (parent)
        send_message(parent, kind, mods, 0, p.x + r.left, p.y + r.top);
}

int32_t GroupBox::other(const Message& m) {
    switch (m.kind) {
    case msg::right_down:
    case msg::right_up:
    case msg::right_double:
        forward(m.kind, {m.x, m.y}, m.wparam);
        return 0;
    default:
        return default_window_proc(m);
    }
}

void GroupBox::paint(DcId dc, const Rect& client) {
    fill_rect(dc, client, parent_background());
    prepare_text(dc, theme::text);
    FontMetrics fm;
    dc_font_metrics(dc, fm);
    // Half the font height puts the frame's top edge at the caption's vertical middle.
    const int32_t line_y = client.top + fm.height / 2;
    theme::etched_frame(dc, {client.left, line_y, client.right, client.bottom});
    if (m_text.empty())
        return;
    TextExtent extent;
    std::string shown = theme::without_mnemonics(m_text);
    text_extent(dc, shown, extent);
    Rect caption = make_rect(client.left + 8, client.top, extent.width, fm.height);
    // A caption wider than the box is cut off 8 pixels short of the right edge.
    caption.right = std::min(caption.right, client.right - 8);
    // Paints over the frame line behind the caption, with 2 pixels to spare on each side.
    fill_rect(dc, {caption.left - 2, caption.top, caption.right + 2, caption.bottom},
              parent_background());
    const uint32_t flags = text_underline_mnemonic;
    if (is_enabled())
        draw_text_box(dc, caption, m_text, flags);
    else
        theme::embossed_text_box(dc, caption, m_text, flags);
}

} // namespace platform::controls
