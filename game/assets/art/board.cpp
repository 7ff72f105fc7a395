/*
 * Draws two board pictures with cairo: the main window's backdrop and the victory banner. The
 * backdrop lays down felt, a 12 x 9 grid of empty spaces placed by cell_left and cell_top, title
 * art in the side panel, and the labelled hand row and three book rows in columns 14 .. 17. Text
 * helpers draw with whatever font and colour were set just before them, so each label's rules are
 * measured from the font selected right before the measurement.
 */
#include "game/assets/art/board.h"

#include "game/assets/art/emblem.h"
#include "game/assets/art/fonts.h"
#include "game/assets/art/palette.h"
#include "game/assets/art/spaces.h"

#include <cmath>

namespace art {
namespace {

constexpr double kBoardWidth = 721;
constexpr double kBoardHeight = 505;
// Row of the hand spaces; cell_top(5) = 224, so its label baseline sits at 217.
constexpr int kHandRow = 5;
// Side columns 14 .. 17 start at x = 521, and the last ends at cell_left(17) + 39 = 680, so side
// text centres on x = 600.5.
constexpr int kFirstSideColumn = 14;
constexpr int kLastSideColumn = 17;

// Converts 0 .. 255 channel values to cairo's 0 .. 1 range.
void add_stop(cairo_pattern_t* p, double at, Rgb c, double alpha = 1) {
    cairo_pattern_add_color_stop_rgba(p, at, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// A label over the side spaces: small capitals in cream between two gold
// rules, centred over columns 14 .. 17.
void side_label(cairo_t* cr, const char* text, double baseline) {
    const double left = cell_left(kFirstSideColumn);
    const double right = cell_left(kLastSideColumn) + 39;
    const double cx = (left + right) / 2;
    select_font(cr, Face::SerifBold, 15);
    // Half the text width plus an 8 px gap, so each gold rule stops short of the lettering on its
    // side.
    const double half = text_width(cr, text) / 2 + 8;
    set_colour(cr, palette::kCream);
    draw_text(cr, text, cx, baseline, Align::Centre);
    set_colour(cr, palette::kGold);
    cairo_set_line_width(cr, 1);
    // With a whole-number baseline the rule's y ends in .5, so the 1 px line falls on a single
    // pixel row.
    cairo_move_to(cr, left, baseline - 4.5);
    cairo_line_to(cr, cx - half, baseline - 4.5);
    cairo_move_to(cr, cx + half, baseline - 4.5);
    cairo_line_to(cr, right, baseline - 4.5);
    cairo_stroke(cr);
}

void side_note(cairo_t* cr, const char* text, double baseline) {
    const double cx = (cell_left(kFirstSideColumn) + cell_left(kLastSideColumn) + 39) / 2;
    select_font(cr, Face::Sans, 10);
    set_colour(cr, mix(palette::kCream, palette::kFelt, 0.3));
    draw_text(cr, text, cx, baseline, Align::Centre);
}

// The title art in the top of the side panel: the emblem and the name.
void title_art(cairo_t* cr) {
    // cx = (481 + 721) / 2 = 601, the middle of the panel right of the grid; the glow fades from
    // 0.9 alpha at radius 10 to clear at radius 110.
    const double cx = (cell_left(13) + kBoardWidth) / 2;
    cairo_pattern_t* glow = cairo_pattern_create_radial(cx, 80, 10, cx, 80, 110);
    add_stop(glow, 0, palette::kFeltLight, 0.9);
    add_stop(glow, 1, palette::kFeltLight, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, cx, 80, 110, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    draw_quill(cr, cx - 78, 120, cx + 92, 10, 13);
    draw_card_fan(cr, cx, 116, 66);
    draw_wordmark(cr, cx, 163, 38);
    select_font(cr, Face::Serif, 12);
    set_colour(cr, palette::kCream);
    draw_text(cr, "a game of books and orphans", cx, 183, Align::Centre);
}

} // namespace

// The int argument is unused; it keeps the same signature as the picture routines that do take the
// catalogue's argument.
void draw_board_backdrop(cairo_t* cr, int) {
    fill_all(cr, palette::kFelt);
    for (int x = 1; x <= 12; ++x)
        for (int y = 1; y <= 9; ++y)
            draw_empty_grid_space_at(cr, cell_left(x), cell_top(y));
    title_art(cr);
    // Hand label baseline cell_top(5) - 7 = 217; the Books label at cell_top(7) - 21 = 260 leaves
    // room for the note below it at 275.
    side_label(cr, "Your Hand", cell_top(kHandRow) - 7);
    for (int x = kFirstSideColumn; x <= kLastSideColumn; ++x)
        draw_empty_side_space_at(cr, cell_left(x), cell_top(kHandRow));
    side_label(cr, "Books", cell_top(7) - 21);
    side_note(cr, "aces to queens", cell_top(7) - 6);
    for (int x = kFirstSideColumn; x <= kLastSideColumn; ++x)
        for (int y = 7; y <= 9; ++y)
            draw_empty_side_space_at(cr, cell_left(x), cell_top(y));
}

void draw_victory_banner(cairo_t* cr, int) {
    constexpr double kW = 454, kH = 82;
    fill_all(cr, palette::kFelt);
    // A crimson plaque in a gold frame, lettered in gold.
    rounded_rect(cr, 1, 1, kW - 2, kH - 2, 10);
    // Vertical gradient over the banner's 82 px height, lightest crimson at the top; fill_preserve
    // keeps the rounded path so the same outline is then stroked 3 px in gold.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kH);
    add_stop(g, 0, {150, 20, 36});
    add_stop(g, 0.5, {112, 10, 26});
    add_stop(g, 1, {70, 6, 16});
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    set_colour(cr, palette::kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    rounded_rect(cr, 6.5, 6.5, kW - 13, kH - 13, 6);
    set_colour(cr, palette::kGoldLight);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Stars either side of the word.
    for (double x : {44.0, kW - 44}) {
        cairo_move_to(cr, x, kH / 2 - 16);
        // Five-pointed star: the path starts at the top point (radius 16, angle -90°), then 9 more
        // vertices step 36° apart, odd ones at inner radius 6.5 and even ones at 16; close_path
        // joins the tenth vertex back to the start.
        for (int i = 1; i < 10; ++i) {
            const double a = -M_PI / 2 + M_PI * i / 5;
            const double r = (i % 2) ? 6.5 : 16;
            cairo_line_to(cr, x + r * std::cos(a), kH / 2 + r * std::sin(a));
        }
        cairo_close_path(cr);
        set_colour(cr, palette::kGoldLight);
        cairo_fill(cr);
    }
    select_font(cr, Face::SerifBold, 50);
    // Drop shadow: the word is drawn first in dark crimson shifted by (2, 2.5), and save/restore
    // undoes the shift before the gold pass.
    cairo_save(cr);
    cairo_translate(cr, 2, 2.5);
    set_colour(cr, {40, 0, 8});
    draw_text(cr, "VICTORY", kW / 2, 60, Align::Centre);
    cairo_restore(cr);
    // The gold gradient runs over y 22 .. 60 and ends at the text baseline 60, light at the top
    // and dark at the foot.
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, 22, 0, 60);
    add_stop(gold, 0, {252, 236, 160});
    add_stop(gold, 0.55, palette::kGold);
    add_stop(gold, 1, palette::kGoldDark);
    cairo_set_source(cr, gold);
    draw_text(cr, "VICTORY", kW / 2, 60, Align::Centre);
    cairo_pattern_destroy(gold);
}

} // namespace art
