// The presenter the game starts with, before its windows exist.
#include "game/presenter.h"

#include "game/main_routines.h"
#include "game/rules.h"

namespace game {
namespace {

Statistics g_statistics;

void no_drawing(int32_t, int32_t, int32_t) {
}
void no_card_back(int32_t, int32_t) {
}
void nothing() {
}
void no_sound(int32_t) {
}
bool sound_not_playing(int32_t) {
    return false;
}
void no_question(String*) {
}
void no_title(String*) {
}
bool button_up() {
    return false;
}
Statistics* counters() {
    return &g_statistics;
}

// Busy-waits moveDelay milliseconds per unit on the runtime's clock,
// running the background task meanwhile.
void wait_on_clock(int32_t units) {
    const MainRoutines& m = main_routines();
    if (presenter().mouse_button_down() || !m.showShuffling)
        return;
    for (int32_t i = 0; i < units; ++i) {
        const double until = RuntimeMicroseconds() + IntToFP(m.moveDelay) * 1000.0;
        while (RuntimeMicroseconds() < until)
            RuntimeBackgroundTask();
    }
}

// Runtime entries are bound at call sites, so the table holds small
// routines that call them.
void message_box(String* message) {
    RuntimeMsgBox(message);
}
void system_beep() {
    RuntimeBeep();
}
void quit_application() {
    ApplicationQuit();
}

} // namespace

constexpr Presenter kPlain = {
    .place_card = no_drawing,
    .place_card_back = no_card_back,
    .redraw = nothing,
    .animation_delay = wait_on_clock,
    .flash_orphans = nothing,
    .fanfare = finish_victory_board,
    .play_sound = no_sound,
    .loop_sound = no_sound,
    .stop_sound = no_sound,
    .sound_playing = sound_not_playing,
    .beep = system_beep,
    .info_box = message_box,
    .ask_cheat = no_question,
    .ask_decision = no_question,
    .statistics = counters,
    .refresh_statistics = nothing,
    .show_statistics = nothing,
    .set_main_title = no_title,
    .refresh_menus = nothing,
    .mouse_button_down = button_up,
    .quit = quit_application,
};

const Presenter kPlainPresenter = kPlain;
constinit Presenter g_presenter = kPlain;

} // namespace game
