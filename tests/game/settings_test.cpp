// The settings the player changes: the Settings menu's toggles, the card
// back, and the settings window's buttons.
#include "game/rules.h"
#include "game/settings.h"
#include "game/settings_choices.h"
#include "game_fixture.h"
#include "runtime_probe.h"

namespace gametest {
namespace {

using game::SettingToggle;

// Each test starts with the shuffle not shown and the runtime's random numbers seeded with 3, so
// the shuffled deck repeats from run to run.
class Settings : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        m().showShuffling = false;
        seed_random(3);
    }
};

TEST_F(Settings, EachMenuToggleFlipsItsOwnSettingByTheCheckMark) {
    // Each case pairs a menu toggle with the MainRoutines member it must flip, by pointer to
    // member, so one loop covers all seven toggles.
    const struct {
        SettingToggle toggle;
        bool game::MainRoutines::*setting;
    } cases[] = {
        {SettingToggle::sound, &game::MainRoutines::soundOn},
        {SettingToggle::cheatWarning, &game::MainRoutines::cheatWarning},
        {SettingToggle::giveUpWarning, &game::MainRoutines::giveUpWarning},
        {SettingToggle::dimUnplayables, &game::MainRoutines::dimUnplayables},
        {SettingToggle::showShufflingEtc, &game::MainRoutines::showShuffling},
        {SettingToggle::automaticallyDeal, &game::MainRoutines::autoDeal},
        {SettingToggle::showStatsAutomatically, &game::MainRoutines::showStatsAutomatically},
    };
    for (const auto& c : cases) {
        // Each case runs on a fresh fixture, and TearDown at the end of the loop closes it. The
        // SetUp after the loop leaves the fixture set up again for gtest's own TearDown.
        SetUp();
        const game::MainRoutines before = m();
        // The second argument is the check mark the menu shows now. A checked item turns its
        // setting off and returns false; an unchecked one turns it on and returns true.
        EXPECT_FALSE(game::toggle_setting(c.toggle, true));
        EXPECT_FALSE(m().*c.setting);
        EXPECT_FALSE(game::toggle_value(c.toggle));
        EXPECT_TRUE(game::toggle_setting(c.toggle, false));
        EXPECT_TRUE(m().*c.setting);
        // No other setting moved.
        for (const auto& other : cases) {
            // Reads every other member through its pointer and compares it with the copy taken
            // before the two flips.
            if (other.setting != c.setting)
                EXPECT_EQ(m().*other.setting, before.*other.setting);
        }
        // Only dimUnplayables redraws, once for each of its two flips, so it expects 2; every
        // other toggle expects 0.
        EXPECT_EQ(rec().count("redraw"), c.toggle == SettingToggle::dimUnplayables ? 2 : 0);
        TearDown();
    }
    SetUp();
}

// Pictures 1 to 22 fill the list. A back outside 1..22 is reset to 1, so back 23 gives cardBack 1
// and pictures[0], and back 9 gives pictures[8].
TEST_F(Settings, TheCardBackPictureFollowsTheCardBackAndNeverLeavesTheList) {
    std::vector<game::Object*> pictures;
    for (int32_t i = 1; i <= 22; ++i) {
        pictures.push_back(new_plain_object());
        m().cardBackPictures.set(i, pictures.back());
    }
    for (int32_t back : {1, 9, 22, 0, 23, -5}) {
        m().cardBack = back;
        game::apply_card_back();
        const int32_t expected = back >= 1 && back <= 22 ? back : 1;
        EXPECT_EQ(m().cardBack, expected);
        EXPECT_EQ(m().cardBackPicture.get(), pictures[size_t(expected - 1)]);
    }
    // Releases the references the test holds from new_plain_object.
    for (game::Object* p : pictures)
        RuntimeUnlockObject(p);
}

TEST_F(Settings, GridBoundsFollowTheGridSize) {
    const struct {
        int32_t size, left, right, top, bottom;
    } cases[] = {{1, 1, 12, 1, 9},
                 {2, 2, 11, 1, 9},
                 {3, 1, 12, 2, 8},
                 {4, 2, 11, 2, 8},
                 {5, 2, 11, 2, 8}}; // another value leaves the bounds
    // The cases run in order. Size 5 changes nothing, so it keeps the bounds that size 4 left: 2,
    // 11, 2, 8.
    for (const auto& c : cases) {
        m().gridSize = c.size;
        game::apply_grid_size();
        EXPECT_EQ((std::vector<int32_t>{m().gridLeft, m().gridRight, m().gridTop, m().gridBottom}),
                  (std::vector<int32_t>{c.left, c.right, c.top, c.bottom}))
            << c.size;
    }
}

// The window's buttons: which settings each one stores.
TEST_F(Settings, DoneNewGameRestoreDefaultsAndCancel) {
    // defaults_then_cancel presses Restore Defaults and then leaves the window without storing the
    // choices.
    enum class Button { done, new_game, defaults_then_cancel, cancel };
    const struct {
        const char* name;
        Button button;
        bool change_grid; // a new-game option changed in the window
        int32_t rule_set, grid_size, move_delay, card_back;
        bool sound, new_game_started;
    } cases[] = {
        {"done", Button::done, false, 2, 3, 40, 5, false, false},
        {"done keeps new-game options", Button::done, true, 2, 3, 40, 5, false, false},
        {"new game takes everything", Button::new_game, true, 2, 4, 40, 5, false, true},
        {"defaults stay after cancel", Button::defaults_then_cancel, true, 1, 1, 10, 1, true,
         false},
        {"cancel stores nothing", Button::cancel, true, 2, 3, 60, 7, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m().ruleSet = 2;
        m().gridSize = 3;
        m().moveDelay = 60;
        m().cardBack = 7;
        m().gameOver = true; // no give-up question
        // The choices start from the stored settings (rule set 2, grid 3, delay 60, back 7). They
        // need no new game until a new-game option differs.
        game::SettingsChoices choices = game::current_settings_choices();
        EXPECT_FALSE(game::choices_need_new_game(choices));
        // Card back row 4 stores cardBack 5. Sound off is also changed here, and these three are
        // the choices Done stores.
        choices.speed = 60; // moveDelay 40
        choices.cardBackRow = 4;
        choices.sound = false;
        if (c.change_grid) {
            // Grid row 3 stores gridSize 4 when a new game starts. Row 2 is the row the window
            // showed for the stored gridSize 3.
            choices.gridSizeRow = 3;
            EXPECT_TRUE(game::choices_need_new_game(choices));
            choices.gridSizeRow = 2; // and back: Done is enabled again
            EXPECT_FALSE(game::choices_need_new_game(choices));
            choices.gridSizeRow = 3;
        }
        switch (c.button) {
        case Button::done:
            game::settings_done(choices);
            break;
        case Button::new_game:
            EXPECT_TRUE(game::settings_new_game(choices));
            break;
        case Button::defaults_then_cancel:
            // Restore Defaults stores its values at once, so Cancel afterwards cannot undo them:
            // rule set 1, grid 1, delay 10, back 1 and sound on.
            game::settings_restore_defaults();
            choices = game::current_settings_choices();
            EXPECT_FALSE(game::choices_need_new_game(choices));
            break;
        case Button::cancel:
            break;
        }
        EXPECT_EQ(m().ruleSet, c.rule_set);
        EXPECT_EQ(m().gridSize, c.grid_size);
        EXPECT_EQ(m().moveDelay, c.move_delay);
        EXPECT_EQ(m().cardBack, c.card_back);
        EXPECT_EQ(m().soundOn, c.sound);
        // deckPos is 1 only right after a new game, so it shows whether one started.
        EXPECT_EQ(m().deckPos == 1, c.new_game_started);
        TearDown();
    }
    SetUp();
}

// An empty answer list is treated as a refusal, like Cancel. Only the box in the window decides
// whether the question is asked.
TEST_F(Settings, NewGameFromTheWindowAsksByItsOwnBoxAndCanBeRefused) {
    const struct {
        bool box;
        std::vector<std::string> answers;
        bool asked, started;
    } cases[] = {{true, {"Cancel"}, true, false},
                 {true, {}, true, false},
                 {true, {"OK"}, true, true},
                 {false, {}, false, true}};
    for (const auto& c : cases) {
        SetUp();
        // start_position(9) puts a game in progress, so giving it up counts a Standard loss.
        start_position(9);
        m().giveUpWarning = !c.box; // the box counts, not the setting
        game::SettingsChoices choices = game::current_settings_choices();
        choices.giveUpWarning = c.box;
        // Kings start row 2 stores kingsStart 3, which is stored only when the new game starts;
        // otherwise it stays 1.
        choices.kingsStartRow = 2;
        rec().answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(game::settings_new_game(choices), c.started);
        EXPECT_EQ(rec().saw("decision Give up on this game?"), c.asked);
        EXPECT_EQ(m().kingsStart, c.started ? 3 : 1);
        EXPECT_EQ(rec().statistics.standardLost, c.started ? 1 : 0);
        TearDown();
    }
    SetUp();
}

} // namespace
} // namespace gametest
