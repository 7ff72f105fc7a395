// Image code for the menu tests: an application class and a window class
// with EnableMenuItems and menu handlers, and a MenuItem subclass with
// Action and EnableMenu, each writing what it saw into a log the test reads
// and returning what the test asks for.
#include "quillmoor_entries.h"

using quillmoor::Object;

extern "C" {
extern const char image_window_Wmenus[];
extern const char image_window_Wsecond[];
}

// What the log records.
enum : int {
    kAppEnableMenuItems = 1,
    kWindowEnableMenuItems,
    kItemEnableMenu,
    kItemAction,
    kAppHandler,
    kWindowHandler,
    kWindowKeyDown,
};

// The handler a kAppHandler or kWindowHandler entry came from.
enum : int {
    kGameNewGame = 1,
    kEditUndo,
    kFileQuit,
    kRecentFile,
    kSettingsSound,
    kGameStatistics,
};

struct LogEntry {
    int event;
    Object* object;
    int handler;
    int index;
};

// Set by the test: the items each EnableMenuItems enables (with
// RuntimeEnableMenu when `use_entry`, else through the Enabled setter) and
// the check marks the application sets; what the handlers return.
struct MenuFixture {
    const void* records[2];
    Object* slots[2];
    Object* app_enables[32];
    Object* window_enables[32];
    Object* app_checks[8];
    bool app_check_values[8];
    bool use_entry;
    bool app_result;
    bool window_result;
    bool action_result;
    int count;
    LogEntry log[256];
};

MenuFixture g_menus = {{image_window_Wmenus, image_window_Wsecond},
                       {},
                       {},
                       {},
                       {},
                       {},
                       false,
                       false,
                       false,
                       false,
                       0,
                       {}};

namespace {

void note(int event, Object* object, int handler = 0, int index = 0) {
    if (g_menus.count < 256)
        g_menus.log[g_menus.count++] = {event, object, handler, index};
}

void enable_all(Object* const* items, int n) {
    for (int i = 0; i < n && items[i]; ++i) {
        if (g_menus.use_entry)
            RuntimeEnableMenu(items[i]);
        else
            menuItemEnabledSetter(items[i], 0, true);
    }
}

} // namespace

extern "C" {

void App_EnableMenuItems(Object* app) {
    note(kAppEnableMenuItems, app);
    enable_all(g_menus.app_enables, 32);
    for (int i = 0; i < 8 && g_menus.app_checks[i]; ++i)
        menuItemCheckedSetter(g_menus.app_checks[i], 0, g_menus.app_check_values[i]);
}

bool App_GameNewGame(Object* app) {
    note(kAppHandler, app, kGameNewGame);
    return g_menus.app_result;
}
bool App_EditUndo(Object* app) {
    note(kAppHandler, app, kEditUndo);
    return g_menus.app_result;
}
bool App_FileQuit(Object* app) {
    note(kAppHandler, app, kFileQuit);
    return g_menus.app_result;
}
bool App_RecentFile(Object* app, int index) {
    note(kAppHandler, app, kRecentFile, index);
    return g_menus.app_result;
}
bool App_SettingsSound(Object* app) {
    note(kAppHandler, app, kSettingsSound);
    return g_menus.app_result;
}

void W_EnableMenuItems(Object* w) {
    note(kWindowEnableMenuItems, w);
    enable_all(g_menus.window_enables, 32);
}
bool W_EditUndo(Object* w) {
    note(kWindowHandler, w, kEditUndo);
    return g_menus.window_result;
}
bool W_GameStatistics(Object* w) {
    note(kWindowHandler, w, kGameStatistics);
    return g_menus.window_result;
}
bool W_KeyDown(Object* w, const void*) {
    note(kWindowKeyDown, w);
    return false;
}

void Item_EnableMenu(Object* item) {
    note(kItemEnableMenu, item);
}
bool Item_Action(Object* item) {
    note(kItemAction, item);
    return g_menus.action_result;
}

MenuFixture* menus_main() {
    RuntimeInit(image_project_record);
    return &g_menus;
}
}
