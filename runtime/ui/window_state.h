// The runtime's own part of window and control objects, kept behind one
// pointer in the object so that application subclasses may add fields.
#pragma once

#include "platform/platform.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_map.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt::ui {

// Bytes of the built-in part of every window and control object: the
// 16-byte header and the pointer to its state.
constexpr uint32_t kUiInstanceSize = 20;

// A rectangle as the runtime stores it: signed 16-bit edges.
struct Bounds16 {
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool contains(const Bounds16& b) const {
        return b.left >= left && b.top >= top && b.right <= right && b.bottom <= bottom;
    }
    bool contains_point(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    // The part the position accessors name by selector: 0 left, 1 top,
    // 2 width, 3 height; 0 for any other selector.
    uint32_t part(int32_t selector) const {
        switch (selector) {
        case 0:
            return uint32_t(int32_t(left));
        case 1:
            return uint32_t(int32_t(top));
        case 2:
            return uint32_t(width());
        case 3:
            return uint32_t(height());
        default:
            return 0;
        }
    }
    // Sets a part: a new left or top moves the rectangle, a new width or
    // height moves its right or bottom edge. False for an unknown selector.
    bool set_part(int32_t selector, int16_t value) {
        switch (selector) {
        case 0:
            right = int16_t(right + value - left), left = value;
            return true;
        case 1:
            bottom = int16_t(bottom + value - top), top = value;
            return true;
        case 2:
            right = int16_t(left + value);
            return true;
        case 3:
            bottom = int16_t(top + value);
            return true;
        default:
            return false;
        }
    }
};

// One distinct control name of a window (first index, class, pairs).
struct ControlArrayName {
    std::string name;
    int32_t first_index;
    ClassRecord* cls;
    std::vector<std::pair<std::string, std::string>> pairs;
};

struct WindowState {
    Object* self = nullptr;
    Object** slot = nullptr; // the application's variable, cleared at close
    bool visible = false;
    bool close_box = false, grow_icon = false, zoom_icon = false;
    platform::WindowId native = 0;
    bool shown_mark = false; // the next pump pass shows the native window
    bool closing = false;
    bool active = false;
    Bounds16 content, saved, saved_full;
    Object* backdrop = nullptr; // retained Picture
    std::string title;
    int32_t frame = 0, placement = 0;
    uint32_t back_color = 0xFFFFFF;
    int16_t min_width = 0, min_height = 0, max_width = 32000, max_height = 32000;
    Object* mouse_cursor = nullptr; // retained
    std::string balloon_help, floater_process;
    bool has_back_color = false, menu_bar_visible = true, full_screen = false;
    int32_t mac_proc_id = 0;
    ControlMap controls;
    std::vector<ControlArrayName> array_names;
    platform::WindowId focused_pane = 0;
    bool has_mouse = false;
    bool has_menu_bar = false;
};

struct ControlState {
    Object* self = nullptr;
    Object* window = nullptr; // owning window (borrowed: the window outlives it)
    std::string name;
    int32_t index = INT32_MIN;
    int32_t tab_panel_index = 0;
    Object* mouse_cursor = nullptr; // retained
    std::string balloon_help, disabled_balloon_help, help_tag;
    platform::WindowId pane = 0;
    bool is_rect = false;
    bool visible = true, enabled = true, auto_deactivate = false;
    bool lock_left = false, lock_top = false, lock_right = false, lock_bottom = false;
    Bounds16 bounds;
    Object* enclosing_canvas = nullptr; // borrowed; lives in the same map
    Object* backdrop = nullptr;         // Canvas: retained Picture
    bool has_mouse = false;
    int32_t extra = 0; // a control class's own value (NotePlayer instrument)
    // State of the control's own class (a timer's), freed with the control.
    void* class_data = nullptr;
    void (*free_class_data)(void* data) = nullptr;
};

// The state of a window or control object; nullptr for nil, for objects of
// other classes and for objects whose class is too small to hold it.
WindowState* window_state(const Object* object);
ControlState* control_state(const Object* object);
ControlState* rect_control_state(const Object* object);

// The window object of a native top-level window, or of a pane's control.
Object* window_of_native(platform::WindowId native);
Object* control_of_pane(platform::WindowId pane);
void set_pane_owner(platform::WindowId pane, Object* control);
void set_native_owner(platform::WindowId native, Object* window);
void forget_native(platform::WindowId native);

} // namespace rt::ui
