// Playing a card: the drop of a dragged hand card or orphan on the grid.
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

constexpr int32_t kStandardRules = 1;

bool inside_grid(int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    return x >= m.gridLeft && x <= m.gridRight && y >= m.gridTop && y <= m.gridBottom;
}

// The first cell, rows outer and columns inner, that could be the top-left
// of a book and holds a card of rank `r`; false when there is none.
bool find_first_of_rank(int32_t r, int32_t& found_x, int32_t& found_y) {
    const MainRoutines& m = main_routines();
    for (int32_t y = m.gridTop; y <= m.gridBottom - 1; ++y) {
        for (int32_t x = m.gridLeft; x <= m.gridRight - 1; ++x) {
            RuntimeBackgroundTask();
            if (rank(m.grid.at(x, y)) == r) {
                found_x = x;
                found_y = y;
                return true;
            }
        }
        RuntimeBackgroundTask();
    }
    return false;
}

// Standard rules: books leave in sequence, aces first. Placing a card of the
// next rank removes its book when complete, and then every following book
// that is already complete.
void remove_books_in_sequence(int32_t card) {
    MainRoutines& m = main_routines();
    if (rank(card) != m.booksDone + 1)
        return;
    bool removed = true;
    while (removed && m.booksDone < kBooks) {
        int32_t x, y;
        if (!find_first_of_rank(m.booksDone + 1, x, y))
            return;
        removed = checkForBook(x, y);
    }
}

// Easy rules: every complete book leaves at once.
void remove_complete_books() {
    MainRoutines& m = main_routines();
    for (int32_t y = m.gridTop; y <= m.gridBottom - 1; ++y) {
        for (int32_t x = m.gridLeft; x <= m.gridRight - 1; ++x) {
            if (m.grid.at(x, y) != 0)
                checkForBook(x, y);
            RuntimeBackgroundTask();
        }
        RuntimeBackgroundTask();
    }
}

void look_for_orphans_unless_won() {
    if (main_routines().booksDone == kBooks)
        return;
    checkForOrphans();
    presenter().flash_orphans();
}

} // namespace

void play_card(int32_t from_x, int32_t from_y, int32_t x, int32_t y) {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    const int32_t card = m.grid.at(from_x, from_y);
    if (!inside_grid(x, y)) {
        p.redraw();
        return;
    }
    if (!legalMove(card, x, y)) {
        p.redraw();
        if (m.soundOn && x < m.gridRight)
            p.play_sound(kSndIllegal);
        wait_for_sound(kSndIllegal);
        return;
    }
    if (!updateUndo())
        return;
    p.refresh_menus();
    m.grid.set(x, y, card);
    m.grid.set(from_x, from_y, kEmpty);
    m.drawDirect = true;
    p.place_card(kEmpty, from_x, from_y);
    p.redraw();
    play_if_sound_on(kSndPlace);
    wait_for_sound(kSndPlace);

    if (m.ruleSet == kStandardRules) {
        remove_books_in_sequence(card);
        look_for_orphans_unless_won();
    } else if (rank(card) != kKingRank) {
        remove_complete_books();
        look_for_orphans_unless_won();
    }
    dealDown();
}

} // namespace game
