// A program that opens one window and waits in the main loop; with
// idle_timer_app.toml the window holds a 3,300 ms single-shot timer.
#include "quillmoor_entries.h"

using quillmoor::Object;

extern "C" const char image_window_Widle[];

Object* g_window;

extern "C" void TMsplash_Action(Object*) {
}

extern "C" void idle_main() {
    RuntimeInit(image_project_record);
    Object* window = RuntimeCreateWindow(image_window_Widle, &g_window);
    RuntimeRun();
    RuntimeUnlockObject(window);
}
