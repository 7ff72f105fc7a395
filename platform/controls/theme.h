// The classic bevelled look shared by the standard controls and the menus:
// the system colours, 3D edges, focus rectangles and small glyphs.
#pragma once

#include "platform/platform.h"

namespace platform::theme {

constexpr Color face = rgb(192, 192, 192);        // button face, menus, dialogs
constexpr Color highlight = rgb(255, 255, 255);   // lit outer edge
constexpr Color light = rgb(223, 223, 223);       // lit inner edge
constexpr Color shadow = rgb(128, 128, 128);      // shaded inner edge, grey text
constexpr Color dark_shadow = rgb(0, 0, 0);       // shaded outer edge, default button frame
constexpr Color window_back = rgb(255, 255, 255); // text fields and lists
constexpr Color text = rgb(0, 0, 0);
constexpr Color selection = rgb(0, 0, 128); // selected rows and menu items
constexpr Color selection_text = rgb(255, 255, 255);
constexpr Color grey_text = shadow;
// The dithered track of a scroll bar is drawn as this flat colour.
constexpr Color scroll_track = rgb(224, 224, 224);

// The font controls use unless they are given another.
FontSpec default_font();
// A shared handle of the default font (created on first use; 0 if no font
// file can be loaded, in which case text is simply not drawn).
FontId default_font_handle();

// A context on a 1 x 1 bitmap for measuring text outside painting.
DcId measure_dc();

// One-pixel lines and frames, right and bottom edges excluded as for Rect.
void hline(DcId dc, int32_t x0, int32_t x1, int32_t y, Color c);
void vline(DcId dc, int32_t x, int32_t y0, int32_t y1, Color c);
// A frame with its top and left sides in `top_left`, the others in `bottom_right`.
void frame(DcId dc, const Rect& r, Color top_left, Color bottom_right);

// Edges two pixels wide. Each returns the rectangle inside the edge.
Rect raised_edge(DcId dc, const Rect& r);       // buttons, scroll bar parts
Rect sunken_edge(DcId dc, const Rect& r);       // text fields, combo boxes, check boxes
Rect pushed_edge(DcId dc, const Rect& r);       // a push button held down (flat dark frame)
Rect outer_raised_edge(DcId dc, const Rect& r); // menus and pop-ups (lit outside)
// The etched line pair of group boxes and separators.
void etched_frame(DcId dc, const Rect& r);
void etched_hline(DcId dc, int32_t x0, int32_t x1, int32_t y);

// Dotted focus rectangle (every other pixel), drawn in black.
void focus_rect(DcId dc, const Rect& r);

enum class Direction { up, down, left, right };
// A solid triangle of `size` rows (the base is 2 * size - 1 pixels) centred in `box`.
void arrow(DcId dc, const Rect& box, Direction d, int32_t size, Color c);
// The 7 x 7 check mark with its top-left at `at`.
void check_mark(DcId dc, Point at, Color c);

// The caption as shown: "&x" becomes "x" and "&&" becomes "&".
std::string without_mnemonics(std::string_view text);

// Text drawn greyed the classic way: a white copy one pixel down and right,
// then the text in the shadow colour.
void embossed_text_box(DcId dc, const Rect& box, std::string_view text, uint32_t flags);

} // namespace platform::theme
