// Entry of the test image: installs the plug-ins (the settings window's
// classes need them) and starts the runtime, which creates the MainRoutines
// module from the project items, then starts a game with the default
// settings, asks to give it up (nobody answers) and hands back what it saw.
#include "game/main_routines.h"
#include "game/rules.h"

using game::operator""_text;

struct NewGameResults {
    game::MainRoutines* module;
    game::String* constant; // a String constant of the image
    bool kept_game;         // the give-up question kept the game
    int32_t deck_pos_after_question;
};

NewGameResults g_new_game_results;

extern "C" NewGameResults* game_test_main() {
    Win32InstallPlugins(image_plugin_list);
    RuntimeInit(image_project_record);
    game::setAllDefaults();
    game::main_routines().showShuffling = false;
    game::newGame();
    g_new_game_results.module = g_main_routines;
    g_new_game_results.constant = "Give up on this game?"_text;

    game::main_routines().deckPos = 5;
    g_new_game_results.kept_game = game::new_game_command();
    g_new_game_results.deck_pos_after_question = game::main_routines().deckPos;
    game::main_routines().deckPos = 1;
    return &g_new_game_results;
}
