// The menu tests' fixture image (a small menu bar, an application class and
// a window class with menu handlers), loaded once, and helpers to read the
// native menus and drive the loop on the headless platform.
#pragma once

#include "platform/menus/menus.h"
#include "platform/platform.h"
#include "runtime/objects/objects.h"

#include <string>
#include <vector>

namespace menu_fixture {

enum Event {
    kAppEnableMenuItems = 1,
    kWindowEnableMenuItems,
    kItemEnableMenu,
    kItemAction,
    kAppHandler,
    kWindowHandler,
    kWindowKeyDown,
};

struct LogEntry {
    int event;
    rt::Object* object;
    int handler;
    int index;
};

struct MenuFixture {
    const void* records[2];
    rt::Object* slots[2];
    rt::Object* app_enables[32];
    rt::Object* window_enables[32];
    rt::Object* app_checks[8];
    bool app_check_values[8];
    bool use_entry;
    bool app_result;
    bool window_result;
    bool action_result;
    int count;
    LogEntry log[256];
};

enum WindowNumber { kMenus, kSecond };

// The image, with RuntimeInit run once.
MenuFixture& fixture();
// Puts the handlers' settings back and empties the log.
void reset();

// The log in readable form: "app EnableMenuItems", "window EditUndo",
// "app RecentFile 1", "EnableMenu GameNewGame", "Action FileQuit".
std::vector<std::string> log_texts();

// The item named `name` without an index (borrowed; the bar keeps it).
rt::Object* item(const char* name);

// Creates window `n` from its record (a new reference).
rt::Object* create(WindowNumber n);
void close_all();
platform::WindowId native_of(rt::Object* window);

// Handles what is queued, like passes of the main loop.
void pass(int times = 1);

// A native menu's item texts, and those of its items that are enabled /
// checked.
std::vector<std::string> texts(platform::menus::MenuId menu);
std::vector<std::string> enabled_texts(platform::menus::MenuId menu);
std::vector<std::string> checked_texts(platform::menus::MenuId menu);
// The pull-down of the bar's title `title`.
platform::menus::MenuId pulldown(int32_t title);

} // namespace menu_fixture
