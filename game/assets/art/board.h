// The board: the backdrop of the main window (item 28) and the victory
// banner (item 29).
#pragma once

#include <cairo.h>

namespace art {

// Pixel position of a board cell's top-left corner, as the game draws it.
constexpr double cell_left(int column) {
    return column * 40.0 - 39;
}
constexpr double cell_top(int row) {
    return row * 56.0 - 55;
}

void draw_board_backdrop(cairo_t* cr, int);
void draw_victory_banner(cairo_t* cr, int);

} // namespace art
