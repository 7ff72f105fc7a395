#include "runtime/ui/window_kinds.h"

#include <algorithm>

namespace rt::ui {

WindowKind window_kind(int32_t frame) {
    using namespace platform::style;
    switch (frame) {
    case 1:
        return {caption | modal_frame, 2, false, false};
    case 2:
        return {modal_frame, 2, false, false};
    case 3:
    case 7:
        return {caption | topmost, 0, false, true};
    case 4:
        return {0, 2, false, false};
    case 5:
        return {modal_frame, 2, false, false};
    case 6:
    default:
        return {caption, 4, true, false};
    }
}

uint32_t window_styles(int32_t frame, bool, bool grow_icon, bool) {
    // The close box and the zoom boxes have no native counterpart here: every
    // captioned window can be closed, none can be minimised.
    uint32_t styles = window_kind(frame).styles;
    if (grow_icon)
        styles |= platform::style::resizable;
    return styles;
}

Bounds16 place_window(Bounds16 r, int32_t placement, int32_t screen_width, int32_t screen_height) {
    int32_t dx = 0, dy = 0;
    switch (placement) {
    case 0:
        dx = 4, dy = 100;
        break;
    case 1:
    case 2:
    case 3:
        dx = (screen_width - r.right) / 2;
        dy = (screen_height - r.bottom) / 4;
        break;
    case 4:
        dx = 10, dy = 50;
        break;
    default:
        break;
    }
    r.left = int16_t(r.left + dx);
    r.right = int16_t(r.right + dx);
    r.top = int16_t(r.top + dy);
    r.bottom = int16_t(r.bottom + dy);
    return r;
}

void limit_content_size(const WindowState& w, int32_t& width, int32_t& height) {
    int32_t max_width = std::max<int32_t>(w.max_width, w.min_width);
    int32_t max_height = std::max<int32_t>(w.max_height, w.min_height);
    width = std::clamp<int32_t>(width, w.min_width, max_width);
    height = std::clamp<int32_t>(height, w.min_height, max_height);
}

// LockRight / LockBottom carry the right or bottom edge with the window; the
// opposite edge follows too unless it is locked, so the control moves.
Bounds16 anchored_bounds(const ControlState& c, int32_t dw, int32_t dh) {
    Bounds16 b = c.bounds;
    if (c.lock_right) {
        b.right = int16_t(b.right + dw);
        if (!c.lock_left)
            b.left = int16_t(b.left + dw);
    }
    if (c.lock_bottom) {
        b.bottom = int16_t(b.bottom + dh);
        if (!c.lock_top)
            b.top = int16_t(b.top + dh);
    }
    return b;
}

} // namespace rt::ui
