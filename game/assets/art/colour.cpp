/*
 * Helpers that turn 0 .. 255 colours into cairo sources, add a rounded-rectangle path and paint a
 * whole target.
 */
#include "game/assets/art/colour.h"

#include <cmath>

namespace art {

void set_colour(cairo_t* cr, Rgb c, double alpha) {
    // Each channel is divided by 255.0, so 255 gives 1.0 and 128 about 0.502.
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    // Four quarter arcs run clockwise from the top-right corner, and cairo joins each arc to the
    // last point with a straight edge; a radius above half of w or h makes the edges cross.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fill_all(cairo_t* cr, Rgb c) {
    // The save and restore leave the caller's source as it was.
    cairo_save(cr);
    set_colour(cr, c);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace art
