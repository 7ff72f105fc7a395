// Window kinds, placement, size limits and control anchoring: the geometry
// rules of windows, free of any native window.
#pragma once

#include "runtime/ui/window_state.h"

#include <cstdint>

namespace rt::ui {

struct WindowKind {
    uint32_t styles; // platform::style bits before the flags
    int32_t default_placement;
    bool is_document; // kinds 0 and 6
    bool floating;    // kinds 3 and 7
};

// The kind of `frame` (0-7); anything else is taken as a document window.
WindowKind window_kind(int32_t frame);

// Native styles of a window of `frame` with its close, grow and zoom flags.
uint32_t window_styles(int32_t frame, bool close_box, bool grow_icon, bool zoom_icon);

// Moves `content` by the placement rule; `screen` is the screen's size.
Bounds16 place_window(Bounds16 content, int32_t placement, int32_t screen_width,
                      int32_t screen_height);

// The content size kept inside MinWidth..MaxWidth and MinHeight..MaxHeight.
void limit_content_size(const WindowState& window, int32_t& width, int32_t& height);

// New bounds of a control when the window's content grew by dw, dh.
Bounds16 anchored_bounds(const ControlState& control, int32_t dw, int32_t dh);

} // namespace rt::ui
