// What the settings window shows and what its buttons do with it, apart
// from the controls: the choices as the window's rows, check boxes and
// slider, loaded from the settings and stored back by Done and New Game.
#pragma once

#include <stdint.h>

namespace game {

struct SettingsChoices {
    int32_t ruleSetRow;    // PMdifficulty
    int32_t gridSizeRow;   // PMgridsize
    int32_t kingsStartRow; // PMkingsstart
    int32_t speed;         // SLdelay: 100 - moveDelay
    int32_t cardBackRow;   // LBcardBacks
    bool sound, cheatWarning, dimUnplayables, autoDeal, giveUpWarning, showStats, shuffle;
};

// The choices as the settings are now (what showCurrentValues loads).
SettingsChoices current_settings_choices();

// True when a new-game option differs from the settings: Done is then
// disabled and "changes require starting a new game" shown.
bool choices_need_new_game(const SettingsChoices& choices);

// Done: stores everything but the three new-game options, and the card
// back picture with the card back.
void settings_done(const SettingsChoices& choices);

// New Game: unless the game is won, asks "Give up on this game?" when the
// window's give-up box is checked; on "Cancel" returns false and changes
// nothing. Otherwise counts the game under the rule set it was played
// with, stores every choice, the new-game options too, and starts a game.
bool settings_new_game(const SettingsChoices& choices);

// Restore defaults: puts the settings the window shows back to their
// defaults at once (they stay so even if Cancel follows); the window then
// shows current_settings_choices(). The card back picture follows at the
// next Done, New Game or start.
void settings_restore_defaults();

} // namespace game
