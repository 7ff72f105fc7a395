// A window with a small menu bar whose handlers write the choices into the
// window's title, for the end-to-end menu test: "menu new statistics" after
// New Game, then Statistics. Undo is never enabled, so its shortcut does
// nothing. Quit shows the title in a message box, then lets the quit go on.
#include "quillmoor_entries.h"

using quillmoor::Object;
using quillmoor::String;

extern "C" const char image_window_Wmenu[];

Object* g_window;

namespace {

uint8_t g_title_bytes[130] = "\x04menu";
String g_title = {1, g_title_bytes, 4, 4};
int g_length = 4;

const uint8_t kNewGame[] = "\x0bGameNewGame";
String g_new_game = {1, kNewGame, 11, 11};
const uint8_t kStatistics[] = "\x0eGameStatistics";
String g_statistics = {1, kStatistics, 14, 14};

void append(const char* word) {
    for (const char* c = " "; *c && g_length < 127; ++c)
        g_title_bytes[1 + g_length++] = uint8_t(*c);
    for (; *word && g_length < 127; ++word)
        g_title_bytes[1 + g_length++] = uint8_t(*word);
    g_title_bytes[0] = uint8_t(g_length);
    g_title_bytes[1 + g_length] = 0;
    g_title.length = g_length;
    g_title.buffer_size = uint32_t(g_length);
    windowTitleSetter(g_window, 0, &g_title);
}

void enable(String* name) {
    Object* item = RuntimeMenuReference(name);
    RuntimeEnableMenu(item);
    RuntimeUnlockObject(item);
}

} // namespace

extern "C" {

void App_EnableMenuItems(Object*) {
    enable(&g_new_game);
    enable(&g_statistics);
}

bool App_GameNewGame(Object*) {
    append("new");
    return true;
}

bool App_GameStatistics(Object*) {
    append("statistics");
    return true;
}

bool App_FileQuit(Object*) {
    RuntimeMsgBox(&g_title);
    return false;
}

void menu_main() {
    RuntimeInit(image_project_record);
    Object* window = RuntimeCreateWindow(image_window_Wmenu, &g_window);
    RuntimeRun();
    RuntimeUnlockObject(window);
}
}
