// Where a card may go, and which cards are orphans.
#include "game/rules.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using game::legalMove;

TEST(Cards, RankAndSuitOfCodes) {
    struct Case {
        int32_t code, rank, suit;
    } cases[] = {{0, 0, 0},   {1, 1, 0},  {13, 13, 0}, {14, 1, 1},
                 {26, 13, 1}, {40, 1, 3}, {52, 13, 3}, {200, 5, 15}};
    for (const Case& c : cases) {
        EXPECT_EQ(game::rank(c.code), c.rank) << c.code;
        EXPECT_EQ(game::suit(c.code), c.suit) << c.code;
    }
}

TEST(Cards, BooksAreaAndPixelPositions) {
    EXPECT_EQ(game::book_column(1), 14);
    EXPECT_EQ(game::book_row(1), 7);
    EXPECT_EQ(game::book_column(12), 17);
    EXPECT_EQ(game::book_row(12), 9);
    EXPECT_EQ(game::book_column(6), 15);
    EXPECT_EQ(game::book_row(6), 8);
    EXPECT_EQ(game::cell_left(14, 39, 1), 521);
    EXPECT_EQ(game::cell_top(5, 55, 1), 225);
    EXPECT_EQ(game::cell_left(1, 39, 1), 1);
    EXPECT_EQ(game::cell_left(12, 39, 1), 441);
    EXPECT_EQ(game::cell_top(9, 55, 1), 449);
}

class Placement : public GameTest {};

TEST_F(Placement, KingsGoOnAnyEmptySpaceOtherCardsNeedANeighbour) {
    lay({{5, 5, "7S"}});
    EXPECT_TRUE(legalMove(card("KH"), 1, 1));  // no neighbours at all
    EXPECT_TRUE(legalMove(card("KH"), 6, 5));  // beside a card of another suit
    EXPECT_FALSE(legalMove(card("KH"), 5, 5)); // taken
    EXPECT_FALSE(legalMove(card("7H"), 1, 1)); // nothing to attach to
    EXPECT_FALSE(legalMove(card("7H"), 6, 6)); // diagonal only
    EXPECT_FALSE(legalMove(card("7H"), 5, 5)); // taken
    EXPECT_TRUE(legalMove(card("7H"), 6, 5));
}

TEST_F(Placement, EveryNonEmptyNeighbourMustMatchInRankOrSuit) {
    // Around (5, 5): left 5S, above 2H.
    lay({{4, 5, "5S"}, {5, 4, "2H"}});
    struct Case {
        const char* card;
        bool legal;
    } cases[] = {
        {"5H", true},  // rank with the five, suit with the two
        {"2S", true},  // suit with the five, rank with the two
        {"9H", false}, // only the two matches
        {"5D", false}, // only the five matches
        {"4S", false}, // only the five matches (by suit), not the two
    };
    for (const Case& c : cases)
        EXPECT_EQ(legalMove(card(c.card), 5, 5), c.legal) << c.card;

    put(5, 4, 0);
    put(6, 5, card("4S"));
    EXPECT_FALSE(legalMove(card("5H"), 5, 5)); // the four of spades matches nothing
}

TEST_F(Placement, AnOrphanNeverAttachesToItself) {
    // The orphan 7S at (5, 5) being moved one cell right.
    lay({{5, 5, "7S"}});
    EXPECT_FALSE(legalMove(card("7S"), 6, 5));
    // With another matching neighbour it may go there.
    lay({{7, 5, "7D"}});
    EXPECT_TRUE(legalMove(card("7S"), 6, 5));
}

TEST_F(Placement, OrphansAttachToOrphans) {
    lay({{2, 2, "3C"}, {8, 8, "3D"}});
    EXPECT_TRUE(game::isOrphan(2, 2));
    EXPECT_TRUE(legalMove(card("3D"), 3, 2));
}

TEST_F(Placement, CellsOutsideTheActiveGridCountAsEmpty) {
    m().gridSize = 4; // 10 x 7: columns 2 .. 11, rows 2 .. 8
    game::apply_grid_size();
    // Cards lying outside the active grid are not neighbours.
    lay({{1, 5, "7S"}, {5, 1, "7D"}, {12, 5, "7C"}, {5, 9, "7H"}});
    EXPECT_FALSE(legalMove(card("7H"), 2, 5));
    EXPECT_FALSE(legalMove(card("7H"), 5, 2));
    EXPECT_FALSE(legalMove(card("7H"), 11, 5));
    EXPECT_FALSE(legalMove(card("7H"), 5, 8));
    EXPECT_TRUE(legalMove(card("KH"), 2, 2));
}

TEST_F(Placement, OrphansAreLoneCardsOtherThanKings) {
    lay({{1, 1, "4S"}, {5, 5, "KS"}, {8, 3, "9D"}, {8, 4, "9C"}, {10, 8, "2H"}});
    struct Case {
        int32_t x, y;
        bool orphan;
    } cases[] = {{1, 1, true},  {5, 5, false}, {8, 3, false},
                 {8, 4, false}, {10, 8, true}, {3, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(game::isOrphan(c.x, c.y), c.orphan) << c.x << "," << c.y;
    // The hand and the books area never hold orphans.
    hand({"4S"});
    EXPECT_FALSE(game::isOrphan(14, 5));
}

TEST_F(Placement, TheOrphanScanSetsNoOrphans) {
    lay({{5, 5, "KS"}, {6, 5, "7S"}});
    m().noOrphans = false;
    m().orphanCheckDone = false;
    game::checkForOrphans();
    EXPECT_TRUE(m().noOrphans);
    EXPECT_TRUE(m().orphanCheckDone);

    lay({{12, 9, "7H"}});
    game::checkForOrphans();
    EXPECT_FALSE(m().noOrphans);
}

} // namespace
} // namespace gametest
