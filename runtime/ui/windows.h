// The runtime's open windows: their list, the pop-up stack, the native
// window procedures, showing, closing, full-screen mode and resizing.
#pragma once

#include "runtime/ui/window_state.h"

#include <vector>

namespace rt::ui {

// Open windows in creation order; the list holds one reference to each.
const std::vector<Object*>& open_windows();
void add_open_window(Object* window);

// The window that a new window of a modal kind is owned by: the most
// recently created visible window of a non-document kind, else the most
// recently created document window.
Object* owner_for_modal();
// The most recently created visible window of a non-document kind.
Object* top_popup();

// True once an open window holds the menu bar.
bool menu_bar_taken();

// Shows every window marked shown whose native window is not visible yet.
void show_pending_windows();

// Closes the window: Close on each control then the window, the panes and
// the native window destroyed, the slot cleared, the runtime's reference
// dropped. Does nothing for a window that is closing or closed.
void close_window(Object* window);

// Asks CancelClose; true when the handler returned true.
bool window_cancels_close(Object* window);

// Full-screen on the screen that overlaps the window most, or back.
void set_full_screen(WindowState& w, bool on);

// The native window reported its new client size: limits, anchoring,
// Resized.
void window_resized(WindowState& w, int32_t width, int32_t height);
void window_moved(WindowState& w, int32_t left, int32_t top);

// Moves the native window to the content rectangle.
void apply_content_rect(WindowState& w);

// The cursor for the window under the mouse: the capture target's, else
// the window's MouseCursor, else that of the control last under the mouse,
// else the arrow.
void choose_cursor(WindowState& w);

// Procedures of the native top-level windows and of panes.
int32_t window_proc(const platform::Message& m);
int32_t pane_proc(const platform::Message& m);

// Creates the panes of a window's controls (creation step 10).
void create_panes(WindowState& w);

// Repaints now: the whole window, or one control's pane.
void repaint_window(WindowState& w);
void repaint_control(ControlState& c);

// Paints a window's or a pane's paint message.
void paint_window(WindowState& w);
void paint_pane(ControlState& c);

// The platform rectangle of 16-bit bounds.
platform::Rect to_rect(const Bounds16& b);

// Ops of a control's class (nullptr for the generic behaviour).
const struct ControlOps* control_ops(const Object* control);

} // namespace rt::ui
