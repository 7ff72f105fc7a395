// The statistics window Wstats: one hidden instance made on first use,
// whose six counters are fields of the window object, shown modally on
// demand. Installing it makes the presenter's statistics the window's.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// Points the presenter's statistics, their refreshing and their showing at
// Wstats.
void install_statistics_window();

// Writes the six counters into the window's two number texts.
void updateDisplay();

// File > Statistics: the counters written, the window shown modally.
void show_statistics_window();

} // namespace game

// The window's buttons. OK hides the window and redraws the board; Clear
// Stats asks first.
extern "C" void Wstats_PBok_Action(game::Object* button);
extern "C" void Wstats_PBclearStats_Action(game::Object* button);
