// The 22 card backs, in the order of the settings list ("Sunburst
// (Default)", "Classic Blue", ... "Yellow and Brown"). Each is drawn into a
// 39 x 55 card at (0, 0).
#pragma once

#include <cairo.h>

namespace art {

constexpr int kCardBackCount = 22;

// The name the settings list shows for back `number` (1 .. 22).
const char* card_back_name(int number);

// Draws back `number` (1 .. 22) with the card's top-left at (x, y).
void draw_card_back_at(cairo_t* cr, int number, double x, double y);

// Picture routine of items 4 .. 25: back `number` at (0, 0) on felt.
void draw_card_back(cairo_t* cr, int number);

} // namespace art
