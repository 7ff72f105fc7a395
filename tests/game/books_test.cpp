// Completed books leave the grid: in sequence under the Standard rules, at
// once under the Easy rules.
#include "game/rules.h"
#include "game_fixture.h"

namespace gametest {
namespace {

class Books : public GameTest {
  protected:
    // The base fixture's setup runs before start_position so the position is laid on top of the
    // fixture's fresh state.
    void SetUp() override {
        GameTest::SetUp();
        start_position(49); // no automatic deal gets in the way
    }

    // The ranks whose books lie in the books area, by reading the cells.
    std::vector<int32_t> books_area() {
        // A rank counts as done only when the cell at its book position holds the rank number
        // itself, so the list comes out in ascending rank order whatever the arrival order was.
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= 12; ++r) {
            if (at(game::book_column(r), game::book_row(r)) == r)
                out.push_back(r);
        }
        return out;
    }

    // Fills a 2×2 square with (x, y) at its top left: spades then diamonds on the top row, clubs
    // then hearts below; e.g. '2' at (4, 1) fills (4,1), (5,1), (4,2), (5,2). The c_str pointers
    // stay valid because the temporaries live until lay returns.
    void lay_complete_book(int32_t x, int32_t y, char rank) {
        const std::string s(1, rank);
        lay({{x, y, (s + "S").c_str()},
             {x + 1, y, (s + "D").c_str()},
             {x, y + 1, (s + "C").c_str()},
             {x + 1, y + 1, (s + "H").c_str()}});
    }
};

// The hearts four completes the square at (10..11, 1..2), yet under rule set 1 nothing leaves
// while the aces' book is undone.
TEST_F(Books, StandardRemovesNothingBeforeTheAces) {
    m().ruleSet = 1;
    lay({{10, 1, "4S"}, {11, 1, "4D"}, {10, 2, "4C"}});
    hand({"4H"});
    game::play_card(14, 5, 11, 2);
    EXPECT_EQ(at(11, 2), card("4H"));
    EXPECT_EQ(m().booksDone, 0);
    EXPECT_TRUE(books_area().empty());
}

TEST_F(Books, StandardAcesThenEveryCompleteBookInSequence) {
    m().ruleSet = 1;
    lay({{1, 1, "AS"}, {2, 1, "AD"}, {1, 2, "AC"}, {1, 3, "5S"}});
    lay_complete_book(4, 1, '2');
    lay_complete_book(7, 1, '3');
    lay_complete_book(10, 1, '4');
    lay_complete_book(4, 6, '6'); // complete, but fives come first
    hand({"AH"});
    // Placing AH at (2, 2) completes the aces, which then lets the complete twos, threes and fours
    // follow one after another.
    game::play_card(14, 5, 2, 2);

    EXPECT_EQ(m().booksDone, 4);
    EXPECT_EQ(books_area(), (std::vector<int32_t>{1, 2, 3, 4}));
    // The books arrived in rank order.
    EXPECT_EQ(rec().with_prefix("draw 1 14 7").size(), 1u);
    std::vector<std::string> arrivals;
    for (const std::string& e : rec().with_prefix("draw ")) {
        if (e == "draw 1 14 7" || e == "draw 2 15 7" || e == "draw 3 16 7" || e == "draw 4 17 7")
            arrivals.push_back(e);
    }
    EXPECT_EQ(arrivals, (std::vector<std::string>{"draw 1 14 7", "draw 2 15 7", "draw 3 16 7",
                                                  "draw 4 17 7"}));
    // The five lost its neighbours: an orphan, flashed; the sixes stay.
    EXPECT_EQ(grid_contents(),
              (std::vector<std::string>{"1,3=5", "4,6=6", "4,7=32", "5,6=19", "5,7=45"}));
    EXPECT_FALSE(m().noOrphans);
    EXPECT_TRUE(rec().saw("flash"));
}

TEST_F(Books, StandardSequenceStopsAtTheFirstIncompleteBook) {
    m().ruleSet = 1;
    lay({{1, 1, "AS"}, {2, 1, "AD"}, {1, 2, "AC"}});
    lay_complete_book(4, 1, '2');
    lay({{7, 1, "3S"}, {8, 1, "3D"}, {7, 2, "3C"}}); // no three of hearts
    lay_complete_book(10, 1, '4');
    hand({"AH"});
    // Only aces and twos leave: the incomplete threes stop the sequence, so the complete fours
    // stay, as 4S still at (10, 1) shows.
    game::play_card(14, 5, 2, 2);
    EXPECT_EQ(m().booksDone, 2);
    EXPECT_EQ(books_area(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(at(10, 1), card("4S"));
}

TEST_F(Books, EasyRemovesAnyCompleteBookAtOnce) {
    // Under rule set 2 the sevens leave although no aces are done, and the lone king left on the
    // grid does not count as an orphan.
    m().ruleSet = 2;
    lay({{6, 4, "7S"}, {7, 4, "7D"}, {6, 5, "7C"}, {5, 5, "KS"}});
    hand({"7H"});
    game::play_card(14, 5, 7, 5);
    EXPECT_EQ(m().booksDone, 1);
    EXPECT_EQ(books_area(), (std::vector<int32_t>{7}));
    EXPECT_EQ(grid_contents(), (std::vector<std::string>{"5,5=13"}));
    EXPECT_TRUE(m().noOrphans);
}

TEST_F(Books, EasyKingsNeitherRemoveBooksNorLookForOrphans) {
    m().ruleSet = 2;
    lay_complete_book(2, 2, '9');
    lay({{10, 8, "3H"}}); // an orphan the scan would find
    m().noOrphans = true;
    hand({"KD"});
    // Placing a king completes nothing here, so the isolated 3H is neither flashed nor allowed to
    // clear noOrphans.
    game::play_card(14, 5, 7, 7);
    EXPECT_EQ(at(7, 7), card("KD"));
    EXPECT_EQ(m().booksDone, 0);
    EXPECT_EQ(at(2, 2), card("9S"));
    EXPECT_TRUE(m().noOrphans);
    EXPECT_FALSE(rec().saw("flash"));
}

TEST_F(Books, OnlyFourCardsOfOneRankOtherThanKingsMakeABook) {
    struct Case {
        std::vector<Placed> square; // at (3, 3) .. (4, 4)
        bool book;
    } cases[] = {
        {{{3, 3, "8S"}, {4, 3, "8D"}, {3, 4, "8C"}, {4, 4, "8H"}}, true},
        {{{3, 3, "8S"}, {4, 3, "8D"}, {3, 4, "8C"}, {4, 4, "9H"}}, false},
        {{{3, 3, "8S"}, {4, 3, "8D"}, {3, 4, "8C"}}, false},
        {{{3, 3, "KS"}, {4, 3, "KD"}, {3, 4, "KC"}, {4, 4, "KH"}}, false},
        {{}, false}, // an empty square is no book of rank 0
    };
    for (const Case& c : cases) {
        // Clearing the grid and booksDone for each case keeps one case's book from counting in the
        // next; checkForBook takes the square's top-left corner.
        game::clearGrid();
        m().booksDone = 0;
        lay(c.square);
        EXPECT_EQ(game::checkForBook(3, 3), c.book);
        EXPECT_EQ(m().booksDone, c.book ? 1 : 0);
    }
}

TEST_F(Books, TheFirstCardOfABookAlwaysSoundsTheOthersOnlyWhileMovementIsShown) {
    for (bool show : {false, true}) {
        game::clearGrid();
        rec().events.clear();
        m().booksDone = 0;
        m().showShuffling = show;
        lay_complete_book(3, 3, '8');
        ASSERT_TRUE(game::checkForBook(3, 3));
        // One "play 38" per book card while movement is shown, otherwise only for the first; "play
        // 27" sounds once per book.
        EXPECT_EQ(rec().count("play 38"), show ? 4 : 1);
        EXPECT_EQ(rec().count("play 27"), 1);
        EXPECT_EQ(rec().with_prefix("back "),
                  (std::vector<std::string>{"back 3 3", "back 4 3", "back 3 4", "back 4 4",
                                            "back 17 8"}));
    }
    m().soundOn = false;
    lay_complete_book(3, 3, '9');
    // Events are cleared after laying, so only those from checkForBook are counted; with sound
    // off, none of them is a play.
    rec().events.clear();
    ASSERT_TRUE(game::checkForBook(3, 3));
    EXPECT_EQ(rec().count_prefix("play "), 0);
}

} // namespace
} // namespace gametest
