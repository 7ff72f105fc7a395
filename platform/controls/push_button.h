// A push button: raised bevel, pressed while the mouse holds it, clicked
// when released over it (or Space released while focused). The default
// button wears a dark frame; so does a focused one, which Return would push.
#pragma once

#include "platform/controls/button_base.h"

namespace platform::controls {

class PushButton : public ButtonBase {
  public:
    PushButton() : ButtonBase(Kind::push_button) {}
    void set_default(bool d);
    bool is_default() const { return m_default; }

  protected:
    void paint(DcId dc, const Rect& client) override;

  private:
    bool m_default = false;
};

} // namespace platform::controls
