// The settings window Wsettings: one hidden instance made on first use,
// its controls loaded from the settings before every showing, shown
// modally. Done, New Game, Restore defaults and Cancel act through
// settings_choices.h on what the controls show.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// The one Wsettings, made hidden from its description on first use; nil
// when it cannot be made.
Object* settings_window();

// Settings > All Game Settings...: the controls loaded, the window shown
// modally until one of its buttons hides it.
void show_settings_window();

// Loads the window's controls from the settings (showCurrentValues):
// Done enabled, the new-game note hidden, the card back shown. A window
// not made yet is left so; the next showing loads it anyway.
void settings_window_show_current_values();

} // namespace game

extern "C" {
// The three new-game pop-up menus: Done only while they show the settings.
void Wsettings_NewGameOption_Change(game::Object* popup);
// Unchecked, the speed scroll bar is disabled and its labels hidden.
void Wsettings_CBshuffle_Action(game::Object* box);
// The card-back list and its live preview.
void Wsettings_LBcardBacks_Open(game::Object* list);
void Wsettings_LBcardBacks_Change(game::Object* list);
void Wsettings_PBdone_Action(game::Object* button);
void Wsettings_PBnewGame_Action(game::Object* button);
void Wsettings_PBcancel_Action(game::Object* button);
void Wsettings_PBdefaults_Action(game::Object* button);
// Return pushes Done, "n" New Game, ". > q w c" Cancel.
bool Wsettings_KeyDown(game::Object* window, game::String* key);
}
