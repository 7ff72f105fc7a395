/*
 * Draws the empty board spaces and the legal-move mark, each at a given top-left corner, as a felt
 * rectangle with a card-shaped hollow in it. The side space adds a dashed line on top of the
 * hollow, and the legal mark draws on top of a full grid space. Each _at routine saves and
 * restores the cairo state, so the dash, line width, caps and colour it sets do not reach the
 * caller. The picture routines draw at the origin and ignore their variant.
 */
#include "game/assets/art/spaces.h"

#include "game/assets/art/card_face.h"
#include "game/assets/art/palette.h"

#include <cmath>

namespace art {
namespace {

// A card-shaped hollow in the felt: darker inside, lit along the bottom and
// right edges as if pressed in.
void hollow(cairo_t* cr, double x, double y) {
    card_outline(cr, x, y);
    set_colour(cr, palette::kFeltDark);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    // One-unit strokes on half-unit coordinates cover whole pixels at 1x. The lit bottom and right
    // edges go first, then the darker top and left edges, which share the end points (1.5, 53.5)
    // and (37.5, 1.5).
    cairo_move_to(cr, x + 1.5, y + 53.5);
    cairo_line_to(cr, x + 37.5, y + 53.5);
    cairo_line_to(cr, x + 37.5, y + 1.5);
    set_colour(cr, palette::kFeltLight);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 1.5, y + 53.5);
    cairo_line_to(cr, x + 1.5, y + 1.5);
    cairo_line_to(cr, x + 37.5, y + 1.5);
    // The shadow edge is a mix of the hollow's dark felt with black.
    set_colour(cr, mix(palette::kFeltDark, {0, 0, 0}, 0.35));
    cairo_stroke(cr);
}

} // namespace

void draw_empty_grid_space_at(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    set_colour(cr, palette::kFelt);
    // Filling the whole cell first makes the corners outside the rounded card outline flat felt,
    // matching the backdrop.
    cairo_rectangle(cr, x, y, kCardWidth, kCardHeight);
    cairo_fill(cr);
    hollow(cr, x, y);
    cairo_restore(cr);
}

void draw_empty_side_space_at(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    set_colour(cr, palette::kFelt);
    cairo_rectangle(cr, x, y, kCardWidth, kCardHeight);
    cairo_fill(cr);
    hollow(cr, x, y);
    // A dashed gold line marks the places off the grid.
    rounded_rect(cr, x + 3.5, y + 3.5, kCardWidth - 7, kCardHeight - 7, 2);
    const double dash[] = {3, 2};
    // The dash set here lasts only until the cairo_restore below.
    cairo_set_dash(cr, dash, 2, 0);
    set_colour(cr, mix(palette::kGold, palette::kFeltDark, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_legal_mark_at(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    draw_empty_grid_space_at(cr, x, y);
    // A glowing yellow edge and a tick in a ring: "this space is open".
    rounded_rect(cr, x + 1.5, y + 1.5, kCardWidth - 3, kCardHeight - 3, 2.5);
    // A translucent green wash at half alpha over the hollow; fill_preserve keeps the path so the
    // yellow outline traces the same shape.
    set_colour(cr, {120, 180, 60}, 0.5);
    cairo_fill_preserve(cr);
    set_colour(cr, {252, 224, 64});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double cx = x + kCardWidth / 2, cy = y + kCardHeight / 2;
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    set_colour(cr, {252, 224, 64});
    cairo_fill(cr);
    // The tick is stroked in the same colour as kFeltDark, the floor of the hollow.
    cairo_move_to(cr, cx - 5.5, cy + 0.5);
    cairo_line_to(cr, cx - 1.5, cy + 4.5);
    cairo_line_to(cr, cx + 5.5, cy - 4);
    set_colour(cr, {16, 74, 41});
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_empty_grid_space(cairo_t* cr, int) {
    draw_empty_grid_space_at(cr, 0, 0);
}

void draw_empty_side_space(cairo_t* cr, int) {
    draw_empty_side_space_at(cr, 0, 0);
}

void draw_legal_mark(cairo_t* cr, int) {
    draw_legal_mark_at(cr, 0, 0);
}

} // namespace art
