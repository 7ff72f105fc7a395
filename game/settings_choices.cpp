/*
 * Converts between the settings in main_routines(), counted from 1, and the settings window's
 * choices, whose rows count from 0 and whose speed is 100 minus moveDelay. Done stores all but the
 * rule set, grid size and kings start. New Game stores those too, after any give-up question, then
 * counts the finished game and starts another.
 */
#include "game/settings_choices.h"

#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/settings.h"

namespace game {
namespace {

void store_other_options(const SettingsChoices& c) {
    MainRoutines& m = main_routines();
    m.soundOn = c.sound;
    m.cheatWarning = c.cheatWarning;
    m.dimUnplayables = c.dimUnplayables;
    m.autoDeal = c.autoDeal;
    m.giveUpWarning = c.giveUpWarning;
    m.showStatsAutomatically = c.showStats;
    m.showShuffling = c.shuffle;
    // Speed 90 gives a moveDelay of 10, the default.
    m.moveDelay = kMaxMoveDelay - c.speed;
    m.cardBack = c.cardBackRow + 1;
    apply_card_back();
}

} // namespace

SettingsChoices current_settings_choices() {
    const MainRoutines& m = main_routines();
    return {.ruleSetRow = m.ruleSet - 1,
            .gridSizeRow = m.gridSize - 1,
            .kingsStartRow = m.kingsStart - 1,
            .speed = kMaxMoveDelay - m.moveDelay,
            .cardBackRow = m.cardBack - 1,
            .sound = m.soundOn,
            .cheatWarning = m.cheatWarning,
            .dimUnplayables = m.dimUnplayables,
            .autoDeal = m.autoDeal,
            .giveUpWarning = m.giveUpWarning,
            .showStats = m.showStatsAutomatically,
            .shuffle = m.showShuffling};
}

bool choices_need_new_game(const SettingsChoices& c) {
    const MainRoutines& m = main_routines();
    return c.ruleSetRow != m.ruleSet - 1 || c.gridSizeRow != m.gridSize - 1 ||
           c.kingsStartRow != m.kingsStart - 1;
}

void settings_done(const SettingsChoices& c) {
    store_other_options(c);
    presenter().redraw();
}

bool settings_new_game(const SettingsChoices& c) {
    MainRoutines& m = main_routines();
    Presenter& p = presenter();
    // Only an unfinished game with the window's give-up box checked is asked about.
    if (!m.gameOver && c.giveUpWarning) {
        // Closing the question without an answer keeps the game.
        m.dialogAnswer.set("Cancel"_text);
        p.ask_decision("Give up on this game?"_text);
        if (same_text(m.dialogAnswer.get(), "Cancel"_text))
            return false;
    }
    // Counted before ruleSet changes, so the old game goes under the rules it was played with.
    updateStats();
    store_other_options(c);
    m.ruleSet = c.ruleSetRow + 1;
    m.gridSize = c.gridSizeRow + 1;
    m.kingsStart = c.kingsStartRow + 1;
    m.gameOver = false;
    p.redraw();
    newGame();
    return true;
}

void settings_restore_defaults() {
    MainRoutines& m = main_routines();
    // cardBack goes back to 1 without apply_card_back, so cardBackPicture stays as it was until
    // the next store.
    m.ruleSet = m.gridSize = m.kingsStart = 1;
    m.cardBack = 1;
    m.soundOn = m.cheatWarning = m.dimUnplayables = m.autoDeal = m.giveUpWarning = true;
    m.showShuffling = true;
    m.showStatsAutomatically = false;
    m.moveDelay = 10;
}

} // namespace game
