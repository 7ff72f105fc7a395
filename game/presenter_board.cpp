// The presenter's real bodies: the board window draws, waits and animates,
// sounds play through the image's sound items. Messages and questions keep
// the plain bodies until their windows take them over.
#include "game/board_window.h"
#include "game/cards.h"
#include "game/main_routines.h"
#include "game/presenter.h"

namespace game {
namespace {

void place_card(int32_t code, int32_t x, int32_t y) {
    placeCard(code, x, y);
}
void place_card_back(int32_t x, int32_t y) {
    const MainRoutines& m = main_routines();
    placeCardBack(cell_left(x, m.cardWidth, m.cardGap), cell_top(y, m.cardHeight, m.cardGap));
}
void play_sound(int32_t item) {
    soundPlay(project_item(item));
}
void loop_sound(int32_t item) {
    soundPlayLooping(project_item(item));
}
void stop_sound(int32_t item) {
    soundStop(project_item(item));
}
bool sound_playing(int32_t item) {
    return soundIsPlaying(project_item(item));
}
void refresh_menus() {
    enableMenuItems();
}
void set_main_title(String* title) {
    if (main_window_exists())
        windowTitleSetter(main_window(), 0, title);
}

} // namespace

// The entries the board owns; the rest come from the plain presenter. The
// table is data the installer reads (a table the compiler could fold would
// put the routines' addresses into code, which an image cannot hold).
constinit Presenter g_board_parts = {
    .place_card = place_card,
    .place_card_back = place_card_back,
    .redraw = redraw,
    .animation_delay = animationDelay,
    .flash_orphans = flashOrphans,
    .fanfare = fanfare,
    .play_sound = play_sound,
    .loop_sound = loop_sound,
    .stop_sound = stop_sound,
    .sound_playing = sound_playing,
    // Kept from the plain presenter until their windows exist.
    .beep = nullptr,
    .info_box = nullptr,
    .ask_cheat = nullptr,
    .ask_decision = nullptr,
    .statistics = nullptr,
    .refresh_statistics = nullptr,
    .show_statistics = nullptr,
    .set_main_title = set_main_title,
    .refresh_menus = refresh_menus,
    .mouse_button_down = mouse_button_down,
    .quit = nullptr,
};

void install_board_presenter() {
    Presenter& p = g_presenter;
    p.place_card = g_board_parts.place_card;
    p.place_card_back = g_board_parts.place_card_back;
    p.redraw = g_board_parts.redraw;
    p.animation_delay = g_board_parts.animation_delay;
    p.flash_orphans = g_board_parts.flash_orphans;
    p.fanfare = g_board_parts.fanfare;
    p.play_sound = g_board_parts.play_sound;
    p.loop_sound = g_board_parts.loop_sound;
    p.stop_sound = g_board_parts.stop_sound;
    p.sound_playing = g_board_parts.sound_playing;
    p.set_main_title = g_board_parts.set_main_title;
    p.mouse_button_down = g_board_parts.mouse_button_down;
    p.refresh_menus = g_board_parts.refresh_menus;
}

} // namespace game
