// What a press of the mouse on a board cell may start.
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"

namespace game {
namespace {

bool is_hand_slot(int32_t x, int32_t y) {
    return y == kHandRow && x >= kFirstHandColumn && x <= kLastHandColumn;
}

bool on_board(int32_t x, int32_t y) {
    return x >= 1 && x <= kBoardColumns && x != kSpareColumn && y >= 1 && y <= kBoardRows;
}

// While orphans remain only they and (as a cheat) the hand may be used; a
// press anywhere else flashes them. Otherwise only the hand may be used.
bool may_use_cell(int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    if (m.noOrphans)
        return is_hand_slot(x, y);
    if (is_hand_slot(x, y))
        return hand_press_allowed();
    if (isOrphan(x, y))
        return true;
    presenter().flash_orphans();
    return false;
}

} // namespace

PressOutcome press_cell(int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    if (m.gameOver || !on_board(x, y) || !may_use_cell(x, y))
        return PressOutcome::ignore;
    const int32_t code = m.grid.at(x, y);
    if (code == kEmpty || code == kFaceDown) {
        if (m.booksDone >= kBooks)
            return PressOutcome::ignore;
        if (is_hand_slot(x, y))
            return PressOutcome::deal;
        presenter().flash_orphans();
        return PressOutcome::ignore;
    }
    return PressOutcome::pick_up;
}

} // namespace game
