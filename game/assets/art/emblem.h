// The game's emblem, a fan of four cards with a quill laid across it, and
// the pictures built on it: the title art of the board, the About and
// splash backdrop and the icon.
#pragma once

#include <cairo.h>

namespace art {

// The fan of cards (one per suit) pivoting about (cx, cy), cards `h` high.
void draw_card_fan(cairo_t* cr, double cx, double cy, double h);

// A quill feather from its nib at (x0, y0) to its tip at (x1, y1).
void draw_quill(cairo_t* cr, double x0, double y0, double x1, double y1, double width);

// The word "Quillmoor" in the title lettering, centred on cx at baseline y.
void draw_wordmark(cairo_t* cr, double cx, double y, double size);

// Variants of draw_icon: the item sits on the window face colour; the
// desktop icon leaves the corners outside the rounded felt transparent.
constexpr int kIconOnWindowFace = 0;
constexpr int kIconClearCorners = 1;

// Picture routines of items 43 (About/splash backdrop) and 44 (icon, in
// 32 x 32 units).
void draw_about_backdrop(cairo_t* cr, int);
void draw_icon(cairo_t* cr, int variant);

} // namespace art
