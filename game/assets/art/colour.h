// Colours of the artwork, 0 .. 255 per channel, and the few drawing helpers
// every picture uses.
#pragma once

#include <cairo.h>

namespace art {

struct Rgb {
    int r, g, b;
};

// A colour between a and b: t = 0 gives a, t = 1 gives b.
constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(a.r + (b.r - a.r) * t + 0.5),
            static_cast<int>(a.g + (b.g - a.g) * t + 0.5),
            static_cast<int>(a.b + (b.b - a.b) * t + 0.5)};
}

void set_colour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Adds a rectangle with corners rounded by radius r to the current path.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// Fills the whole target with c.
void fill_all(cairo_t* cr, Rgb c);

} // namespace art
