// Whether a game read back from the preferences file is one the rules can
// go on with: every card a real card, each of the 52 exactly once among the
// board, the books and the undealt deck, the counters in their ranges.
#pragma once

#include "game/arrays.h"

namespace game {

// A board as stored: the grid (columns 1 .. 17, rows 1 .. 9), or one move
// record of the undo history, which keeps the same cells.
struct BoardView {
    const IntArray2* grid;    // the board, or
    const IntArray3* history; // record `move` of the history
    int32_t move;

    int32_t at(int32_t x, int32_t y) const {
        return grid ? grid->at(x, y) : history->at(x, y, move);
    }
};

// The bounds of the active grid the game was played on.
struct GridBounds {
    int32_t left, right, top, bottom;
};

// True when deck(1 .. 48) holds the 48 cards other than the kings, each
// once.
bool deck_is_shuffled(const IntArray1& deck);

// True when deck(1 .. 48) is all 0, as before the first game.
bool deck_is_empty(const IntArray1& deck);

// True when `board` is a position of a game whose deck is `deck` (already
// known to be shuffled): playing-grid cards only inside `bounds`, the spare
// column empty, hand slots empty, face down or a card, each books-area
// cell empty or its own book, `books_done` books, the undealt cards
// deck(deck_pos .. 48) and the cards on the board each of the 52 once, no
// more face-down cards than the deck still holds.
bool board_is_sound(const BoardView& board, const GridBounds& bounds, const IntArray1& deck,
                    int32_t books_done, int32_t deck_pos);

// True when every cell of `board` is empty (the spare column included).
bool board_is_empty(const BoardView& board);

} // namespace game
