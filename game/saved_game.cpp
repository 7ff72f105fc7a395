#include "game/saved_game.h"

#include "game/cards.h"

namespace game {
namespace {

constexpr int32_t kCards = 52;
constexpr int32_t kLastDeckPos = kDeckSize + 1; // the deck is used up
// Rows of the spare column that a move record uses for its counters.
constexpr int32_t kRecordCounterRows = 2;

// Which of the 52 cards have been met; a card met twice spoils the set.
class CardSet {
  public:
    CardSet() {
        for (bool& s : m_seen)
            s = false;
    }
    bool add(int32_t card) {
        if (card < 1 || card > kCards || m_seen[card])
            return m_sound = false;
        return m_seen[card] = true;
    }
    bool complete() const {
        if (!m_sound)
            return false;
        for (int32_t c = 1; c <= kCards; ++c) {
            if (!m_seen[c])
                return false;
        }
        return true;
    }

  private:
    bool m_seen[kCards + 1];
    bool m_sound = true;
};

bool is_card(int32_t code) {
    return code >= 1 && code <= kCards;
}

bool inside(const GridBounds& b, int32_t x, int32_t y) {
    return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
}

bool is_book_cell(int32_t x, int32_t y) {
    return x >= kFirstHandColumn && x <= kLastHandColumn && y >= book_row(1) &&
           y <= book_row(kBooks);
}

// The rank whose book lies in books-area cell (x, y).
int32_t book_rank_at(int32_t x, int32_t y) {
    return (y - book_row(1)) * 4 + (x - kFirstHandColumn) + 1;
}

bool playing_grid_sound(const BoardView& board, const GridBounds& bounds, CardSet& cards) {
    for (int32_t x = 1; x <= kGridColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            const int32_t code = board.at(x, y);
            if (code == kEmpty)
                continue;
            if (!inside(bounds, x, y) || !cards.add(code))
                return false;
        }
    }
    return true;
}

// Rows 1 and 2 of column 13 hold a record's counters. A board may hold
// them too: an Undo of earlier versions copied the whole record back, and
// such a file keeps its game (the reader clears the two cells).
bool spare_column_empty(const BoardView& board) {
    const int32_t first = kRecordCounterRows + 1;
    for (int32_t y = first; y <= kBoardRows; ++y) {
        if (board.at(kSpareColumn, y) != kEmpty)
            return false;
    }
    return true;
}

// The hand, the books area and the unused cells beside them. Counts the
// books and the face-down cards.
bool right_columns_sound(const BoardView& board, CardSet& cards, int32_t& books,
                         int32_t& face_down) {
    for (int32_t x = kFirstHandColumn; x <= kLastHandColumn; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            const int32_t code = board.at(x, y);
            if (code == kEmpty)
                continue;
            if (y == kHandRow) {
                if (code == kFaceDown)
                    ++face_down;
                else if (!cards.add(code))
                    return false;
            } else if (is_book_cell(x, y) && code == book_rank_at(x, y)) {
                ++books;
                for (int32_t s = 0; s < 4; ++s) {
                    if (!cards.add(card_of(s, code)))
                        return false;
                }
            } else {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool deck_is_shuffled(const IntArray1& deck) {
    CardSet cards;
    for (int32_t s = 0; s < 4; ++s)
        cards.add(king_of(s));
    for (int32_t i = 1; i <= kDeckSize; ++i) {
        const int32_t code = deck.at(i);
        if (!is_card(code) || rank(code) == kKingRank || !cards.add(code))
            return false;
    }
    return cards.complete();
}

bool deck_is_empty(const IntArray1& deck) {
    for (int32_t i = 1; i <= kDeckSize; ++i) {
        if (deck.at(i) != kEmpty)
            return false;
    }
    return true;
}

bool board_is_sound(const BoardView& board, const GridBounds& bounds, const IntArray1& deck,
                    int32_t books_done, int32_t deck_pos) {
    if (deck_pos < 1 || deck_pos > kLastDeckPos || books_done < 0 || books_done > kBooks)
        return false;
    CardSet cards;
    int32_t books = 0, face_down = 0;
    if (!playing_grid_sound(board, bounds, cards) || !spare_column_empty(board) ||
        !right_columns_sound(board, cards, books, face_down))
        return false;
    for (int32_t i = deck_pos; i <= kDeckSize; ++i) {
        if (!cards.add(deck.at(i)))
            return false;
    }
    return cards.complete() && books == books_done && face_down <= kLastDeckPos - deck_pos;
}

bool board_is_empty(const BoardView& board) {
    for (int32_t x = 1; x <= kBoardColumns; ++x) {
        for (int32_t y = 1; y <= kBoardRows; ++y) {
            if (board.at(x, y) != kEmpty)
                return false;
        }
    }
    return true;
}

} // namespace game
