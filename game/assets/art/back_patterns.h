// The patterns of the card backs. Each fills the design area inside the
// card's margin, kBackPatternWidth x kBackPatternHeight from (0, 0), in the
// colours given.
#pragma once

#include "game/assets/art/colour.h"

namespace art {

constexpr double kBackPatternWidth = 35;
constexpr double kBackPatternHeight = 51;

struct BackColours {
    Rgb main;
    Rgb accent;
    Rgb dark;
};

void sunburst(cairo_t* cr, const BackColours& c);
void classic_lattice(cairo_t* cr, const BackColours& c);
void blue_and_gold(cairo_t* cr, const BackColours& c);
void dark_orange(cairo_t* cr, const BackColours& c);
void fancy(cairo_t* cr, const BackColours& c);
void lake(cairo_t* cr, const BackColours& c);
void lily(cairo_t* cr, const BackColours& c);
void metallic(cairo_t* cr, const BackColours& c);
void simple(cairo_t* cr, const BackColours& c);
void steel(cairo_t* cr, const BackColours& c);
void swirls(cairo_t* cr, const BackColours& c);
void swirls_many(cairo_t* cr, const BackColours& c);
void tartan(cairo_t* cr, const BackColours& c);
void yellow_and_brown(cairo_t* cr, const BackColours& c);

} // namespace art
