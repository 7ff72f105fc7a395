// A check box that notifies and leaves the mark to its parent: a click (or
// Space) sends `clicked`; set_check changes the mark. The 13 x 13 sunken
// box sits at the left, the caption beside it.
#pragma once

#include "platform/controls/control.h"

namespace platform::controls {

class CheckBox : public Control {
  public:
    CheckBox() : Control(Kind::check_box) {}
    void set_checked(bool checked);
    bool is_checked() const { return m_checked; }
    void click();

    static constexpr int32_t box_size = 13;
    static constexpr int32_t text_gap = 4;

  protected:
    void paint(DcId dc, const Rect& client) override;
    void mouse_down(Point p, uint32_t mods) override;
    void mouse_move(Point p, uint32_t mods) override;
    void mouse_up(Point p, uint32_t mods) override;
    bool key_down(uint32_t vk, uint32_t mods) override;
    bool key_up(uint32_t vk) override;
    void focus_changed(bool gained) override;
    void capture_lost() override;

  private:
    void set_pressed(bool pressed);
    bool m_checked = false;
    bool m_pressed = false;
    bool m_tracking = false;
    bool m_space = false;
};

} // namespace platform::controls
