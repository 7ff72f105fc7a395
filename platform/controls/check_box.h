// A check box that notifies and leaves the mark to its parent: a click (or
// Space) sends `clicked`; set_check changes the mark. The 13 x 13 sunken
// box sits at the left, the caption beside it.
#pragma once

#include "platform/controls/button_base.h"

namespace platform::controls {

class CheckBox : public ButtonBase {
  public:
    CheckBox() : ButtonBase(Kind::check_box) {}
    void set_checked(bool checked);
    bool is_checked() const { return m_checked; }

    static constexpr int32_t box_size = 13;
    static constexpr int32_t text_gap = 4;

  protected:
    void paint(DcId dc, const Rect& client) override;

  private:
    bool m_checked = false;
};

} // namespace platform::controls
