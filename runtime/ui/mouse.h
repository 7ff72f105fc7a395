// The mouse path: click delivery with hit testing, capture, MouseDrag on
// every loop pass while captured, the release, and the enter/exit/move poll.
#pragma once

#include "runtime/ui/window_state.h"

namespace rt::ui {

// Modifier bits of the last click.
constexpr int32_t kClickControl = 4096, kClickShift = 512, kClickAlt = 2048;

struct MouseState {
    Object* capture = nullptr; // window or control (retained); nullptr when idle
    platform::Point last{INT32_MIN, INT32_MIN};
    Object* window_with_mouse = nullptr; // retained
    int32_t modifiers = 0;
    bool double_click = false;
    bool right_click = false;
    bool popup_consumed_release = false;
};
MouseState& mouse_state();

// A button went down at (x, y) of `window` (window coordinates).
void deliver_mouse_down(Object* window, int32_t x, int32_t y, bool right, bool double_click);
// A button came up at `screen`: the capture ends and its target gets MouseUp.
void deliver_mouse_up(platform::Point screen);
// One pass of the poll (the loop's mouse-tracking step).
void track_mouse();
bool mouse_captured();
// Forgets a window or control that is going away.
void forget_mouse_target(Object* object);

} // namespace rt::ui
