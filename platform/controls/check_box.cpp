/*
 * Draws a check box: a sunken box centred vertically at the left, filled with the window colour
 * unless disabled or held down, the mark when checked, and the caption after a gap, embossed when
 * disabled.
 */
#include "platform/controls/check_box.h"

#include "platform/controls/theme.h"

#include <algorithm>

namespace platform::controls {

void CheckBox::set_checked(bool checked) {
    if (checked != m_checked) {
        m_checked = checked;
        update();
    }
}

void CheckBox::paint(DcId dc, const Rect& client) {
    fill_rect(dc, client, parent_background());
    // Example: a 21-pixel-high client puts the box's top 4 pixels down, (21 - 13) / 2.
    const int32_t top = client.top + (client.height() - box_size) / 2;
    Rect box = make_rect(client.left, top, box_size, box_size);
    Rect inside = theme::sunken_edge(dc, box);
    const bool enabled = is_enabled();
    fill_rect(dc, inside, enabled && !is_pressed() ? theme::window_back : theme::face);
    if (m_checked)
        theme::check_mark(dc, {inside.left + 1, inside.top + 1},
                          enabled ? theme::text : theme::shadow);

    prepare_text(dc, theme::text);
    Rect text_area{box.right + text_gap, client.top, client.right, client.bottom};
    TextExtent extent;
    // The width is measured without mnemonic markers, so the focus rectangle fits the caption as
    // it appears.
    text_extent(dc, theme::without_mnemonics(m_text), extent);
    const uint32_t flags = text_vcenter | text_underline_mnemonic;
    if (enabled)
        draw_text_box(dc, text_area, m_text, flags);
    else
        theme::embossed_text_box(dc, text_area, m_text, flags);
    if (has_focus() && !m_text.empty()) {
        FontMetrics fm;
        dc_font_metrics(dc, fm);
        const int32_t text_top = client.top + (client.height() - fm.height) / 2;
        // The focus rectangle runs one pixel around the caption and is cut off at the client's
        // right edge.
        Rect around{text_area.left - 1, text_top - 1,
                    std::min(text_area.left + extent.width + 1, client.right),
                    text_top + fm.height + 1};
        theme::focus_rect(dc, around);
    }
}

} // namespace platform::controls
