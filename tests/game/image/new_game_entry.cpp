// Entry of the test image: starts the runtime, which creates the MainRoutines
// module from the project items, then starts a game with the default
// settings and hands the module back.
#include "game/main_routines.h"
#include "game/rules.h"

extern "C" {
extern char image_project_record[];
}

extern "C" game::MainRoutines* game_test_main() {
    RuntimeInit(image_project_record);
    game::setAllDefaults();
    game::main_routines().showShuffling = false;
    game::newGame();
    return g_main_routines;
}
