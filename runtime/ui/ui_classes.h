// The built-in classes of windows, controls, timers and input objects, with
// their property and event declarations.
#pragma once

namespace rt {
struct ClassRecord;
}

namespace rt::ui {

// Registers every class below once (before the image's classes are built).
void register_ui_classes();

ClassRecord* window_class();
ClassRecord* control_class();
ClassRecord* rect_control_class();
ClassRecord* canvas_class();
ClassRecord* timer_class();
ClassRecord* keyboard_class();
ClassRecord* system_class();
ClassRecord* screen_class();
ClassRecord* mouse_cursor_class();

} // namespace rt::ui
