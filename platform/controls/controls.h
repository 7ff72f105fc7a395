// The standard controls: push button, check box, group box, drop-down list
// combo box, horizontal and vertical scroll bar, and a multi-line read-only
// text box with a scroll bar. Each is a child window drawn in the classic
// bevelled style that reports to its parent:
//
// * msg::command to the parent: wparam = the control's id, lparam = one of
//   the notify:: codes, x = the control's window.
// * msg::scroll to the parent (scroll bars): wparam = a scroll:: request,
//   lparam = the thumb position for thumb_track / thumb_position (else the
//   current position), x = the scroll bar, y = 1 for a vertical bar.
//   A scroll bar never moves itself: the parent answers a request with
//   set_scroll_pos, as it would for any other source of scrolling.
// * msg::control_color, sent to the parent before a control paints the
//   parent's background around its text (check box, group box): wparam =
//   the control's Kind, x = the control. Returning `control_color_set |
//   colour` paints it in that colour; 0 keeps the button face.
#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::controls {

namespace notify {
constexpr int32_t clicked = 0; // push button or check box clicked (check boxes do not toggle)
constexpr int32_t selection_changed = 1; // combo box: the user picked another row
constexpr int32_t set_focus = 3;         // the control got the keyboard focus
constexpr int32_t kill_focus = 4;        // the control lost it
constexpr int32_t dropped_down = 7;      // combo box list opened
constexpr int32_t closed_up = 8;         // combo box list closed
} // namespace notify

namespace scroll {
constexpr uint32_t line_up = 0; // also line left
constexpr uint32_t line_down = 1;
constexpr uint32_t page_up = 2;
constexpr uint32_t page_down = 3;
constexpr uint32_t thumb_position = 4; // thumb released at lparam
constexpr uint32_t thumb_track = 5;    // thumb dragged to lparam
constexpr uint32_t top = 6;
constexpr uint32_t bottom = 7;
constexpr uint32_t end_scroll = 8; // a sequence of requests ended (button released)
} // namespace scroll

constexpr uint32_t control_color_set = 0x01000000;

enum class Kind { push_button, check_box, group_box, combo_box, scroll_bar, text_box };

struct ControlSpec {
    WindowId parent = 0;
    Rect rect;        // in the parent's client area
    std::string text; // caption (buttons, check box, group box) or content (text box)
    uint32_t id = 0;  // reported in notifications
    bool visible = true;
    bool enabled = true;
};

// Each returns the control's window, or 0 + reason (bad parent, bad size).
WindowId create_push_button(const ControlSpec& spec, bool is_default, std::string& error);
WindowId create_check_box(const ControlSpec& spec, std::string& error);
WindowId create_group_box(const ControlSpec& spec, std::string& error);
WindowId create_combo_box(const ControlSpec& spec, std::string& error);
// Horizontal when `vertical` is false.
WindowId create_scroll_bar(const ControlSpec& spec, bool vertical, std::string& error);
WindowId create_text_box(const ControlSpec& spec, std::string& error);

// Destroying the window (destroy_window) destroys the control.
bool is_control(WindowId window);
bool control_kind(WindowId window, Kind& out);

// ---- Every control -----------------------------------------------------------

// The caption, or the whole text of a text box. "&x" in a caption underlines x.
bool set_control_text(WindowId control, std::string_view text);
std::string control_text(WindowId control);
// The font the control draws with (default: theme::default_font()).
bool set_control_font(WindowId control, const FontSpec& font);

// ---- Push buttons and check boxes --------------------------------------------

// The default button of a dialog has a dark frame.
bool set_default_button(WindowId button, bool is_default);
bool is_default_button(WindowId button);
// Check boxes are not automatic: a click only notifies; the parent sets the mark.
bool set_check(WindowId check_box, bool checked);
bool is_checked(WindowId check_box);
// Presses a push button or check box as a click would (notifies when enabled).
bool click(WindowId control);

// ---- Combo boxes ----------------------------------------------------------------

int32_t combo_add(WindowId combo, std::string_view row); // its index, or -1
bool combo_clear(WindowId combo);
int32_t combo_count(WindowId combo);
std::string combo_row(WindowId combo, int32_t row);
// -1 or an index out of range clears the selection. Does not notify.
bool combo_set_selection(WindowId combo, int32_t row);
int32_t combo_selection(WindowId combo); // -1 when none
bool combo_show_list(WindowId combo, bool shown);
bool combo_list_shown(WindowId combo);
// The pop-up list window while it is shown (0 otherwise), for tests.
WindowId combo_list_window(WindowId combo);

// ---- Scroll bars -----------------------------------------------------------------

struct ScrollState {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t position = 0;
    int32_t page = 0; // rows seen at once (0: a square thumb)
};
// Sets the range; a maximum not above the minimum disables the bar. The
// position is clamped into the new range.
bool set_scroll_range(WindowId bar, int32_t minimum, int32_t maximum);
bool set_scroll_page(WindowId bar, int32_t page);
// Clamped to the range (less the page); returns false for a bad handle.
bool set_scroll_pos(WindowId bar, int32_t position);
bool scroll_state(WindowId bar, ScrollState& out);
// Whether the bar takes input: enabled and its range not empty.
bool scroll_bar_active(WindowId bar);

// ---- Text boxes --------------------------------------------------------------------

bool set_text_colors(WindowId box, Color text, Color back);
bool set_text_border(WindowId box, bool border);
bool set_text_scroll_bar(WindowId box, bool shown);
// The first visible line, and the number of lines after wrapping.
int32_t text_first_line(WindowId box);
int32_t text_line_count(WindowId box);
bool text_scroll_to(WindowId box, int32_t first_line);
// The scroll bar window inside the box (0 when it has none).
WindowId text_scroll_bar(WindowId box);

} // namespace platform::controls
