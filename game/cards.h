// Card codes and the places on the board where cards lie.
#pragma once

#include <stdint.h>

namespace game {

// A card is 13 x suit + rank: suits spades, diamonds, clubs, hearts (0 .. 3),
// ranks ace (1) .. king (13). 0 is an empty cell, 200 a face-down card.
constexpr int32_t kEmpty = 0;
constexpr int32_t kFaceDown = 200;
// Drawing only: the legal-space marker, and code + 300 for a dimmed card.
constexpr int32_t kLegalSpaceMark = 300;
constexpr int32_t kDimmed = 300;

constexpr int32_t kKingRank = 13;
constexpr int32_t kBooks = 12;    // aces .. queens
constexpr int32_t kDeckSize = 48; // every card but the kings

// Rank and suit with division truncating toward zero, so that an empty cell
// has rank 0 (it never matches a card's rank) and suit 0 (same-suit tests
// must leave empty cells out themselves).
constexpr int32_t rank(int32_t card) {
    return (card - 1) % 13 + 1;
}
constexpr int32_t suit(int32_t card) {
    return (card - 1) / 13;
}
constexpr int32_t card_of(int32_t suit_index, int32_t rank_value) {
    return 13 * suit_index + rank_value;
}
constexpr int32_t king_of(int32_t suit_index) {
    return card_of(suit_index, kKingRank);
}
constexpr bool is_face_up(int32_t code) {
    return code != kEmpty && code != kFaceDown;
}

// The board array spans columns 0 .. 17 and rows 0 .. 9. Columns 1 .. 12
// hold the playing grid, column 13 is unused by play, the hand is row 5 of
// columns 14 .. 17 and the removed books lie in rows 7 .. 9 of those columns.
constexpr int32_t kBoardColumns = 17;
constexpr int32_t kBoardRows = 9;
constexpr int32_t kGridColumns = 12;
constexpr int32_t kSpareColumn = 13;
constexpr int32_t kHandRow = 5;
constexpr int32_t kFirstHandColumn = 14;
constexpr int32_t kLastHandColumn = 17;

// The books-area cell of the book of rank r (1 .. 12).
constexpr int32_t book_column(int32_t r) {
    return 14 + (r - 1) % 4;
}
constexpr int32_t book_row(int32_t r) {
    return 7 + (r - 1) / 4;
}

// Pixel position of a cell's top-left corner for the given card geometry.
constexpr int32_t cell_left(int32_t x, int32_t width, int32_t gap) {
    return x * (width + gap) - width;
}
constexpr int32_t cell_top(int32_t y, int32_t height, int32_t gap) {
    return y * (height + gap) - height;
}

} // namespace game
