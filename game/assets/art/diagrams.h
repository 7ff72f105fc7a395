// The eleven pictures of the Instructions window (items 45 .. 55), each
// showing what its topic explains, drawn from the same cards, spaces and
// window pieces as the game. Where a diagram is taller than the window's
// 195-pixel diagram area, what matters lies in its top 195 rows.
#pragma once

#include <cairo.h>

namespace art {

void draw_diagram_books(cairo_t* cr, int);
void draw_diagram_hand(cairo_t* cr, int);
void draw_diagram_legal_moves(cairo_t* cr, int);
void draw_diagram_orphans(cairo_t* cr, int);
void draw_diagram_cheating(cairo_t* cr, int);
void draw_diagram_statistics(cairo_t* cr, int);
void draw_diagram_settings_menu(cairo_t* cr, int);
void draw_diagram_new_game_options(cairo_t* cr, int);
void draw_diagram_card_backs(cairo_t* cr, int);
void draw_diagram_other_options(cairo_t* cr, int);
void draw_diagram_strategy(cairo_t* cr, int);

} // namespace art
