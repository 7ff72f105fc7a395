// The four suit symbols as filled shapes, and the colour of each suit.
// Suits are numbered as the game numbers them: 0 spades, 1 diamonds,
// 2 clubs, 3 hearts.
#pragma once

#include "game/assets/art/colour.h"

namespace art {

constexpr int kSpades = 0;
constexpr int kDiamonds = 1;
constexpr int kClubs = 2;
constexpr int kHearts = 3;

// Black and red suits, each pair in two slightly different tints: the
// shapes tell the suits apart, the tints only help.
Rgb suit_colour(int suit);
bool is_red(int suit);

// Adds the suit's outline, centred on (cx, cy) and `size` high, to the path.
void suit_path(cairo_t* cr, int suit, double cx, double cy, double size);

// Fills the suit symbol in its own colour.
void draw_suit(cairo_t* cr, int suit, double cx, double cy, double size);

} // namespace art
