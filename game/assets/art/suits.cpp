/*
 * Builds each suit symbol as a path in a unit box; suit_path translates and scales that box onto
 * the target point, so one outline serves every size. The shapes are Bézier curves, and clubs are
 * made of circles; spades and clubs add a separate stem subpath. draw_suit fills the path under
 * the nonzero winding rule, so overlapping subpaths fill as one solid shape. suit_colour and
 * suit_path fall back to hearts for any number other than 0, 1 or 2.
 */
#include "game/assets/art/suits.h"

#include <cmath>

namespace art {
namespace {

// Outlines in a unit box centred on the origin, y downwards.
void heart(cairo_t* cr) {
    // The outline starts at the bottom point, goes up the left lobe, dips to the notch at y -0.29,
    // and comes back down the right side; it spans -0.5 to 0.5 across.
    cairo_move_to(cr, 0, 0.48);
    cairo_curve_to(cr, -0.12, 0.32, -0.5, 0.1, -0.5, -0.17);
    cairo_curve_to(cr, -0.5, -0.38, -0.35, -0.48, -0.23, -0.48);
    cairo_curve_to(cr, -0.11, -0.48, -0.03, -0.41, 0, -0.29);
    cairo_curve_to(cr, 0.03, -0.41, 0.11, -0.48, 0.23, -0.48);
    cairo_curve_to(cr, 0.35, -0.48, 0.5, -0.38, 0.5, -0.17);
    cairo_curve_to(cr, 0.5, 0.1, 0.12, 0.32, 0, 0.48);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr) {
    // The sides bow inwards: the control points lie inside the straight lines between the tips,
    // and the side tips reach only ±0.39.
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.1, -0.33, 0.22, -0.16, 0.39, 0);
    cairo_curve_to(cr, 0.22, 0.16, 0.1, 0.33, 0, 0.5);
    cairo_curve_to(cr, -0.1, 0.33, -0.22, 0.16, -0.39, 0);
    cairo_curve_to(cr, -0.22, -0.16, -0.1, -0.33, 0, -0.5);
    cairo_close_path(cr);
}

// The flared foot that spades and clubs stand on.
void stem(cairo_t* cr, double top) {
    // A closed subpath that runs from a neck 0.1 wide at `top` and flares to 0.5 wide at the
    // bottom edge; it overlaps the body, and the winding fill joins the two.
    cairo_move_to(cr, -0.05, top);
    cairo_curve_to(cr, -0.06, 0.3, -0.13, 0.43, -0.25, 0.5);
    cairo_line_to(cr, 0.25, 0.5);
    cairo_curve_to(cr, 0.13, 0.43, 0.06, 0.3, 0.05, top);
    cairo_close_path(cr);
}

void spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, -0.12, -0.3, -0.5, -0.1, -0.5, 0.13);
    cairo_curve_to(cr, -0.5, 0.3, -0.37, 0.38, -0.25, 0.38);
    cairo_curve_to(cr, -0.14, 0.38, -0.06, 0.32, 0, 0.22);
    cairo_curve_to(cr, 0.06, 0.32, 0.14, 0.38, 0.25, 0.38);
    cairo_curve_to(cr, 0.37, 0.38, 0.5, 0.3, 0.5, 0.13);
    cairo_curve_to(cr, 0.5, -0.1, 0.12, -0.3, 0, -0.5);
    cairo_close_path(cr);
    stem(cr, 0.15);
}

void club(cairo_t* cr) {
    const double r = 0.225;
    // Without a new subpath, cairo_arc would draw a line from the current point to the start of
    // each circle. The small centre circle fills the gap between the three lobes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.265, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.265, 0.09, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.265, 0.09, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0.02, 0.12, 0, 2 * M_PI);
    stem(cr, 0.05);
}

} // namespace

Rgb suit_colour(int suit) {
    switch (suit) {
    case kSpades:
        return {18, 18, 30};
    case kClubs:
        return {14, 40, 34};
    case kDiamonds:
        return {214, 58, 8};
    default:
        return {196, 12, 44};
    }
}

bool is_red(int suit) {
    return suit == kDiamonds || suit == kHearts;
}

void suit_path(cairo_t* cr, int suit, double cx, double cy, double size) {
    cairo_save(cr);
    // Translating and then scaling sizes the shape about its centre. For example, a heart of size
    // 20 at (50, 50) has its bottom point 0.48 × 20 = 9.6 lower, at y 59.6.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
    case kSpades:
        spade(cr);
        break;
    case kDiamonds:
        diamond(cr);
        break;
    case kClubs:
        club(cr);
        break;
    default:
        heart(cr);
        break;
    }
    // Restoring undoes the transform but keeps the path, since the path is not part of the saved
    // state; later strokes by the caller are therefore not scaled by size.
    cairo_restore(cr);
}

void draw_suit(cairo_t* cr, int suit, double cx, double cy, double size) {
    suit_path(cr, suit, cx, cy, size);
    set_colour(cr, suit_colour(suit));
    // Set explicitly because the context may hold the even-odd rule, under which the overlapping
    // lobes and stem would leave holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
}

} // namespace art
