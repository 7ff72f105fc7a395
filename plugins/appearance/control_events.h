// The events the controls declare; a control raises one by handing its
// record to GetEventInstance.
#pragma once

#include "runtime/plugins/plugin_sdk.h"

namespace bevelkit {

// MouseUp, MouseDown, Action.
extern const VELTEvent kBevelButtonEvents[3];
constexpr int kBevelMouseUp = 0, kBevelMouseDown = 1, kBevelAction = 2;
// MouseDown, MouseDrag, MouseUp: Placard, PopupArrow and ImageWell.
extern const VELTEvent kMouseEvents[3];
constexpr int kMouseDown = 0, kMouseDrag = 1, kMouseUp = 2;
// Action: DisclosureTriangle.
extern const VELTEvent kActionEvent[1];
// Up, Down: LittleArrows.
extern const VELTEvent kArrowEvents[2];
constexpr int kArrowUp = 0, kArrowDown = 1;

} // namespace bevelkit
