// Completed books: the test of a 2 x 2 square and its removal.
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

struct Cell {
    int32_t x, y;
};

// Turns the four cards face down one after the other, then empties them.
void take_book_off_grid(const Cell (&cells)[4]) {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    for (int32_t i = 0; i < 4; ++i) {
        p.place_card_back(cells[i].x, cells[i].y);
        if (i == 0 || m.showShuffling)
            play_if_sound_on(kSndBookCard);
        p.animation_delay(1);
        wait_for_sound(kSndBookCard);
    }
    for (const Cell& c : cells) {
        p.place_card(kEmpty, c.x, c.y);
        p.animation_delay(3);
    }
    for (const Cell& c : cells)
        m.grid.set(c.x, c.y, kEmpty);
}

// Shows the book of rank r arriving in its books-area cell.
void put_into_books_area(int32_t r) {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    const int32_t bx = book_column(r), by = book_row(r);
    m.grid.set(bx, by, r);
    p.place_card_back(bx, by);
    play_if_sound_on(kSndDeal);
    p.animation_delay(3);
    p.place_card(r, bx, by);
    p.animation_delay(1);
}

} // namespace

bool checkForBook(int32_t x, int32_t y) {
    MainRoutines& m = main_routines();
    m.drawDirect = true;
    const int32_t r = rank(m.grid.at(x, y));
    // An empty square is no book: rank 0 would otherwise match three empty
    // cells.
    if (r == 0 || r == kKingRank)
        return false;
    const Cell cells[4] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    for (const Cell& c : cells) {
        if (rank(m.grid.at(c.x, c.y)) != r)
            return false;
    }
    take_book_off_grid(cells);
    put_into_books_area(r);
    ++m.booksDone;
    wait_for_sound(kSndDeal);
    if (m.booksDone == kBooks) {
        presenter().fanfare();
        return false;
    }
    m.drawDirect = false;
    presenter().redraw();
    return true;
}

} // namespace game
