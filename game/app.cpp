// The application object `app`: its Open event starts the game, and the
// start-up screens that follow the preferences.
#include "game/app.h"

#include "game/board_window.h"
#include "game/dialogs.h"
#include "game/image_text.h"
#include "game/instructions_window.h"
#include "game/main_routines.h"
#include "game/preferences.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/sounds.h"
#include "game/statistics_window.h"

extern "C" const char image_window_Wsplash[];

namespace game {
namespace {

Object* g_splash;

// Sounds in the order they are loaded ahead of their first use.
constexpr int32_t kPreloadedSounds[] = {kSndPlace,   kSndBookCard, kSndVictory, kSndShuffle,
                                        kSndHold,    kSndIllegal,  kSndOrphans, kSndDeal,
                                        kSndFanfare, kSndDealDown, kSndUndo};

} // namespace

bool show_start_screens() {
    MainRoutines& m = main_routines();
    RuntimeHideWindow(main_window());
    if (!check_screen_size())
        return false;
    windowTitleSetter(main_window(), 0,
                      m.ruleSet == 1 ? "Quillmoor"_text
                                     : "Quillmoor - Current Game: Easy Rules"_text);
    if (!g_splash)
        RuntimeUnlockObject(RuntimeCreateWindow(image_window_Wsplash, &g_splash));
    RuntimeShowWindow(g_splash);
    return true;
}

void dismiss_splash() {
    if (!g_splash)
        return;
    RuntimeShowWindow(main_window());
    if (main_routines().alwaysShowInstructions)
        show_instructions();
    RuntimeCloseWindow(g_splash);
}

} // namespace game

using game::Object;
using game::Ref;
using game::operator""_text;

extern "C" {

void app_preloadSoundsAndImages(Object*) {
    for (int32_t item : game::kPreloadedSounds) {
        Object* sound = game::project_item(item);
        soundPlay(sound);
        soundStop(sound);
    }
    pictureHeightGetter(game::project_item(game::kCardFacesDimmed), 0);
}

// The menu bar's description holds the ellipsis character; these two items
// show three full stops instead.
static void set_menu_texts() {
    Ref settings = Ref::adopt(RuntimeMenuReference("GameGameSettings"_text));
    menuItemTextSetter(settings.get(), 0, "All Game Settings..."_text);
    Ref about = Ref::adopt(RuntimeMenuReference("AppleAbout"_text));
    menuItemTextSetter(about.get(), 0, "About Quillmoor..."_text);
}

void app_Open(Object* self) {
    game::install_board_presenter();
    game::install_dialog_presenter();
    game::install_statistics_window();
    set_menu_texts();
    game::setAllDefaults();
    game::prefsRead();
    game::show_start_screens();
    app_preloadSoundsAndImages(self);
}

// A session's end or a termination request quits through here.
void app_Close(Object*) {
    game::save_preferences_at_quit();
}

// The splash goes by its timer, a click or a key, whichever comes first.
void Wsplash_Tpause_Action(Object*) {
    game::dismiss_splash();
}

bool Wsplash_MouseDown(Object*, int32_t, int32_t) {
    game::dismiss_splash();
    return false;
}

bool Wsplash_KeyDown(Object*, game::String*) {
    game::dismiss_splash();
    return false;
}
}
