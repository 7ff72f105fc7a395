// What push buttons and check boxes share: pressed while the mouse holds
// them or Space is down, clicked when released over them (or when Space is
// released), with a `clicked` notification to the parent.
#pragma once

#include "platform/controls/control.h"

namespace platform::controls {

class ButtonBase : public Control {
  public:
    bool is_pressed() const { return m_pressed; }
    // Notifies as a click does, when enabled.
    void click();

  protected:
    explicit ButtonBase(Kind kind) : Control(kind) {}
    void mouse_down(Point p, uint32_t mods) override;
    void mouse_move(Point p, uint32_t mods) override;
    void mouse_up(Point p, uint32_t mods) override;
    bool key_down(uint32_t vk, uint32_t mods) override;
    bool key_up(uint32_t vk) override;
    void focus_changed(bool gained) override;
    void capture_lost() override;

  private:
    void set_pressed(bool pressed);
    bool m_pressed = false;  // drawn pushed in
    bool m_tracking = false; // the mouse went down on it and holds the capture
    bool m_space = false;    // Space went down on it
};

} // namespace platform::controls
