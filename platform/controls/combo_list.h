// The list a combo box drops: a pop-up window under the box with one row per
// item, a hot row that follows the mouse and the arrow keys, and a scroll
// bar when there are more rows than it shows. It holds the mouse capture
// while open: a click outside closes it without a pick.
#pragma once

#include "platform/platform.h"

namespace platform::controls {

class ComboBox;

class ComboList {
  public:
    explicit ComboList(ComboBox& owner) : m_owner(owner) {}
    ~ComboList();
    // Opens under the combo box with `hot` highlighted. `pressed`: the mouse
    // button that opened it is still down (releasing it over a row picks it).
    bool open(int32_t hot, bool pressed);
    void close();
    bool is_open() const { return m_window != 0; }
    WindowId window() const { return m_window; }
    int32_t hot() const { return m_hot; }
    // Keys while open; true when used.
    bool key_down(uint32_t vk);

  private:
    int32_t handle(const Message& m);
    void paint();
    int32_t visible_rows() const;
    int32_t row_at(Point p) const;
    void set_hot(int32_t row);
    void scroll_to(int32_t top);
    void pick(int32_t row);
    void on_mouse(const Message& m);

    ComboBox& m_owner;
    WindowId m_window = 0;
    WindowId m_bar = 0;
    int32_t m_hot = -1;
    int32_t m_top = 0;
    bool m_pressed = false;      // the opening press has not been released yet
    bool m_bar_tracking = false; // a press went to the scroll bar
};

} // namespace platform::controls
