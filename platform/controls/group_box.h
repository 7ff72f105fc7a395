// A group box: an etched frame with its caption set into the top edge. It
// stays below its sibling controls and hands mouse input on to its parent,
// so the controls inside it and the parent's own clicks work as if the box
// were only painted there.
#pragma once

#include "platform/controls/control.h"

namespace platform::controls {

class GroupBox : public Control {
  public:
    GroupBox() : Control(Kind::group_box) {}

  protected:
    void paint(DcId dc, const Rect& client) override;
    void mouse_down(Point p, uint32_t mods) override { forward(msg::left_down, p, mods); }
    void mouse_up(Point p, uint32_t mods) override { forward(msg::left_up, p, mods); }
    void mouse_move(Point p, uint32_t mods) override { forward(msg::mouse_move, p, mods); }
    int32_t other(const Message& m) override;

  private:
    void forward(uint32_t kind, Point p, uint32_t mods);
};

} // namespace platform::controls
