// Winfo, Wdecision and Wcheat: their events, and the presenter bodies that
// show them.
#include "game/dialogs.h"

#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/object_ref.h"
#include "game/presenter.h"

extern "C" const char image_window_Winfo[];
extern "C" const char image_window_Wdecision[];
extern "C" const char image_window_Wcheat[];

namespace game {
namespace {

// The implicit instances: set by the runtime while each window exists and
// cleared when it closes.
Object* g_info;
Object* g_decision;
Object* g_cheat;

constexpr int32_t kMinimumScreenWidth = 800;
constexpr int32_t kMinimumScreenHeight = 600;
constexpr int32_t kCheatWindowHeight = 124;

// Creates the window from its description on first reference.
Object* refer(Object*& slot, const char* description) {
    if (!slot)
        RuntimeUnlockObject(RuntimeCreateWindow(description, &slot));
    return slot;
}

Object* info_window() {
    return refer(g_info, image_window_Winfo);
}
Object* decision_window() {
    return refer(g_decision, image_window_Wdecision);
}
Object* cheat_window() {
    return refer(g_cheat, image_window_Wcheat);
}

// A control of a window, borrowed from it.
Object* control(Object* window, String* name) {
    return RuntimeControlFetch(window, name);
}

void answer(String* text) {
    main_routines().dialogAnswer.set(text);
}

} // namespace

void InfoBox(String* message) {
    Object* window = info_window();
    staticCaptionSetter(control(window, "STmessage"_text), 0, message);
    RuntimeShowModal(window);
}

void ask_decision(String* message) {
    Object* window = decision_window();
    staticCaptionSetter(control(window, "STmessage"_text), 0, message);
    RuntimeShowModal(window);
}

void ask_cheat(String* message) {
    Object* window = cheat_window();
    staticCaptionSetter(control(window, "STcheatMessage"_text), 0, message);
    RuntimeShowModal(window);
}

bool check_screen_size() {
    Ref screen = Ref::adopt(getScreen(0));
    if (screenWidthGetter(screen.get(), 0) >= kMinimumScreenWidth &&
        screenHeightGetter(screen.get(), 0) >= kMinimumScreenHeight)
        return true;
    pushButtonTitleSetter(control(info_window(), "PBok"_text), 0, "Quit"_text);
    InfoBox("This game requires at least 800x600 monitor resolution"_text);
    ApplicationQuit();
    return false;
}

// The presenter's entries are set from this table, which is data: routines
// whose addresses are taken in code could not live in an image.
constinit Presenter g_dialog_parts = {
    .place_card = nullptr,
    .place_card_back = nullptr,
    .redraw = nullptr,
    .animation_delay = nullptr,
    .flash_orphans = nullptr,
    .fanfare = nullptr,
    .play_sound = nullptr,
    .loop_sound = nullptr,
    .stop_sound = nullptr,
    .sound_playing = nullptr,
    .beep = nullptr,
    .info_box = InfoBox,
    .ask_cheat = ask_cheat,
    .ask_decision = ask_decision,
    .statistics = nullptr,
    .refresh_statistics = nullptr,
    .show_statistics = nullptr,
    .set_main_title = nullptr,
    .refresh_menus = nullptr,
    .mouse_button_down = nullptr,
    .quit = nullptr,
};

void install_dialog_presenter() {
    Presenter& p = g_presenter;
    p.info_box = g_dialog_parts.info_box;
    p.ask_cheat = g_dialog_parts.ask_cheat;
    p.ask_decision = g_dialog_parts.ask_decision;
}

} // namespace game

using game::Object;
using game::operator""_text;

extern "C" {

void Winfo_PBok_Action(Object*) {
    RuntimeCloseWindow(game::g_info);
}

void Wdecision_PBok_Action(Object*) {
    reinterpret_cast<game::DecisionWindow*>(game::g_decision)->answered = true;
    game::answer("OK"_text);
    RuntimeCloseWindow(game::g_decision);
}

void Wdecision_PBcancel_Action(Object*) {
    reinterpret_cast<game::DecisionWindow*>(game::g_decision)->answered = true;
    game::answer("Cancel"_text);
    RuntimeCloseWindow(game::g_decision);
}

// Closing the question without an answer is the cautious answer.
void Wdecision_Close(Object* self) {
    if (!reinterpret_cast<game::DecisionWindow*>(self)->answered)
        game::answer("Cancel"_text);
}

void Wcheat_Open(Object* self) {
    windowPosSetter(self, 3, game::kCheatWindowHeight);
    controlEnabledSetter(game::control(self, "PBcheat"_text), 0, true);
    controlEnabledSetter(game::control(self, "CBalwaysCheat"_text), 0, true);
}

void Wcheat_PBcheat_Action(Object*) {
    Object* window = game::g_cheat;
    if (checkBoxValueGetter(game::control(window, "CBalwaysCheat"_text), 0))
        game::main_routines().cheatWarning = false;
    game::answer("Cheat"_text);
    RuntimeCloseWindow(window);
}

void Wcheat_PBdontCheat_Action(Object*) {
    game::answer("Don't Cheat"_text);
    RuntimeCloseWindow(game::g_cheat);
}

// A checked box leaves "Cheat" as the only way out.
void Wcheat_CBalwaysCheat_Action(Object* self) {
    controlEnabledSetter(game::control(game::g_cheat, "PBdontCheat"_text), 0,
                         !checkBoxValueGetter(self, 0));
}
}
