/*
 * Draws a court card's portrait panel: a tinted rounded frame, a robe in the suit colour and one
 * of three heads chosen by rank. draw_court_panel moves to the panel's corner and clips to the
 * frame, so the robe and headwear stay inside the rounded corners. The helpers then draw in
 * panel-local units, with the head centred 25 units above the bottom. Each helper sets its own
 * colour and line width before it fills or strokes. Drawing order therefore decides only what
 * covers what.
 */
#include "game/assets/art/court.h"

#include "game/assets/art/palette.h"
#include "game/assets/art/suits.h"

#include <cmath>

namespace art {
namespace {

constexpr Rgb kSkin{240, 200, 160};
constexpr Rgb kHairDark{96, 56, 24};
constexpr Rgb kHairGold{206, 150, 52};
constexpr Rgb kBeard{150, 150, 156};

// Shoulders and robe with a gold hem at the neck.
void robe(cairo_t* cr, int suit, double w, double h) {
    const Rgb c = suit_colour(suit);
    // The robe rises from both bottom corners to a neck 8 units wide at 18 units above the bottom
    // edge.
    cairo_move_to(cr, 1, h);
    cairo_curve_to(cr, 1, h - 10, 3, h - 16, w / 2 - 4, h - 18);
    cairo_line_to(cr, w / 2 + 4, h - 18);
    cairo_curve_to(cr, w - 3, h - 16, w - 1, h - 10, w - 1, h);
    cairo_close_path(cr);
    set_colour(cr, c);
    cairo_fill(cr);
    // Ermine collar.
    cairo_move_to(cr, w / 2 - 6, h - 17);
    cairo_curve_to(cr, w / 2 - 3, h - 12, w / 2 + 3, h - 12, w / 2 + 6, h - 17);
    set_colour(cr, palette::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A small suit badge on the chest.
    cairo_arc(cr, w / 2, h - 6.5, 3.6, 0, 2 * M_PI);
    set_colour(cr, palette::kCardFace);
    cairo_fill(cr);
    draw_suit(cr, suit, w / 2, h - 6.5, 5);
}

void head(cairo_t* cr, double cx, double cy) {
    cairo_arc(cr, cx, cy, 4.6, 0, 2 * M_PI);
    set_colour(cr, kSkin);
    cairo_fill(cr);
    // Eyes.
    set_colour(cr, palette::kInk);
    cairo_arc(cr, cx - 1.7, cy - 0.4, 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx + 1.7, cy - 0.4, 0.6, 0, 2 * M_PI);
    cairo_fill(cr);
}

void king(cairo_t* cr, double cx, double cy) {
    // Beard below the face.
    cairo_move_to(cr, cx - 4.6, cy);
    cairo_curve_to(cr, cx - 4.5, cy + 6, cx - 1.5, cy + 8.5, cx, cy + 9);
    cairo_curve_to(cr, cx + 1.5, cy + 8.5, cx + 4.5, cy + 6, cx + 4.6, cy);
    cairo_close_path(cr);
    set_colour(cr, kBeard);
    cairo_fill(cr);
    head(cr, cx, cy - 0.5);
    // A grey mouth line is stroked across the beard.
    cairo_move_to(cr, cx - 3, cy + 2.6);
    cairo_line_to(cr, cx + 3, cy + 2.6);
    set_colour(cr, {90, 90, 96});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A tall crown of three points.
    const double b = cy - 4, t = cy - 12.5;
    cairo_move_to(cr, cx - 5.5, b);
    cairo_line_to(cr, cx - 6, t);
    cairo_line_to(cr, cx - 3, b - 4);
    cairo_line_to(cr, cx, t - 1);
    cairo_line_to(cr, cx + 3, b - 4);
    cairo_line_to(cr, cx + 6, t);
    cairo_line_to(cr, cx + 5.5, b);
    cairo_close_path(cr);
    set_colour(cr, palette::kGold);
    // fill_preserve keeps the crown path for the dark outline stroked next.
    cairo_fill_preserve(cr);
    set_colour(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // A red jewel sits 2 units above the crown's base, on the centre line.
    cairo_arc(cr, cx, b - 2, 1.1, 0, 2 * M_PI);
    set_colour(cr, {190, 20, 40});
    cairo_fill(cr);
}

void queen(cairo_t* cr, double cx, double cy) {
    // Long hair falling to the shoulders behind the face.
    cairo_move_to(cr, cx - 6, cy + 8);
    cairo_curve_to(cr, cx - 7.5, cy, cx - 7, cy - 7, cx, cy - 7);
    cairo_curve_to(cr, cx + 7, cy - 7, cx + 7.5, cy, cx + 6, cy + 8);
    cairo_close_path(cr);
    set_colour(cr, kHairGold);
    cairo_fill(cr);
    head(cr, cx, cy);
    // The half arc from 0 to pi lies below its centre, giving a smile 2.4 below the face centre.
    cairo_arc(cr, cx, cy + 2.4, 1.1, 0, M_PI);
    set_colour(cr, {190, 40, 60});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // A low coronet with pearls.
    cairo_move_to(cr, cx - 4.5, cy - 4.5);
    cairo_curve_to(cr, cx - 3, cy - 9, cx + 3, cy - 9, cx + 4.5, cy - 4.5);
    cairo_close_path(cr);
    set_colour(cr, palette::kGold);
    cairo_fill(cr);
    set_colour(cr, palette::kCream);
    // With i = -1, 0, 1 the pearls sit at x offsets -2.6, 0 and 2.6; the outer two are 0.9 lower
    // (cy - 7.3 against cy - 8.2) to follow the coronet's curve.
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, cx + 2.6 * i, cy - 8.2 + std::abs(i) * 0.9, 1.0, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void jack(cairo_t* cr, int suit, double cx, double cy) {
    // Short hair under the cap.
    cairo_arc(cr, cx, cy - 0.5, 5.4, M_PI * 0.85, M_PI * 2.15);
    set_colour(cr, kHairDark);
    cairo_fill(cr);
    head(cr, cx, cy);
    cairo_move_to(cr, cx - 1.6, cy + 2.4);
    cairo_line_to(cr, cx + 1.6, cy + 2.4);
    set_colour(cr, {150, 70, 60});
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // A flat cap in the suit's colour, and a long feather.
    cairo_move_to(cr, cx - 6.5, cy - 3.5);
    cairo_curve_to(cr, cx - 5, cy - 9.5, cx + 5, cy - 9.5, cx + 6.5, cy - 3.5);
    cairo_close_path(cr);
    set_colour(cr, suit_colour(suit));
    cairo_fill(cr);
    // The feather starts on the cap and sweeps up and to the right to a point 16 above the face
    // centre.
    cairo_move_to(cr, cx + 2, cy - 7.5);
    cairo_curve_to(cr, cx + 5, cy - 13, cx + 8, cy - 14.5, cx + 9.5, cy - 16);
    cairo_curve_to(cr, cx + 8, cy - 11, cx + 6, cy - 8, cx + 3.5, cy - 6.5);
    cairo_close_path(cr);
    set_colour(cr, palette::kGold);
    cairo_fill(cr);
}

} // namespace

void draw_court_panel(cairo_t* cr, int suit, int rank, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The half-unit inset puts the 1-unit border stroke on whole pixels at 1x.
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 2);
    // The background is 55% of the way from the card face to light gold.
    set_colour(cr, mix(palette::kCardFace, palette::kGoldLight, 0.55));
    cairo_fill_preserve(cr);
    // The inner save ends the clip at its restore, so the border stroke after it is not clipped;
    // cairo_clip also uses up the path.
    cairo_save(cr);
    cairo_clip(cr);
    robe(cr, suit, w, h);
    const double cx = w / 2, cy = h - 25;
    // Only 13 and 12 are tested; any other rank draws the jack.
    if (rank == 13)
        king(cr, cx, cy);
    else if (rank == 12)
        queen(cr, cx, cy);
    else
        jack(cr, suit, cx, cy);
    cairo_restore(cr);
    // The frame path is built again because the clip used up the first one.
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 2);
    set_colour(cr, suit_colour(suit));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace art
