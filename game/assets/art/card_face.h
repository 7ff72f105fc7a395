// Card faces: one card of the 13 x 4 sheet at 39 x 55, in its normal and its
// dimmed ("not playable now") form. Cards are also drawn into the
// instruction diagrams, so they take their top-left corner.
#pragma once

#include <cairo.h>

namespace art {

constexpr double kCardWidth = 39;
constexpr double kCardHeight = 55;

// Adds the card's rounded outline (inside its 39 x 55 cell) to the path.
void card_outline(cairo_t* cr, double x, double y);

// A face-up card; rank 1 (ace) .. 13 (king), suit 0 .. 3.
void draw_card_face(cairo_t* cr, int suit, int rank, double x, double y);

// The same card washed out towards grey and crossed by faint hatching, so
// that it reads as unavailable while its rank and suit stay readable.
void draw_card_dimmed(cairo_t* cr, int suit, int rank, double x, double y);

// The sheets of items 26 and 33: column rank - 1, row suit.
void draw_face_sheet(cairo_t* cr, int dimmed);

} // namespace art
