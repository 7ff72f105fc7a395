// Everything the rules ask of the screen, the speakers and the player goes
// through this one table: drawing cells, redrawing the board, the waits of
// the animations, sounds, messages and questions, the window title, the
// menus and the statistics window. The game's windows fill it in with their
// real bodies; tests put in their own to answer the questions and record
// what was drawn and played.
#pragma once

#include "game/runtime_entries.h"

namespace game {

// The six counters of finished games, in the statistics window's order.
struct Statistics {
    int32_t standardWon;
    int32_t standardWonCheating;
    int32_t standardLost;
    int32_t easyWon;
    int32_t easyWonCheating;
    int32_t easyLost;
};

struct Presenter {
    // Draws `code` (a card, kEmpty, kFaceDown, or a marker) in cell (x, y).
    void (*place_card)(int32_t code, int32_t x, int32_t y);
    // Draws the chosen card back in cell (x, y).
    void (*place_card_back)(int32_t x, int32_t y);
    // Draws the whole board from the state and shows it.
    void (*redraw)();
    // Waits `units` animation delay units (not at all while the mouse
    // button is down or movement is not shown).
    void (*animation_delay)(int32_t units);
    // Blinks the orphans on the grid.
    void (*flash_orphans)();
    // The victory animation: leaves the grid empty and the four kings in the
    // hand, then runs victory().
    void (*fanfare)();

    // Sounds are project items, named by number (see sounds.h).
    void (*play_sound)(int32_t item);
    void (*loop_sound)(int32_t item);
    void (*stop_sound)(int32_t item);
    bool (*sound_playing)(int32_t item);
    void (*beep)();

    // Shows a message and returns when the player has read it.
    void (*info_box)(String* message);
    // Shows the cheat warning with `message`; the answer ("Cheat" or
    // "Don't Cheat") is left in dialogAnswer.
    void (*ask_cheat)(String* message);
    // Asks `message` in the question window; the answer ("OK" or "Cancel")
    // is left in dialogAnswer.
    void (*ask_decision)(String* message);

    // The statistics counters, and the window that shows them.
    Statistics* (*statistics)();
    void (*refresh_statistics)();
    void (*show_statistics)();

    void (*set_main_title)(String* title);
    void (*refresh_menus)();
    bool (*mouse_button_down)();
    void (*quit)();
};

extern Presenter g_presenter;

inline Presenter& presenter() {
    return g_presenter;
}

// What the table holds until the game's windows exist: no drawing, no sound,
// the animation waits on the runtime's clock, messages in the runtime's
// message box, questions left unanswered (so the cautious answer stands),
// the victory without its animation.
extern const Presenter kPlainPresenter;

} // namespace game
