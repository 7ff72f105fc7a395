// A horizontal or vertical scroll bar: arrow buttons step a line, the track
// pages (both repeat while held), the thumb is dragged with thumb_track
// requests and released with thumb_position. Keys step it while focused.
// Every request goes to the parent, which moves the bar with set_scroll_pos.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/scroll_geometry.h"

namespace platform::controls {

class ScrollBar : public Control {
  public:
    explicit ScrollBar(bool vertical) : Control(Kind::scroll_bar), m_vertical(vertical) {}
    bool is_vertical() const { return m_vertical; }
    const ScrollState& scroll() const { return m_state; }
    void set_range(int32_t minimum, int32_t maximum);
    void set_page(int32_t page);
    void set_position(int32_t position);
    // Enabled and with a range to move in.
    bool active() const;

    // Thickness of the bars other controls embed.
    static constexpr int32_t bar_thickness = 16;
    // Delays of the auto-repeat of held arrows and track.
    static constexpr uint32_t first_repeat_ms = 350;
    static constexpr uint32_t repeat_ms = 50;

  protected:
    void paint(DcId dc, const Rect& client) override;
    void mouse_down(Point p, uint32_t mods) override;
    void mouse_move(Point p, uint32_t mods) override;
    void mouse_up(Point p, uint32_t mods) override;
    bool key_down(uint32_t vk, uint32_t mods) override;
    void timer(uint32_t id) override;
    void capture_lost() override;

  private:
    enum class Part { none, arrow_back, arrow_forward, track_back, track_forward, thumb };
    int32_t along(Point p) const { return m_vertical ? p.y : p.x; }
    int32_t length() const;
    int32_t thickness() const;
    ScrollLayout layout() const;
    Part part_at(Point p) const;
    Rect part_rect(Part part, const ScrollLayout& l) const;
    // Sends the request for a held part, if the mouse is still over it.
    void repeat_action();
    void request(uint32_t code, int32_t position);
    void end_tracking();
    void paint_arrow(DcId dc, Part part, const ScrollLayout& l, bool enabled);

    bool m_vertical;
    ScrollState m_state;
    Part m_held = Part::none; // the part the mouse went down on
    bool m_over_held = false; // the mouse is over that part now
    Point m_mouse;
    int32_t m_drag_offset = 0; // mouse minus thumb start when the drag began
    int32_t m_drag_thumb = 0;  // thumb start while dragging
    int32_t m_drag_position = 0;
};

} // namespace platform::controls
