// Winning, giving up and counting finished games.
#include "game/rules.h"
#include "game_fixture.h"

namespace gametest {
namespace {

// The fixture's ask() records a question as its kind, a space and the message text, so this is the
// event a give-up question leaves.
const std::string kGiveUp = "decision Give up on this game?";

class GameEnd : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        m().showShuffling = false;
    }

    // Eleven books done, three queens on the grid and the last in the hand.
    void one_card_from_victory(int32_t rule_set) {
        // start_position fills the deck's 48 cards, so a position of 49 leaves no card to deal.
        start_position(49);
        m().ruleSet = rule_set;
        m().booksDone = 11;
        // Each finished book holds its rank number in the rank's book cell; the win check below
        // expects 12 at (17, 9) in the same way.
        for (int32_t r = 1; r <= 11; ++r)
            put(game::book_column(r), game::book_row(r), r);
        // The three queens fill three cells of a 2 x 2 square, leaving (2, 2) for the queen of
        // hearts in the hand.
        lay({{1, 1, "QS"}, {2, 1, "QD"}, {1, 2, "QC"}, {7, 7, "KS"}});
        hand({"QH"});
        m().moveCount = 40;
        m().undoAvailable = true;
    }

    const game::Statistics& stats() { return rec().statistics; }
};

TEST_F(GameEnd, TheTwelfthBookWinsTheGame) {
    // Each rule set gets its own fresh module through SetUp and TearDown. The SetUp after the loop
    // gives the framework's own TearDown a live module to destroy.
    for (int32_t rule_set : {1, 2}) {
        SetUp();
        one_card_from_victory(rule_set);
        // Plays the hand's queen into (2, 2), which completes the twelfth book.
        game::play_card(14, 5, 2, 2);
        EXPECT_TRUE(rec().saw("fanfare"));
        EXPECT_EQ(m().booksDone, 12);
        EXPECT_TRUE(grid_contents().empty());
        for (int32_t s = 0; s < 4; ++s)
            EXPECT_EQ(at(14 + s, 5), game::king_of(s));
        EXPECT_EQ(at(17, 9), 12);
        EXPECT_TRUE(m().gameOver);
        EXPECT_FALSE(m().undoAvailable);
        EXPECT_TRUE(rec().saw("stop 34"));
        // The win music must come last, after the looping sound 34 is stopped.
        EXPECT_EQ(rec().events.back(), "play 35");
        EXPECT_FALSE(rec().saw("flash")) << "no orphan scan after a win";
        EXPECT_EQ(rule_set == 1 ? stats().standardWon : stats().easyWon, 1);
        EXPECT_FALSE(m().statsPending);
        // Undo is over; the next game counts nothing more.
        rec().events.clear();
        // After a win, undo is accepted but does nothing except beep.
        EXPECT_TRUE(game::undo_command());
        EXPECT_EQ(rec().events, (std::vector<std::string>{"beep"}));
        // The finished game was already counted, so starting a new one asks nothing and records no
        // loss.
        EXPECT_FALSE(game::new_game_command());
        EXPECT_FALSE(rec().saw(kGiveUp));
        EXPECT_EQ(stats().standardWon + stats().easyWon, 1);
        EXPECT_EQ(stats().standardLost + stats().easyLost, 0);
        EXPECT_FALSE(m().gameOver);
        TearDown();
    }
    SetUp();
}

TEST_F(GameEnd, EachFinishedGameIsCountedOnceUnderItsRuleSet) {
    struct Case {
        int32_t rule_set;
        bool game_over, cheated, pending;
        // A pointer to the one counter the case expects to become 1, compared against a zeroed
        // Statistics.
        int32_t game::Statistics::*counter; // nullptr: nothing counted
    } cases[] = {
        {1, false, false, true, &game::Statistics::standardLost},
        {1, false, true, true, &game::Statistics::standardLost},
        {1, true, false, true, &game::Statistics::standardWon},
        {1, true, true, true, &game::Statistics::standardWonCheating},
        {2, false, false, true, &game::Statistics::easyLost},
        {2, true, false, true, &game::Statistics::easyWon},
        {2, true, true, true, &game::Statistics::easyWonCheating},
        {7, true, true, true, &game::Statistics::easyWonCheating}, // anything but 1 is Easy
        {1, true, false, false, nullptr},
    };
    for (const Case& c : cases) {
        rec().statistics = {};
        rec().events.clear();
        m().ruleSet = c.rule_set;
        m().gameOver = c.game_over;
        m().cheated = c.cheated;
        m().statsPending = c.pending;
        // Even the case with nothing pending must clear statsPending and refresh the statistics
        // display.
        game::updateStats();
        game::Statistics expected{};
        if (c.counter)
            expected.*c.counter = 1;
        const game::Statistics& s = stats();
        EXPECT_EQ((std::vector<int32_t>{s.standardWon, s.standardWonCheating, s.standardLost,
                                        s.easyWon, s.easyWonCheating, s.easyLost}),
                  (std::vector<int32_t>{expected.standardWon, expected.standardWonCheating,
                                        expected.standardLost, expected.easyWon,
                                        expected.easyWonCheating, expected.easyLost}));
        EXPECT_FALSE(m().statsPending);
        EXPECT_TRUE(rec().saw("statistics refreshed"));
    }
}

TEST_F(GameEnd, NewGameAsksBeforeGivingUpAGameInProgress) {
    struct Case {
        bool game_over, warning;
        int32_t deck_pos;
        std::vector<std::string> answers;
        bool asked, kept;
    } cases[] = {
        {false, true, 5, {"Cancel"}, true, true}, {false, true, 5, {"OK"}, true, false},
        {false, true, 5, {}, true, true}, // closed without an answer
        {false, true, 1, {}, false, false},       {false, false, 5, {}, false, false},
        {true, true, 5, {}, false, false},
    };
    for (const Case& c : cases) {
        rec().statistics = {};
        rec().events.clear();
        start_position(c.deck_pos);
        m().gameOver = c.game_over;
        m().statsPending = !c.game_over;
        m().giveUpWarning = c.warning;
        rec().answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(game::new_game_command(), c.kept);
        EXPECT_EQ(rec().saw(kGiveUp), c.asked);
        // A new game resets the deck position to 1, and a kept game leaves it untouched.
        EXPECT_EQ(m().deckPos, c.kept ? c.deck_pos : 1);
        // A loss is counted only when a game still in progress is given up.
        EXPECT_EQ(stats().standardLost, !c.kept && !c.game_over ? 1 : 0);
    }
}

TEST_F(GameEnd, AWinWithTheWarningOffIsAWinWithoutCheating) {
    one_card_from_victory(1);
    m().cheatWarning = false;
    // A seven of clubs in the hand with a seven on the grid means a legal play is available when
    // the deal happens.
    hand({"QH", "7C"});
    lay({{6, 7, "7S"}}); // the seven of clubs could be played beside it
    m().deckPos = 40;
    game::deal(); // dealing past a playable card: silently allowed
    ASSERT_EQ(m().deckPos, 42);
    EXPECT_FALSE(m().cheated);
    game::play_card(14, 5, 2, 2);
    EXPECT_TRUE(m().gameOver);
    EXPECT_EQ(stats().standardWon, 1);
    EXPECT_EQ(stats().standardWonCheating, 0);
}

} // namespace
} // namespace gametest
