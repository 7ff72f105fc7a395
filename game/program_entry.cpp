// The image's entry function: install the plug-ins, start the runtime (which
// creates the project items and the application object, whose Open shows
// the splash), then refer to the main window and run the loop.
#include "game/board_window.h"
#include "game/runtime_entries.h"

extern "C" void quillmoor_main() {
    Win32InstallPlugins(image_plugin_list);
    RuntimeInit(image_project_record);
    DisableAutoWaitCursor();
    game::main_window();
    RuntimeRun();
}
