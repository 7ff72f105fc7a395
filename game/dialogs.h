// The small modal windows through which the game talks to the player: the
// message window Winfo (InfoBox), the question window Wdecision and the
// cheat warning Wcheat. Each is created from its description when shown and
// destroyed when dismissed, so every showing starts as described.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// Field layout of a Wdecision instance, after the object header and the
// runtime's state pointer. The manifest's instance size of Wdecision must
// equal sizeof(DecisionWindow) (kDecisionWindowSize).
struct DecisionWindow {
    Object header;
    void* runtime_state;
    // Set when a button gave the answer; closing the window without one (by
    // its close box) answers "Cancel".
    bool answered;
};

constexpr int32_t kDecisionWindowSize = 24;
static_assert(sizeof(DecisionWindow) == kDecisionWindowSize, "keep the manifest's size in step");

// Shows `message` in Winfo and returns when the player has dismissed it.
void InfoBox(String* message);

// Asks `message` in Wdecision; the answer, "OK" or "Cancel", is left in
// dialogAnswer. Closing the window by its close box answers "Cancel".
void ask_decision(String* message);

// Shows the cheat warning with `message`; the answer, "Cheat" or "Don't
// Cheat", is left in dialogAnswer. "Cheat" with "Always cheat, never ask"
// checked also turns the cheatWarning setting off.
void ask_cheat(String* message);

// The screen must be at least 800 x 600. When it is smaller, Winfo says so
// with a "Quit" button and the program quits once it is pressed; returns
// false then.
bool check_screen_size();

// Puts the message, question and cheat-warning bodies into the presenter.
void install_dialog_presenter();

} // namespace game
