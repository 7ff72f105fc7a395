/*
 * Draws playing cards with cairo, each within 0 .. 39 x 0 .. 55 after a translate to its top-left.
 * draw_card_body paints the face, the centre art chosen by rank, and the corner index.
 * draw_card_face and draw_card_dimmed wrap it in save, translate and restore, and the dimmed form
 * adds a grey wash and hatching clipped to the outline. draw_face_sheet tiles all 52 cards into a
 * 507 x 220 sheet.
 */
#include "game/assets/art/card_face.h"

#include "game/assets/art/court.h"
#include "game/assets/art/fonts.h"
#include "game/assets/art/palette.h"
#include "game/assets/art/suits.h"

#include <cmath>

namespace art {
namespace {

// Rank 1 .. 13 maps to kLabels[rank - 1]: rank 1 gives "A" and rank 13 gives "K".
const char* rank_label(int rank) {
    static const char* const kLabels[] = {"A", "2", "3",  "4", "5", "6", "7",
                                          "8", "9", "10", "J", "Q", "K"};
    return kLabels[rank - 1];
}

// Rank and small suit in the top-left corner.
void draw_index(cairo_t* cr, int suit, int rank) {
    set_colour(cr, suit_colour(suit));
    // Rank 10 has the only two-character label, so it is set a point smaller.
    select_font(cr, Face::SansCondensedBold, rank == 10 ? 13 : 14);
    draw_text(cr, rank_label(rank), 8.5, 13, Align::Centre);
    draw_suit(cr, suit, 8.5, 20.5, 9);
}

// The ace's suit stands in a ring of the suit's colour.
void draw_ace_centre(cairo_t* cr, int suit) {
    const Rgb c = suit_colour(suit);
    cairo_arc(cr, 24, 36, 13.5, 0, 2 * M_PI);
    set_colour(cr, mix(palette::kCardFace, c, 0.12));
    cairo_fill_preserve(cr);
    set_colour(cr, c, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    draw_suit(cr, suit, 24, 36, 19);
}

void draw_card_body(cairo_t* cr, int suit, int rank) {
    card_outline(cr, 0, 0);
    set_colour(cr, palette::kCardFace);
    cairo_fill_preserve(cr);
    set_colour(cr, palette::kCardEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Ranks 11 .. 13 get the court panel, the ace gets the ringed suit, and ranks 2 .. 10 get one
    // large suit sign at the centre; the index is drawn last, over the centre art.
    if (rank >= 11) {
        draw_court_panel(cr, suit, rank, 15, 4, 21, 47);
    } else if (rank == 1) {
        draw_ace_centre(cr, suit);
    } else {
        draw_suit(cr, suit, 24, 36, 21);
    }
    draw_index(cr, suit, rank);
}

} // namespace

void card_outline(cairo_t* cr, double x, double y) {
    rounded_rect(cr, x + 0.5, y + 0.5, kCardWidth - 1, kCardHeight - 1, 3);
}

void draw_card_face(cairo_t* cr, int suit, int rank, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    draw_card_body(cr, suit, rank);
    cairo_restore(cr);
}

void draw_card_dimmed(cairo_t* cr, int suit, int rank, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The body is drawn into a group and then painted, so it is composited as one image before the
    // wash goes over it.
    cairo_push_group(cr);
    draw_card_body(cr, suit, rank);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    // Wash the card towards a cool grey, inside its outline only.
    card_outline(cr, 0, 0);
    cairo_clip(cr);
    set_colour(cr, {128, 132, 140}, 0.55);
    cairo_paint(cr);
    set_colour(cr, {70, 74, 84}, 0.22);
    cairo_set_line_width(cr, 1);
    // Hatching at 45°: each line runs from (d, 55) up to (d + 55, 0), and d from -55 to 35 in
    // steps of 5 gives 19 lines that cross the whole card under the clip.
    for (double d = -55; d < 39; d += 5) {
        cairo_move_to(cr, d, 55);
        cairo_line_to(cr, d + 55, 0);
    }
    cairo_stroke(cr);
    // The clip is reset before the final border so that the outer half of the 1 px grey stroke is
    // not cut away.
    cairo_reset_clip(cr);
    card_outline(cr, 0, 0);
    set_colour(cr, {80, 80, 80});
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_face_sheet(cairo_t* cr, int dimmed) {
    fill_all(cr, palette::kFelt);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            // Column rank - 1 and row suit: 13 x 39 = 507 and 4 x 55 = 220 fill the sheet edge to
            // edge, so suit 2, rank 12 lands at (429, 110).
            const double x = (rank - 1) * kCardWidth, y = suit * kCardHeight;
            if (dimmed)
                draw_card_dimmed(cr, suit, rank, x, y);
            else
                draw_card_face(cr, suit, rank, x, y);
        }
    }
}

} // namespace art
