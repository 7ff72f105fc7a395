// A push button: raised bevel, pressed while the mouse holds it, clicked
// when released over it (or Space released while focused). The default
// button wears a dark frame; so does a focused one, which Return would push.
#pragma once

#include "platform/controls/control.h"

namespace platform::controls {

class PushButton : public Control {
  public:
    PushButton() : Control(Kind::push_button) {}
    void set_default(bool d);
    bool is_default() const { return m_default; }
    bool is_pressed() const { return m_pressed; }
    // Notifies as a click does, when enabled.
    void click();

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
    bool m_default = false;
    bool m_pressed = false;  // drawn pushed in
    bool m_tracking = false; // the mouse went down on it and holds the capture
    bool m_space = false;    // Space went down on it
};

} // namespace platform::controls
