// The spaces of the board without a card: an empty grid space, an empty
// hand or books space, and the mark on a space where the held card may go.
// Each fills a 39 x 55 cell from its top-left (x, y).
#pragma once

#include <cairo.h>

namespace art {

void draw_empty_grid_space_at(cairo_t* cr, double x, double y);
void draw_empty_side_space_at(cairo_t* cr, double x, double y);
void draw_legal_mark_at(cairo_t* cr, double x, double y);

// Picture routines of items 39, 40 and 32.
void draw_empty_grid_space(cairo_t* cr, int);
void draw_empty_side_space(cairo_t* cr, int);
void draw_legal_mark(cairo_t* cr, int);

} // namespace art
