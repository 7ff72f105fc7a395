#include "game/settings_window.h"

#include "game/image_text.h"
#include "game/main_routines.h"
#include "game/presenter.h"
#include "game/settings.h"
#include "game/settings_choices.h"

extern "C" const char image_window_Wsettings[];

namespace game {
namespace {

// The implicit instance, kept for the whole run (the reference the
// creation returned is never given back); the runtime clears the slot if
// the window goes.
constinit Object* g_wsettings = nullptr;

constexpr int32_t kShownHeight = 435;
constexpr int32_t kHeightSelector = 3;
constexpr int32_t kScrollerValue = 1;

// A control of the window, lent by it; nil without the window. Looking one
// up never makes the window, so handlers raised while it is being made
// find it through the slot the runtime has already filled.
Object* control(String* name) {
    return g_wsettings ? RuntimeControlFetch(g_wsettings, name) : nullptr;
}

bool checked(String* name) {
    Object* box = control(name);
    return box && checkBoxValueGetter(box, 0);
}

void set_checked(String* name, bool value) {
    if (Object* box = control(name))
        checkBoxValueSetter(box, 0, value);
}

int32_t popup_row(String* name) {
    Object* popup = control(name);
    return popup ? RuntimePopupSelectionGetter(popup, 0) : -1;
}

void set_popup_row(String* name, int32_t row) {
    if (Object* popup = control(name))
        RuntimePopupSelectionSetter(popup, 0, row);
}

void set_visible(String* name, bool visible) {
    if (Object* c = control(name))
        ControlVisibleSetter(c, 0, visible);
}

void set_enabled(String* name, bool enabled) {
    if (Object* c = control(name))
        controlEnabledSetter(c, 0, enabled);
}

// What the controls show now.
SettingsChoices choices_in_window() {
    Object* speed = control("SLdelay"_text);
    Object* backs = control("LBcardBacks"_text);
    return {.ruleSetRow = popup_row("PMdifficulty"_text),
            .gridSizeRow = popup_row("PMgridsize"_text),
            .kingsStartRow = popup_row("PMkingsstart"_text),
            .speed = speed ? scrollerPropGetter(speed, kScrollerValue) : 0,
            .cardBackRow = backs ? listSelectionGetter(backs, 0) : 0,
            .sound = checked("CBsound"_text),
            .cheatWarning = checked("CBcheatWarning"_text),
            .dimUnplayables = checked("CBdimUnplayables"_text),
            .autoDeal = checked("CBautoDeal"_text),
            .giveUpWarning = checked("CBgiveUpWarning"_text),
            .showStats = checked("CBshowStats"_text),
            .shuffle = checked("CBshuffle"_text)};
}

// Shows card back `number` (1 .. 22) in the sample; anything else shows
// the first, so no picture that does not exist is asked for.
void show_card_back(int32_t number) {
    if (number < 1 || number > kCardBacks)
        number = 1;
    Object* sample = control("CVshowCardBack"_text);
    if (!sample)
        return;
    Ref picture = main_routines().cardBackPictures.at(number);
    canvasBackdropSetter(sample, 0, picture.get());
}

void select_card_back_row(int32_t row) {
    if (Object* backs = control("LBcardBacks"_text))
        listSelectionSetter(backs, 0, row);
    show_card_back(row + 1);
}

// Done and the note follow whether a new-game option differs from the
// settings.
void show_whether_new_game_needed() {
    const bool needed = choices_need_new_game(choices_in_window());
    set_enabled("PBdone"_text, !needed);
    set_visible("STnewGameWarning"_text, needed);
}

// Sets every control from `c`. Setting a check box runs its Action, so the
// speed scroll bar follows the shuffle box.
void load_controls(const SettingsChoices& c) {
    set_popup_row("PMdifficulty"_text, c.ruleSetRow);
    set_popup_row("PMgridsize"_text, c.gridSizeRow);
    set_popup_row("PMkingsstart"_text, c.kingsStartRow);
    set_checked("CBsound"_text, c.sound);
    set_checked("CBdimUnplayables"_text, c.dimUnplayables);
    set_checked("CBcheatWarning"_text, c.cheatWarning);
    set_checked("CBautoDeal"_text, c.autoDeal);
    set_checked("CBgiveUpWarning"_text, c.giveUpWarning);
    set_checked("CBshowStats"_text, c.showStats);
    set_checked("CBshuffle"_text, c.shuffle);
    if (Object* speed = control("SLdelay"_text))
        scrollerPropSetter(speed, kScrollerValue, c.speed);
    select_card_back_row(c.cardBackRow);
}

void hide_window() {
    if (g_wsettings)
        RuntimeHideWindow(g_wsettings);
}

} // namespace

Object* settings_window() {
    if (!g_wsettings)
        RuntimeCreateWindow(image_window_Wsettings, &g_wsettings);
    return g_wsettings;
}

void settings_window_show_current_values() {
    if (!g_wsettings)
        return;
    load_controls(current_settings_choices());
    set_enabled("PBdone"_text, true);
    set_visible("STnewGameWarning"_text, false);
    windowPosSetter(g_wsettings, kHeightSelector, kShownHeight);
}

void show_settings_window() {
    Object* window = settings_window();
    if (!window)
        return;
    settings_window_show_current_values();
    RuntimeShowModal(window);
}

} // namespace game

using game::Object;
using game::String;
using game::operator""_text;

extern "C" {

void Wsettings_NewGameOption_Change(Object*) {
    game::show_whether_new_game_needed();
}

void Wsettings_CBshuffle_Action(Object* box) {
    const bool shown = checkBoxValueGetter(box, 0);
    game::set_enabled("SLdelay"_text, shown);
    game::set_visible("STslow"_text, shown);
    game::set_visible("STfast"_text, shown);
}

void Wsettings_LBcardBacks_Open(Object*) {
    game::select_card_back_row(0);
}

void Wsettings_LBcardBacks_Change(Object* list) {
    game::show_card_back(listSelectionGetter(list, 0) + 1);
}

void Wsettings_PBdone_Action(Object*) {
    game::settings_done(game::choices_in_window());
    game::hide_window();
}

void Wsettings_PBnewGame_Action(Object*) {
    const game::SettingsChoices choices = game::choices_in_window();
    // Declined, the window stays open with the player's changes.
    if (!game::settings_give_up_confirmed(choices))
        return;
    // The new game's animations and the statistics window come after the
    // settings window has gone.
    game::hide_window();
    game::settings_start_new_game(choices);
}

void Wsettings_PBcancel_Action(Object*) {
    game::presenter().redraw();
    game::hide_window();
    game::presenter().redraw();
}

void Wsettings_PBdefaults_Action(Object*) {
    game::settings_restore_defaults();
    game::load_controls(game::current_settings_choices());
    game::show_whether_new_game_needed();
}

bool Wsettings_KeyDown(Object*, String* key) {
    if (StringLen(key) != 1)
        return false;
    String* button = nullptr;
    switch (StringAsc(key)) {
    case 13: // Return
        button = "PBdone"_text;
        break;
    case 'n':
    case 'N':
        button = "PBnewGame"_text;
        break;
    case '.':
    case '>':
    case 'q':
    case 'Q':
    case 'w':
    case 'W':
    case 'c':
    case 'C':
        button = "PBcancel"_text;
        break;
    default:
        return false;
    }
    // A disabled Done ignores the push.
    if (Object* pushed = game::control(button))
        pushButtonPush(pushed);
    return true;
}
}
