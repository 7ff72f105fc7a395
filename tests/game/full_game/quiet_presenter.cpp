/*
 * Gives the rules a presenter whose hooks do nothing, except that fanfare still finishes the
 * victory board and statistics hands back one zeroed block that lasts for the whole run.
 */
#include "quiet_presenter.h"

#include "game/rules.h"

namespace fullgame {
namespace {

game::Statistics g_statistics{};

} // namespace

// The ask hooks set no dialog answer, sound_playing always reports silence and mouse_button_down
// never reports a press, so no wait in the rules can hold up a search.
const game::Presenter kQuietPresenter = {
    .place_card = [](int32_t, int32_t, int32_t) {},
    .place_card_back = [](int32_t, int32_t) {},
    .redraw = [] {},
    .animation_delay = [](int32_t) {},
    .flash_orphans = [] {},
    .fanfare = [] { game::finish_victory_board(); },
    .play_sound = [](int32_t) {},
    .loop_sound = [](int32_t) {},
    .stop_sound = [](int32_t) {},
    .sound_playing = [](int32_t) { return false; },
    .beep = [] {},
    .info_box = [](game::String*) {},
    .ask_cheat = [](game::String*) {},
    .ask_decision = [](game::String*) {},
    .statistics = [] { return &g_statistics; },
    .refresh_statistics = [] {},
    .show_statistics = [] {},
    .set_main_title = [](game::String*) {},
    .refresh_menus = [] {},
    .mouse_button_down = [] { return false; },
    .quit = [] {},
};

} // namespace fullgame
