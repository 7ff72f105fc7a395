// Entry of the test image that installs bevelkit, starts the runtime with
// the game's manifest, gives the module 22 card-back pictures of distinct
// colours and makes the settings window (hidden, not modal) for the test
// to drive through its controls.
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/settings.h"
#include "game/settings_window.h"

struct SettingsWindowFixture {
    game::Object* window;
    game::MainRoutines* module;
    game::Presenter* presenter;
    void (*show_current_values)();
    void (*set_all_defaults)();
    void (*show)();
};

// Routines live in data: the image builder refuses their addresses in code.
extern SettingsWindowFixture g_settings_window_fixture;
constinit SettingsWindowFixture g_settings_window_fixture = {
    nullptr,
    nullptr,
    &game::g_presenter,
    game::settings_window_show_current_values,
    game::setAllDefaults,
    game::show_settings_window};

namespace {

// Back n is filled with a colour no other back has.
game::Object* card_back_picture(int32_t n) {
    game::Object* picture = newPicture(39, 55, 32);
    game::Ref g = game::Ref::adopt(pictureGraphicsGetter(picture, 0));
    graphicsForeColorSetter(g.get(), 0, RuntimeRGB(n * 11, 240 - n * 9, (n * 53) % 256));
    RuntimeGraphicsFillRect(g.get(), 0, 0, 39, 55);
    return picture;
}

} // namespace

extern "C" SettingsWindowFixture* game_test_settings_window() {
    Win32InstallPlugins(image_plugin_list);
    RuntimeInit(image_project_record);
    game::setAllDefaults();
    game::MainRoutines& m = game::main_routines();
    for (int32_t n = 1; n <= game::kCardBacks; ++n) {
        game::Ref picture = game::Ref::adopt(card_back_picture(n));
        m.cardBackPictures.set(n, picture.get());
    }
    game::apply_card_back();
    g_settings_window_fixture.module = &m;
    g_settings_window_fixture.window = game::settings_window();
    return &g_settings_window_fixture;
}
