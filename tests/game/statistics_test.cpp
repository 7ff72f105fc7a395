// The statistics window's texts, Clear Stats, and whole games counted once.
#include "game/rules.h"
#include "game/settings_choices.h"
#include "game/statistics.h"
#include "game_fixture.h"
#include "runtime_probe.h"

namespace gametest {
namespace {

// Each test starts with the shuffle not shown and random numbers seeded with 7.
class Statistics : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        m().showShuffling = false;
        seed_random(7);
    }
    // The order is Standard won, won cheating and lost, then the same three for Easy. The tests
    // below compare against this order.
    std::vector<int32_t> counts() const {
        const game::Statistics& s = recorder().statistics;
        return {s.standardWon, s.standardWonCheating, s.standardLost,
                s.easyWon,     s.easyWonCheating,     s.easyLost};
    }
    // The text functions return a String the caller owns, so it is released once its text has been
    // copied.
    std::string take(game::String* s) {
        std::string out = text_of(s);
        RuntimeUnlockString(s);
        return out;
    }
};

TEST_F(Statistics, EachRuleSetShowsItsThreeCountsOnCarriageReturnLines) {
    // 2147483647 is the largest int32_t, so it checks that the full width of a count is written.
    rec().statistics = {.standardWon = 12,
                        .standardWonCheating = 0,
                        .standardLost = 3,
                        .easyWon = 1000001,
                        .easyWonCheating = 2147483647,
                        .easyLost = 9};
    EXPECT_EQ(take(game::standard_statistics_text(rec().statistics)), "12\r0\r3");
    // Large counts keep every digit.
    EXPECT_EQ(take(game::easy_statistics_text(rec().statistics)), "1000001\r2147483647\r9");
}

TEST_F(Statistics, ClearStatsClearsOnlyWhenTheAnswerIsOK) {
    const struct {
        std::vector<std::string> answers;
        bool cleared;
    } cases[] = {{{"OK"}, true}, {{"Cancel"}, false}, {{}, false}};
    for (const auto& c : cases) {
        rec().events.clear();
        rec().statistics = {1, 2, 3, 4, 5, 6};
        rec().answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(game::clear_stats_command(), c.cleared);
        // The question is the first event, so it is asked before anything is cleared.
        EXPECT_EQ(rec().events.front(), "decision Clear all stats?  There is no Undo available.");
        EXPECT_EQ(counts(), c.cleared ? std::vector<int32_t>(6, 0)
                                      : (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(rec().saw("statistics refreshed"), c.cleared);
    }
}

TEST_F(Statistics, TheFirstNewGameCountsNothingAndEachUntouchedGameOneLoss) {
    m().giveUpWarning = false;
    // The first command has no earlier game to count. Each later command counts the untouched game
    // before it as a Standard loss, so three commands count 2.
    game::new_game_command();
    EXPECT_EQ(counts(), std::vector<int32_t>(6, 0));
    game::new_game_command();
    game::new_game_command();
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0, 2, 0, 0, 0}));
}

TEST_F(Statistics, ACountThatHasReachedTheLargestNumberStaysThere) {
    rec().statistics.standardLost = 2147483647;
    m().statsPending = true;
    // statsPending makes updateStats count the current game. The count is already the largest
    // int32_t, so it must not wrap.
    game::updateStats();
    EXPECT_EQ(rec().statistics.standardLost, 2147483647);
}

TEST_F(Statistics, ANewRuleSetFromTheSettingsCountsTheGivenUpGameUnderTheOldOne) {
    m().giveUpWarning = false;
    game::new_game_command(); // a Standard game in progress
    game::SettingsChoices choices = game::current_settings_choices();
    choices.ruleSetRow = 1;
    choices.giveUpWarning = false;
    // Rule row 1 stores ruleSet 2. The given-up game still counts as a Standard loss, and
    // statsPending is set for the new game.
    EXPECT_TRUE(game::settings_new_game(choices));
    EXPECT_EQ(m().ruleSet, 2);
    EXPECT_EQ(counts(), (std::vector<int32_t>{0, 0, 1, 0, 0, 0}));
    EXPECT_TRUE(m().statsPending);
}

} // namespace
} // namespace gametest
