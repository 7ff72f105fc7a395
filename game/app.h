// The application object and the start of the program: the presenter the
// windows provide, the start-up screens, and the preloading of sounds.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// Puts the board window's bodies into the presenter.
void install_board_presenter();

// What follows the reading of the preferences: the main window created
// hidden, the screen checked, its title set from the rule set, and the
// splash shown. Returns false when the screen is too small (the program
// is quitting).
bool show_start_screens();

// The splash is dismissed (timer, click or key): the board is shown, the
// instructions too when wanted, and the splash closes.
void dismiss_splash();

} // namespace game
