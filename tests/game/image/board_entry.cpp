// Entry of the board tests' image: installs the plug-ins and starts the
// runtime the way the program does (the application object's Open shows
// the splash and creates the board hidden) and hands back the objects the
// tests look at. The tests then run the loop themselves, one pass at a
// time.
#include "game/board_window.h"
#include "game/main_routines.h"

struct BoardImage {
    game::MainRoutines* module;
    game::Object* main_window;
    game::Object* canvas;
};

BoardImage g_board_image;

extern "C" BoardImage* board_test_main() {
    Win32InstallPlugins(image_plugin_list);
    RuntimeInit(image_project_record);
    DisableAutoWaitCursor();
    g_board_image.module = g_main_routines;
    g_board_image.main_window = game::main_window();
    g_board_image.canvas = game::board_canvas();
    return &g_board_image;
}
