// The move history and Undo.
#include "game/rules.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// The expected recorder events; the word before the text names the kind of box shown.
const std::string kUndoCheat = "cheat Once you've dealt new cards, going back to the previous "
                               "cards is considered \"cheating\".";
const std::string kTooManyMoves = "info Sorry. You have done the theoretically impossible. This "
                                  "game has exceeded 100 moves and must now quit.";

class Undo : public GameTest {
  protected:
    // A king of spades on the grid and the seven of spades in the hand.
    void SetUp() override {
        GameTest::SetUp();
        // start_position(5) sets deckPos to 5, and that value is what the first move records.
        start_position(5);
        lay({{5, 5, "KS"}});
        hand({"7S"});
    }

    // The grid's contents followed by the four hand cells of row 5, so comparing boards also
    // covers the hand.
    std::vector<std::string> board() {
        std::vector<std::string> out = grid_contents();
        for (int32_t x = 14; x <= 17; ++x)
            out.push_back("hand " + std::to_string(at(x, 5)));
        return out;
    }
};

TEST_F(Undo, RestoresTheBoardAndTheCountersOfTheLastRecord) {
    const std::vector<std::string> before = board();
    // Plays the hand's seven from (14,5) onto (6,5), next to the king. This writes undo record 1
    // and deals automatically.
    game::play_card(14, 5, 6, 5);
    ASSERT_EQ(at(6, 5), card("7S"));
    ASSERT_EQ(at(17, 5), 200) << "the automatic deal ran";
    EXPECT_EQ(m().moveCount, 1);
    EXPECT_TRUE(m().undoAvailable);

    rec().events.clear();
    // undo_command returns false when it undid something and true when it only beeped or was
    // refused. play 42 is the undo sound.
    EXPECT_FALSE(game::undo_command());
    EXPECT_EQ(board(), before);
    EXPECT_EQ(m().deckPos, 5);
    EXPECT_EQ(m().moveCount, 0);
    EXPECT_FALSE(m().undoAvailable);
    EXPECT_TRUE(rec().saw("play 42"));
    EXPECT_EQ(rec().count_prefix("cheat "), 0);
}

TEST_F(Undo, WithNothingToUndoItBeepsAndAsksNothing) {
    // No record yet, and dealStart is still 0 like the empty record 0.
    EXPECT_TRUE(game::undo_command());
    EXPECT_EQ(rec().events, (std::vector<std::string>{"beep"}));
    EXPECT_FALSE(m().cheated);
}

TEST_F(Undo, TakingBackAMoveMadeBeforeTheCurrentDealIsACheat) {
    struct Case {
        bool warning;
        std::vector<std::string> answers;
        bool asked, undone, cheated;
    } cases[] = {
        {true, {"Don't Cheat"}, true, false, false},
        {true, {"Cheat"}, true, true, true},
        {false, {}, false, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        m().cheatWarning = c.warning;
        game::play_card(14, 5, 6, 5); // recorded with deckPos 5
        // The deal starts at 5, after the move was recorded, so undoing the move would take back
        // dealt cards.
        game::deal();                 // the deal starts at 5
        ASSERT_EQ(m().dealStart, 5);
        ASSERT_EQ(m().deckPos, 9);
        rec().events.clear();
        rec().answers.assign(c.answers.begin(), c.answers.end());

        EXPECT_EQ(game::undo_command(), !c.undone);
        EXPECT_EQ(rec().saw(kUndoCheat), c.asked);
        // A refused undo leaves deckPos 9, and column 14 keeps the deal's first card, deck
        // position 5.
        EXPECT_EQ(m().deckPos, c.undone ? 5 : 9);
        EXPECT_EQ(at(14, 5), c.undone ? card("7S") : m().deck.at(5));
        EXPECT_EQ(m().cheated, c.cheated);
        EXPECT_EQ(m().dealStart, 5) << "Undo leaves the deal's start";
        TearDown();
    }
    SetUp(); // for the fixture's own TearDown
}

// Undo rewinds deckPos to 5, so the next deal takes the same deck positions and gives the same
// cards.
TEST_F(Undo, AfterUndoingADealTheSameCardsAreDealtAgain) {
    m().cheatWarning = false;
    game::play_card(14, 5, 6, 5);
    game::deal();
    const std::vector<std::string> dealt = board();
    ASSERT_FALSE(game::undo_command());
    ASSERT_EQ(m().deckPos, 5);
    game::play_card(14, 5, 6, 5);
    game::deal();
    EXPECT_EQ(board(), dealt);
}

TEST_F(Undo, MovesWithinTheCurrentDealAreUndoneWithoutAsking) {
    // Empties the hand so deal can start a new deal at 5. The move after it is then inside the
    // current deal.
    hand({""});
    game::deal();
    ASSERT_EQ(m().dealStart, 5);
    lay({{9, 9, "KD"}});
    put(14, 5, card("7D"));
    game::play_card(14, 5, 9, 8);
    rec().events.clear();
    EXPECT_FALSE(game::undo_command());
    EXPECT_EQ(rec().count_prefix("cheat "), 0);
    EXPECT_EQ(at(14, 5), card("7D"));
}

// A move made with count 99 becomes move 100 and writes record 100. At count 100 the game ends
// with the message and quit, and records nothing.
TEST_F(Undo, TheHundredAndFirstMoveEndsTheGameWithoutARecord) {
    struct Case {
        int32_t moves_before;
        bool made;
    } cases[] = {{99, true}, {100, false}};
    for (const Case& c : cases) {
        SetUp();
        m().moveCount = c.moves_before;
        game::play_card(14, 5, 6, 5);
        EXPECT_EQ(rec().saw(kTooManyMoves), !c.made);
        EXPECT_EQ(rec().saw("quit"), !c.made);
        EXPECT_EQ(at(6, 5), c.made ? card("7S") : 0);
        EXPECT_EQ(m().moveCount, 100);
        EXPECT_EQ(m().undoHistory.at(14, 5, 100), c.made ? card("7S") : 0);
        TearDown();
    }
    SetUp();
}

// Record 1 keeps booksDone in column 13 row 1 and deckPos in column 13 row 2. The board cells keep
// their cards, and the prev counters take the same values.
TEST_F(Undo, RecordsKeepTheCountersInColumnThirteen) {
    m().booksDone = 3;
    game::play_card(14, 5, 6, 5);
    EXPECT_EQ(m().undoHistory.at(13, 1, 1), 3);
    EXPECT_EQ(m().undoHistory.at(13, 2, 1), 5);
    EXPECT_EQ(m().undoHistory.at(5, 5, 1), card("KS"));
    EXPECT_EQ(m().prevBooksDone, 3);
    EXPECT_EQ(m().prevDeckPos, 5);
}

} // namespace
} // namespace gametest
