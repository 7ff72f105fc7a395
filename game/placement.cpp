// Legal placement and orphans.
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/rules.h"

namespace game {
namespace {

// The four neighbours of (x, y); cells outside the active grid read as empty.
struct Neighbours {
    int32_t above, below, left, right;

    bool all_empty() const { return above == 0 && below == 0 && left == 0 && right == 0; }
    // touches_only_itself compares this sum with one neighbour's code to find that the other three
    // add to zero.
    int32_t sum() const { return above + below + left + right; }
};

Neighbours neighbours_of(int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    Neighbours n;
    // Each side is read only when it lies within gridTop..gridBottom or gridLeft..gridRight. The
    // edge of the active grid therefore reads as empty, and nothing outside it is read.
    n.above = y > m.gridTop ? m.grid.at(x, y - 1) : 0;
    n.below = y < m.gridBottom ? m.grid.at(x, y + 1) : 0;
    n.left = x > m.gridLeft ? m.grid.at(x - 1, y) : 0;
    n.right = x < m.gridRight ? m.grid.at(x + 1, y) : 0;
    return n;
}

// An empty neighbour always matches; a card matches in rank or suit.
bool matches(int32_t neighbour, int32_t card) {
    return neighbour == 0 || rank(neighbour) == rank(card) || suit(neighbour) == suit(card);
}

// The card's only non-empty neighbour is the card itself.
bool touches_only_itself(const Neighbours& n, int32_t card) {
    const int32_t sum = n.sum();
    const int32_t codes[] = {n.above, n.below, n.left, n.right};
    for (int32_t code : codes) {
        // For example, with above 7, the others 0 and card 7, this is true. play_card checks
        // legality before moving the card, so the card's old cell still holds it, and a drop whose
        // only neighbour is that cell must fail.
        if (code == card && sum == code)
            return true;
    }
    return false;
}

} // namespace

bool legalMove(int32_t card, int32_t x, int32_t y) {
    const Neighbours n = neighbours_of(x, y);
    const bool empty_space = main_routines().grid.at(x, y) == 0;
    // A king may go on any empty cell, with or without neighbours.
    if (rank(card) == kKingRank && empty_space)
        return true;
    // Other cards need an empty cell with at least one real neighbour, and each non-empty
    // neighbour must then share rank or suit.
    if (!empty_space || n.all_empty() || touches_only_itself(n, card))
        return false;
    return matches(n.above, card) && matches(n.below, card) && matches(n.left, card) &&
           matches(n.right, card);
}

bool isOrphan(int32_t x, int32_t y) {
    if (x >= kSpareColumn)
        return false;
    const int32_t card = main_routines().grid.at(x, y);
    // Empty cells and kings are never orphans; any other card with no neighbours is one.
    if (card == 0 || rank(card) == kKingRank)
        return false;
    return neighbours_of(x, y).all_empty();
}

void checkForOrphans() {
    MainRoutines& m = main_routines();
    // noOrphans starts true and is cleared by the first orphan found, but the whole board is still
    // scanned.
    m.orphanCheckDone = true;
    m.noOrphans = true;
    for (int32_t x = 1; x <= kGridColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            if (isOrphan(x, y))
                m.noOrphans = false;
            // Yields to the runtime after every cell and every column.
            RuntimeBackgroundTask();
        }
        RuntimeBackgroundTask();
    }
}

} // namespace game
