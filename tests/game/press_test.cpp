// What a press on the board may start.
#include "game/rules.h"
#include "game_fixture.h"

namespace gametest {
namespace {

using game::PressOutcome;

class Press : public GameTest {
  protected:
    // A king with a seven of spades beside it, a lone four of diamonds
    // (an orphan), and a hand of a card, a face-down card and two gaps.
    void SetUp() override {
        GameTest::SetUp();
        start_position(10);
        lay({{5, 5, "KS"}, {6, 5, "7S"}, {10, 8, "4D"}});
        hand({"9H", "--", "", ""});
        put(14, 7, 1); // the aces' book
    }
};

TEST_F(Press, WithoutOrphansOnlyTheHandCanBeUsed) {
    m().noOrphans = true;
    struct Case {
        int32_t x, y;
        PressOutcome outcome;
    } cases[] = {
        {14, 5, PressOutcome::pick_up}, {15, 5, PressOutcome::deal},
        {16, 5, PressOutcome::deal},    {6, 5, PressOutcome::ignore},
        {5, 5, PressOutcome::ignore},   {1, 1, PressOutcome::ignore},
        {14, 7, PressOutcome::ignore},  {13, 5, PressOutcome::ignore},
        {18, 5, PressOutcome::ignore},  {14, 0, PressOutcome::ignore},
        {14, 10, PressOutcome::ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::press_cell(c.x, c.y), c.outcome) << c.x << "," << c.y;
    EXPECT_TRUE(rec().events.empty());
}

TEST_F(Press, WhileOrphansRemainOnlyOrphansCanBePickedUp) {
    m().noOrphans = false;
    EXPECT_EQ(game::press_cell(10, 8), PressOutcome::pick_up);
    EXPECT_TRUE(rec().events.empty());

    EXPECT_EQ(game::press_cell(6, 5), PressOutcome::ignore);
    EXPECT_EQ(rec().events, (std::vector<std::string>{"flash"}));

    rec().events.clear();
    rec().answers = {"Don't Cheat"};
    EXPECT_EQ(game::press_cell(14, 5), PressOutcome::ignore);
    EXPECT_EQ(rec().count_prefix("cheat "), 1);

    // After the cheat the hand can be used; other grid cards still cannot.
    rec().answers = {"Cheat"};
    EXPECT_EQ(game::press_cell(15, 5), PressOutcome::ignore);
    EXPECT_EQ(game::press_cell(15, 5), PressOutcome::deal);
    EXPECT_EQ(game::press_cell(14, 5), PressOutcome::pick_up);
    EXPECT_EQ(game::press_cell(6, 5), PressOutcome::ignore);
}

TEST_F(Press, AWonBoardIgnoresEveryPress) {
    m().gameOver = true;
    for (int32_t x : {14, 15, 6})
        EXPECT_EQ(game::press_cell(x, 5), PressOutcome::ignore);
    m().gameOver = false;
    m().booksDone = 12; // during the victory, before the game is marked won
    EXPECT_EQ(game::press_cell(16, 5), PressOutcome::ignore);
}

} // namespace
} // namespace gametest
