// The application object's menus: which items are enabled and checked, and
// the commands of the menu bar.
#include "game/about_window.h"
#include "game/app.h"
#include "game/board_window.h"
#include "game/image_text.h"
#include "game/instructions_window.h"
#include "game/main_routines.h"
#include "game/preferences.h"
#include "game/presenter.h"
#include "game/rules.h"
#include "game/settings_window.h"

using game::MainRoutines;
using game::Object;
using game::Ref;
using game::String;
using game::operator""_text;

namespace {

// Values of ruleSet; check_rule_set counts any value other than 1 as the easy rules.
constexpr int32_t kStandardRules = 1;
constexpr int32_t kEasyRules = 2;

MainRoutines& m() {
    return game::main_routines();
}

// The Ref adopts the menu item reference, so it is released when the Ref goes out of scope in
// enable and check.
Ref item(String* name) {
    return Ref::adopt(RuntimeMenuReference(name));
}

void enable(String* name, bool enabled) {
    Ref i = item(name);
    menuItemEnabledSetter(i.get(), 0, enabled);
}

void check(String* name, bool checked) {
    Ref i = item(name);
    menuItemCheckedSetter(i.get(), 0, checked);
}

// Exactly one of the two rule-set items is checked, whatever ruleSet holds.
void check_rule_set() {
    check("SettingsStandardGame"_text, m().ruleSet == kStandardRules);
    check("SettingsEasyGame"_text, m().ruleSet != kStandardRules);
}

// Flips a setting and the check mark of its item; the settings window, when
// it exists, shows the new value too.
bool toggle(bool& setting, String* name) {
    setting = !setting;
    check(name, setting);
    game::settings_window_show_current_values();
    return false;
}

} // namespace

extern "C" {

// Every listed item is enabled first; the steps after the loop then narrow the rule-set items and
// set each check mark from the current settings.
void app_EnableMenuItems(Object*) {
    String* const always[] = {
        "GameNewGame"_text,
        "GameGameSettings"_text,
        "GameStatistics"_text,
        "AppleAbout"_text,
        "HelpInstructions"_text,
        "SettingsEasyGame"_text,
        "SettingsStandardGame"_text,
        "SettingsAutomaticallyDeal"_text,
        "SettingsDimUnplayables"_text,
        "SettingsGiveUpWarning"_text,
        "SettingsShowShufflingEtc"_text,
        "SettingsShowStatsAutomatically"_text,
        "SettingsSound"_text,
        "SettingsCheatWarning"_text,
    };
    for (String* name : always)
        enable(name, true);
    // The menu switches the rule set only while the board shows a won game.
    check_rule_set();
    // This must follow the loop, which enabled both rule-set items unconditionally; while gameOver
    // is false they are turned off again.
    if (!m().gameOver) {
        enable("SettingsEasyGame"_text, false);
        enable("SettingsStandardGame"_text, false);
    }
    // EditUndo is not in the list above, so its state rests on undoAvailable alone.
    enable("EditUndo"_text, m().undoAvailable);
    check("SettingsCheatWarning"_text, m().cheatWarning);
    check("SettingsAutomaticallyDeal"_text, m().autoDeal);
    check("SettingsDimUnplayables"_text, m().dimUnplayables);
    check("SettingsGiveUpWarning"_text, m().giveUpWarning);
    check("SettingsShowShufflingEtc"_text, m().showShuffling);
    check("SettingsShowStatsAutomatically"_text, m().showStatsAutomatically);
    check("SettingsSound"_text, m().soundOn);
}

bool app_GameNewGame(Object*) {
    return game::new_game_command();
}

bool app_EditUndo(Object*) {
    return game::undo_command();
}

// Only saves the preferences; nothing in this handler ends the program itself.
bool app_FileQuit(Object*) {
    game::save_preferences_at_quit();
    return false;
}

bool app_GameStatistics(Object*) {
    game::presenter().show_statistics();
    return false;
}

// The settings window comes with its own work; until then this command
// does nothing.
bool app_GameGameSettings(Object*) {
    game::show_settings_window();
    return false;
}
bool app_HelpInstructions(Object*) {
    game::show_instructions();
    return false;
}
bool app_AppleAbout(Object*) {
    game::show_about();
    return false;
}

bool app_SettingsSound(Object*) {
    return toggle(m().soundOn, "SettingsSound"_text);
}
bool app_SettingsCheatWarning(Object*) {
    return toggle(m().cheatWarning, "SettingsCheatWarning"_text);
}
bool app_SettingsGiveUpWarning(Object*) {
    return toggle(m().giveUpWarning, "SettingsGiveUpWarning"_text);
}
bool app_SettingsDimUnplayables(Object*) {
    // Unlike the other toggles, the board is redrawn after the flip so that the new dimming shows
    // at once; toggle's result is dropped and false returned.
    toggle(m().dimUnplayables, "SettingsDimUnplayables"_text);
    game::redraw();
    return false;
}
bool app_SettingsShowShufflingEtc(Object*) {
    return toggle(m().showShuffling, "SettingsShowShufflingEtc"_text);
}
bool app_SettingsAutomaticallyDeal(Object*) {
    return toggle(m().autoDeal, "SettingsAutomaticallyDeal"_text);
}
bool app_SettingsShowStatsAutomatically(Object*) {
    return toggle(m().showStatsAutomatically, "SettingsShowStatsAutomatically"_text);
}

bool app_SettingsEasyGame(Object*) {
    // The rule set changes without starting a new game; app_EnableMenuItems leaves this item
    // enabled only while gameOver is set.
    m().ruleSet = kEasyRules;
    check_rule_set();
    return false;
}

bool app_SettingsStandardGame(Object*) {
    m().ruleSet = kStandardRules;
    check_rule_set();
    return false;
}
}
