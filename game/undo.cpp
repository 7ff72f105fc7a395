// The move history: a record of the board before each move, and Undo.
#include "game/cards.h"
#include "game/cheating.h"
#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"

namespace game {
namespace {

constexpr int32_t kMaxMoves = 100;
// Column 13 of a record carries the counters of the moment it was taken.
constexpr int32_t kBooksDoneRow = 1;
constexpr int32_t kDeckPosRow = 2;

int32_t recorded_deck_pos(int32_t move) {
    return main_routines().undoHistory.at(kSpareColumn, kDeckPosRow, move);
}

} // namespace

bool updateUndo() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    m.undoAvailable = true;
    p.refresh_menus();
    if (m.moveCount == kMaxMoves) {
        // The history is full. The move is not made and the count stays
        // within the history, so Undo keeps working if the quit is refused.
        p.info_box(
            "Sorry. You have done the theoretically impossible. This game has exceeded 100 moves and must now quit."_text);
        p.quit();
        return false;
    }
    const int32_t n = ++m.moveCount;
    for (int32_t x = 1; x <= kBoardColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            m.undoHistory.set(x, y, n, m.grid.at(x, y));
            RuntimeBackgroundTask();
        }
        RuntimeBackgroundTask();
    }
    m.prevBooksDone = m.booksDone;
    m.prevDeckPos = m.deckPos;
    m.undoHistory.set(kSpareColumn, kBooksDoneRow, n, m.booksDone);
    m.undoHistory.set(kSpareColumn, kDeckPosRow, n, m.deckPos);
    return true;
}

bool undo_command() {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    // With nothing to undo there is nothing to warn about either.
    if (!m.undoAvailable || m.moveCount <= 0) {
        p.beep();
        return true;
    }
    // Taking back a move made before the current deal is a cheat.
    if (recorded_deck_pos(m.moveCount) == m.dealStart && !cheat_accepted(cheat_message_undo()))
        return true;
    play_if_sound_on(kSndUndo);
    const int32_t n = m.moveCount;
    // Column 13 of the record holds its counters, not cards: the board's
    // column 13 stays empty.
    for (int32_t x = 1; x <= kBoardColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            m.grid.set(x, y, x == kSpareColumn ? kEmpty : m.undoHistory.at(x, y, n));
            RuntimeBackgroundTask();
        }
        RuntimeBackgroundTask();
    }
    m.booksDone = m.undoHistory.at(kSpareColumn, kBooksDoneRow, n);
    m.deckPos = recorded_deck_pos(n);
    --m.moveCount;
    checkForOrphans();
    p.redraw();
    if (m.moveCount == 0)
        m.undoAvailable = false;
    p.refresh_menus();
    wait_for_sound(kSndUndo);
    return false;
}

} // namespace game
