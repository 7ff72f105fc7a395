/*
 * Draws the Instructions window's diagrams: small boards of cards and spaces on felt, and mock
 * dialogs and menus in window colours. Board diagrams list their cells in row order and pass them
 * to board. board places each cell at the 40 x 56 pitch and lets cell_at choose between an empty
 * space, a legal mark, a card or nothing. Dialog diagrams are built from the ui pieces, with the
 * platform icon drawn through icon_at. Every draw_diagram function paints its whole target first
 * and ignores its int argument.
 */
#include "game/assets/art/diagrams.h"

#include "game/assets/art/card_backs.h"
#include "game/assets/art/card_face.h"
#include "game/assets/art/emblem.h"
#include "game/assets/art/fonts.h"
#include "game/assets/art/mock_ui.h"
#include "game/assets/art/palette.h"
#include "game/assets/art/spaces.h"
#include "game/assets/art/suits.h"

#include <cmath>

namespace art {
namespace {

// A card on a diagram's little board, "r:s" codes: rank 1 .. 13, suit 0 .. 3;
// rank 0 is an empty grid space, -1 a legal-space mark, -2 nothing.
struct Cell {
    int rank, suit;
};
constexpr Cell kEmpty{0, 0};
constexpr Cell kMark{-1, 0};

void cell_at(cairo_t* cr, Cell c, double x, double y) {
    // Only 0, -1 and positive ranks draw anything; -2 and any other negative value fall through
    // all branches.
    if (c.rank == 0)
        draw_empty_grid_space_at(cr, x, y);
    else if (c.rank == -1)
        draw_legal_mark_at(cr, x, y);
    else if (c.rank > 0)
        draw_card_face(cr, c.suit, c.rank, x, y);
}

// Cells in rows of `columns`, at the board's 40 x 56 pitch from (x, y).
template <size_t N>
void board(cairo_t* cr, const Cell (&cells)[N], int columns, double x, double y) {
    // i % columns gives the column and i / columns the row; with 4 columns, i = 5 lands at (x +
    // 40, y + 56).
    for (size_t i = 0; i < N; ++i)
        cell_at(cr, cells[i], x + 40.0 * (i % columns), y + 56.0 * (i / columns));
}

void gold_outline(cairo_t* cr, double x, double y, double w, double h) {
    rounded_rect(cr, x, y, w, h, 4);
    // The outline is stroked 2 units wide in bright gold with corners of radius 4.
    set_colour(cr, {252, 224, 64});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void arrow(cairo_t* cr, double x0, double y, double x1) {
    set_colour(cr, palette::kCream);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, x0, y);
    // The shaft stops 7 short of x1, inside the head, which is 9 long and 14 tall.
    cairo_line_to(cr, x1 - 7, y);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y);
    cairo_line_to(cr, x1 - 9, y - 7);
    cairo_line_to(cr, x1 - 9, y + 7);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void caption(cairo_t* cr, const char* text, double cx, double baseline) {
    select_font(cr, Face::SerifBold, 12);
    set_colour(cr, palette::kCream);
    draw_text(cr, text, cx, baseline, Align::Centre);
}

void key_cap(cairo_t* cr, const char* text, double x, double y, double w) {
    // Half-unit offsets put the 1-unit key outline on whole pixels; the label is centred on the
    // key, 13 below its top.
    rounded_rect(cr, x + 0.5, y + 0.5, w, 17, 3);
    set_colour(cr, {226, 224, 214});
    cairo_fill_preserve(cr);
    set_colour(cr, {90, 90, 84});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    select_font(cr, Face::SansBold, 10);
    set_colour(cr, palette::kInk);
    draw_text(cr, text, x + w / 2 + 0.5, y + 13, Align::Centre);
}

// The platform icon drawn at (x, y) inside its own 32 x 32 clip.
void icon_at(cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, 32, 32);
    // The clip matters because draw_icon with kIconOnWindowFace paints the whole clip area;
    // without it the icon's backdrop would cover the diagram.
    cairo_clip(cr);
    draw_icon(cr, kIconOnWindowFace);
    cairo_restore(cr);
}

} // namespace

void draw_diagram_books(cairo_t* cr, int) {
    fill_all(cr, palette::kFelt);
    // Four sevens in a square make a book; it goes to the books area.
    const Cell cells[] = {{6, kClubs}, {7, kSpades},   {7, kHearts}, kEmpty,
                          kEmpty,      {7, kDiamonds}, {7, kClubs},  {8, kClubs}};
    board(cr, cells, 4, 6, 17);
    // The outline at (44, 15), 81 x 115, frames the square of sevens; board places column 1 at x
    // 46 and row 0 at y 17.
    gold_outline(cr, 44, 15, 81, 115);
    arrow(cr, 172, 73, 204);
    caption(cr, "Books", 233, 36);
    // The empty side space is drawn first and the seven of spades covers it, in the books area at
    // the arrow's head.
    draw_empty_side_space_at(cr, 214, 45);
    draw_card_face(cr, kSpades, 7, 214, 45);
}

void draw_diagram_hand(cairo_t* cr, int) {
    fill_all(cr, palette::kFelt);
    caption(cr, "Your Hand", 82.5, 16);
    const double y = 28;
    draw_card_face(cr, kHearts, 9, 3, y);
    draw_card_face(cr, kClubs, 4, 43, y);
    draw_empty_side_space_at(cr, 83, y);
    // A card back covers the third empty side space; the fourth stays empty.
    draw_card_back_at(cr, 1, 83, y);
    draw_empty_side_space_at(cr, 123, y);
}

void draw_diagram_legal_moves(cairo_t* cr, int) {
    fill_all(cr, palette::kFelt);
    // Where the five of hearts may go: beside cards of its rank or suit only.
    const Cell cells[] = {{5, kSpades}, kMark,        {2, kHearts}, kEmpty,        {9, kHearts},
                          kMark,        {13, kClubs}, kEmpty,       {5, kDiamonds}};
    // A 3 x 3 board with the nine of hearts in the centre, legal marks at indices 1 and 5, and
    // empty spaces at 3 and 7.
    board(cr, cells, 3, 4, 4);
    caption(cr, "held", 151.5, 72);
    draw_card_face(cr, kHearts, 5, 132, 80);
    // The Shift key cap is drawn under the held five of hearts.
    key_cap(cr, "Shift", 130, 144, 40);
}

void draw_diagram_orphans(cairo_t* cr, int) {
    fill_all(cr, palette::kFelt);
    // A card with empty spaces on every side: an orphan.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                draw_empty_grid_space_at(cr, 8 + 40 * dx, 8 + 56 * dy);
    draw_card_face(cr, kDiamonds, 8, 8, 8);
}

void draw_diagram_cheating(cairo_t* cr, int) {
    fill_all(cr, palette::kUiFace);
    ui::window(cr, 0, 0, 345, 148, "Cheat Warning");
    // top is the first row below the window frame and title bar, and every piece of the dialog is
    // placed from it.
    const double top = ui::kFrame + ui::kTitleHeight;
    icon_at(cr, 12, top + 10);
    ui::font(cr, 11);
    set_colour(cr, palette::kUiDark);
    ui::wrapped(cr,
                "Dealing more cards when you still have playable cards in your hand is "
                "considered \"cheating\".",
                54, top + 22, 278, 15);
    // The check box is drawn unchecked.
    ui::check_box(cr, 12, top + 98, "Always cheat, never ask", false, 10);
    ui::button(cr, 182, top + 94, 64, 22, "Cheat");
    ui::button(cr, 254, top + 94, 80, 22, "Don't Cheat", true);
}

void draw_diagram_statistics(cairo_t* cr, int) {
    fill_all(cr, palette::kUiFace);
    ui::window(cr, 0, 0, 271, 299, "Statistics");
    const double top = ui::kFrame + ui::kTitleHeight;
    icon_at(cr, 14, top + 10);
    select_font(cr, Face::SansBold, 13);
    set_colour(cr, palette::kUiDark);
    draw_text(cr, "Game Statistics", 56, top + 31);
    const char* labels[] = {"Games won:", "Games won with \"cheating\":", "Games lost:"};
    struct Group {
        const char* name;
        int counts[3];
    };
    // Each group's three counts line up with the three labels above it.
    const Group groups[] = {{"Standard Games", {12, 3, 7}}, {"Easy Games", {21, 1, 4}}};
    for (int g = 0; g < 2; ++g) {
        // The group boxes are 79 high and 87 apart, leaving 8 between them.
        const double y = top + 54 + 87 * g;
        ui::group_box(cr, 14, y, 243, 79, groups[g].name);
        for (int i = 0; i < 3; ++i) {
            // Label rows are 16 apart, starting 32 below the group's top; counts are right-aligned
            // at x 236 on the same baselines.
            ui::label(cr, 32, y + 32 + 16 * i, labels[i]);
            ui::font(cr, 11);
            draw_text(cr, std::to_string(groups[g].counts[i]), 236, y + 32 + 16 * i, Align::Right);
        }
    }
    ui::button(cr, 80, top + 236, 90, 22, "Clear Stats");
    ui::button(cr, 185, top + 236, 72, 22, "OK", true);
}

void draw_diagram_settings_menu(cairo_t* cr, int) {
    fill_all(cr, palette::kUiFace);
    // The menu bar with Settings pulled down.
    ui::font(cr, 11);
    set_colour(cr, palette::kUiDark);
    draw_text(cr, "Edit", -12, 14);
    // The highlight runs from x 18 to 74 behind the Settings title, which starts 6 inside it; the
    // menu below shares its left edge at 18.
    cairo_rectangle(cr, 18, 1, 56, 18);
    set_colour(cr, palette::kUiSelection);
    cairo_fill(cr);
    set_colour(cr, palette::kUiHighlight);
    draw_text(cr, "Settings", 24, 14);
    set_colour(cr, palette::kUiDark);
    draw_text(cr, "Help", 82, 14);
    struct Item {
        const char* text;
        const char* key;
        bool checked, grey, separator;
    };
    const Item items[] = {
        {"All Game Settings...", "Ctrl+G", false, false, false},
        {"", "", false, false, true},
        {"Sound", "Ctrl+D", true, false, false},
        {"", "", false, false, true},
        {"Easy Game", "", false, true, false},
        {"Standard Game", "", true, true, false},
        {"", "", false, false, true},
        {"Cheat Warning", "", true, false, false},
        {"Give Up Warning", "", true, false, false},
        {"", "", false, false, true},
        {"Dim Unplayable Cards", "", true, false, false},
        {"Show Shuffling, Etc.", "", true, false, false},
        {"Automatically Deal", "", true, false, false},
        {"Show Stats Automatically", "", false, false, false},
    };
    const double top = 20, left = 18, width = 203;
    double y = top + 3;
    // y is the top of the next row: each item takes 17 units and each separator 8.
    for (const Item& it : items) {
        if (it.separator) {
            // A shadow line over a highlight line, one unit each, gives an etched groove.
            cairo_rectangle(cr, left + 3, y + 3, width - 6, 1);
            set_colour(cr, palette::kUiShadow);
            cairo_fill(cr);
            cairo_rectangle(cr, left + 3, y + 4, width - 6, 1);
            set_colour(cr, palette::kUiHighlight);
            cairo_fill(cr);
            y += 8;
            continue;
        }
        // Greyed items are drawn in the shadow colour, both text and check mark.
        const Rgb ink = it.grey ? palette::kUiShadow : palette::kUiDark;
        ui::font(cr, 11);
        set_colour(cr, ink);
        if (it.checked) {
            // The check mark is a three-point polyline stroked in the item's ink.
            cairo_move_to(cr, left + 6, y + 9);
            cairo_line_to(cr, left + 8.5, y + 11.5);
            cairo_line_to(cr, left + 13, y + 5.5);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
        draw_text(cr, it.text, left + 20, y + 12);
        draw_text(cr, it.key, left + width - 8, y + 12, Align::Right);
        y += 17;
    }
    // The edge spans the 3-unit top padding, the rows and 3 units below them. Ten items and four
    // separators bring y to 23 + 170 + 32 = 225, so the height is 225 + 3 - 20 = 208.
    ui::raised_edge(cr, left, top, width, y + 3 - top);
}

// The crop of the settings window that the diagrams of its groups show.
void settings_crop(cairo_t* cr) {
    fill_all(cr, palette::kUiFace);
}

void draw_diagram_new_game_options(cairo_t* cr, int) {
    settings_crop(cr);
    ui::group_box(cr, 4, 4, 207, 135, "New Game Options");
    const char* labels[] = {"Difficulty:", "Grid Size:", "Kings Start In:"};
    const char* values[] = {"Standard", "12 x 9", "Center"};
    for (int i = 0; i < 3; ++i) {
        ui::label(cr, 14, 44 + 22 * i, labels[i], 10.5);
        // Popups are 22 apart; each label's baseline is 15 below its popup's top (44 against 29).
        ui::popup(cr, 100, 29 + 22 * i, 100, 20, values[i]);
    }
    ui::font(cr, 9.5);
    set_colour(cr, {150, 20, 20});
    // The red note is centred at 107.5, the middle of the group box (4 + 207 / 2).
    draw_text(cr, "changes require starting a new game", 107.5, 116, Align::Centre);
}

void draw_diagram_card_backs(cairo_t* cr, int) {
    settings_crop(cr);
    ui::group_box(cr, 4, 4, 207, 135, "Card Backs");
    // The sunken frame holds a preview of card back 1.
    ui::sunken_edge(cr, 10, 36, 61, 77);
    draw_card_back_at(cr, 1, 21, 47);
    const double lx = 77, ly = 25, lw = 124, lh = 102;
    cairo_rectangle(cr, lx, ly, lw, lh);
    set_colour(cr, palette::kUiWindow);
    cairo_fill(cr);
    ui::sunken_edge(cr, lx, ly, lw, lh);
    // Seven back names come from card_back_name for 1 .. 7. The first row is selected, and its
    // highlight stops 18 short of the list's right edge to leave room for the scroll bar.
    for (int i = 0; i < 7; ++i) {
        const double y = ly + 3 + 14 * i;
        if (i == 0) {
            cairo_rectangle(cr, lx + 2, y, lw - 18, 14);
            set_colour(cr, palette::kUiSelection);
            cairo_fill(cr);
        }
        ui::font(cr, 10);
        set_colour(cr, i == 0 ? palette::kUiHighlight : palette::kUiDark);
        draw_text(cr, card_back_name(i + 1), lx + 5, y + 11);
    }
    // The list's scroll bar.
    cairo_rectangle(cr, lx + lw - 16, ly + 2, 14, lh - 4);
    set_colour(cr, {224, 224, 224});
    cairo_fill(cr);
    ui::raised_edge(cr, lx + lw - 16, ly + 2, 14, 14);
    ui::raised_edge(cr, lx + lw - 16, ly + lh - 16, 14, 14);
    ui::raised_edge(cr, lx + lw - 16, ly + 16, 14, 26);
}

void draw_diagram_other_options(cairo_t* cr, int) {
    settings_crop(cr);
    ui::group_box(cr, 4, 4, 337, 154, "Other Options");
    const char* left[] = {"Play sounds", "Warn before cheating", "Dim unplayable cards"};
    const char* right[] = {"Automatically deal cards", "Warn before giving up",
                           "Show statistics after each game"};
    const bool right_on[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        // The left column is always checked; the right column follows right_on.
        ui::check_box(cr, 14, 24 + 20 * i, left[i], true, 10);
        ui::check_box(cr, 150, 24 + 20 * i, right[i], right_on[i], 10);
    }
    // The same etched two-line rule as the menu separators divides the check boxes from the motion
    // option.
    cairo_rectangle(cr, 80, 87, 185, 1);
    set_colour(cr, palette::kUiShadow);
    cairo_fill(cr);
    cairo_rectangle(cr, 80, 88, 185, 1);
    set_colour(cr, palette::kUiHighlight);
    cairo_fill(cr);
    ui::check_box(cr, 70, 96, "Show card shuffling and other movement", true, 10);
    // The speed slider.
    cairo_rectangle(cr, 80, 118, 185, 14);
    set_colour(cr, {224, 224, 224});
    cairo_fill(cr);
    // The slider's arrow buttons sit at both ends (x 80 and 251), and the thumb at x 228 is near
    // the Fast end.
    ui::raised_edge(cr, 80, 118, 14, 14);
    ui::raised_edge(cr, 251, 118, 14, 14);
    ui::raised_edge(cr, 228, 118, 14, 14);
    ui::label(cr, 80, 146, "Slow", 10);
    ui::font(cr, 10);
    draw_text(cr, "Fast", 265, 146, Align::Right);
    ui::button(cr, 118, 166, 110, 22, "Restore defaults");
}

void draw_diagram_strategy(cairo_t* cr, int) {
    fill_all(cr, palette::kFelt);
    // Three threes wait for the fourth: the open corner completes the book.
    const Cell cells[] = {{6, kHearts}, {3, kHearts}, {3, kDiamonds}, {9, kDiamonds},
                          {6, kSpades}, {3, kSpades}, kMark,          {9, kClubs}};
    // The threes at indices 1, 2 and 5 and the mark at 6 form the square in columns 1 and 2; the
    // outline at x 46 lies 1.5 left of column 1's x of 47.5.
    board(cr, cells, 4, 7.5, 7);
    gold_outline(cr, 46, 5, 81, 115);
}

} // namespace art
