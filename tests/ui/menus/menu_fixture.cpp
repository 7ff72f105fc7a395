/*
 * Loads the menu fixture image once from the embedded TOML manifest and gives the tests readers
 * for the native menus and the image's log. fixture() installs the runtime modules, loads the
 * image and calls its entry, which runs RuntimeInit and returns the image's MenuFixture; every
 * helper here reads or writes that one struct. The image's handlers append LogEntry records, which
 * log_texts turns into strings through kEvents and kHandlers. reset clears what the handlers read
 * between cases, and pass imitates main-loop passes on the headless platform.
 */
#include "menu_fixture.h"

#include "../../image/fixture_image.h"
#include "runtime/core/core.h"
#include "runtime/modules.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <gtest/gtest.h>

namespace menu_fixture {
namespace {

namespace menus = platform::menus;

// Application and window classes with menu handlers; the File menu holds a
// submenu of two indexed items of one name; Cut names a window class and
// Copy a class too small for an item, so both are plain MenuItems; the
// application menu's About is hidden, the Help menu's is shown.
const char kManifest[] = R"toml(
[project]
entry = "menus_main"

[[class]]
name = "Application"
builtin = true
[[class]]
name = "Window"
builtin = true
[[class]]
name = "MenuItem"
builtin = true
[[class]]
name = "QuitMenuItem"
builtin = true
[[class]]
name = "Canvas"
builtin = true

[[class]]
name = "app"
super = "Application"
size = 28
events = [{ name = "EnableMenuItems", code = "App_EnableMenuItems" }]
menu_handlers = [
  { name = "GameNewGame", code = "App_GameNewGame" }, { name = "EditUndo", code = "App_EditUndo" },
  { name = "FileQuit", code = "App_FileQuit" }, { name = "RecentFile", code = "App_RecentFile" },
  { name = "SettingsSound", code = "App_SettingsSound" },
]
[[class]]
name = "Wmenus"
super = "Window"
size = 20
events = [{ name = "EnableMenuItems", code = "W_EnableMenuItems" }, { name = "KeyDown", code = "W_KeyDown" }]
menu_handlers = [
  { name = "EditUndo", code = "W_EditUndo" }, { name = "GameStatistics", code = "W_GameStatistics" },
]
[[class]]
name = "LoggedItem"
super = "MenuItem"
size = 20
events = [{ name = "Action", code = "Item_Action" }, { name = "EnableMenu", code = "Item_EnableMenu" }]
[[class]]
name = "QuitLogged"
super = "QuitMenuItem"
size = 20
events = [{ name = "Action", code = "Item_Action" }]
[[class]]
name = "SmallItem"
super = "MenuItem"
size = 16

[[item]]
kind = "menubar"

[[menu]]
text = "Fixture"
hidden = true
[[menu.item]]
text = "About (hidden)"
name = "AppleAbout"
key = "A"

[[menu]]
text = "File"
[[menu.item]]
text = "New Game"
name = "GameNewGame"
key = "N"
help = "Start a new game."
class = "LoggedItem"
[[menu.item]]
text = "-"
[[menu.item]]
text = "Statistics"
name = "GameStatistics"
key = "T"
[[menu.item]]
text = "Open Recent"
name = "OpenRecent"
[[menu.item.item]]
text = "First"
name = "RecentFile"
index = 0
[[menu.item.item]]
text = "Second"
name = "RecentFile"
index = 1
[[menu.item]]
text = "-"
[[menu.item]]
text = "Quit"
name = "FileQuit"
key = "Q"
help = "Boss coming?"
class = "QuitLogged"

[[menu]]
text = "Edit"
[[menu.item]]
text = "Undo"
name = "EditUndo"
key = "Z"
[[menu.item]]
text = "-"
[[menu.item]]
text = "Cut"
name = "EditCut"
key = "X"
class = "Wmenus"
[[menu.item]]
text = "Copy"
name = "EditCopy"
key = "C"
class = "SmallItem"
[[menu.item]]
text = "Paste"
name = "EditPaste"
key = "V"
[[menu.item]]
text = "Clear"
name = "EditClear"

[[menu]]
text = "Settings"
[[menu.item]]
text = "Sound"
name = "SettingsSound"
key = "Shift D"
[[menu.item]]
text = "Easy Game"
name = "SettingsEasyGame"
[[menu.item]]
text = "Standard Game"
name = "SettingsStandardGame"

[[menu]]
text = "Help"
[[menu.item]]
text = "Game Instructions"
name = "HelpInstructions"
[[menu.item]]
text = "About Fixture..."
name = "AppleAbout"
key = "A"
[[menu.item]]
text = ""
placeholder = true

[[window]]
name = "Wmenus"
class = "Wmenus"
properties = [["Title", "Menus"], ["Left", 20], ["Top", 40], ["Width", 300], ["Height", 200],
  ["Frame", 0], ["Visible", true]]
[[window.control]]
class = "Canvas"
properties = [["Name", "CVfocus"], ["Left", 10], ["Top", 10], ["Width", 50], ["Height", 50]]

[[window]]
name = "Wsecond"
class = "Window"
properties = [["Title", "Second"], ["Left", 360], ["Top", 40], ["Width", 200], ["Height", 100],
  ["Frame", 0], ["Visible", true]]
)toml";

// Indexed by LogEntry::event, whose values start at 1, so slot 0 is empty and the order must
// follow the Event enum, from 1 "app EnableMenuItems" to 7 "window KeyDown".
const char* const kEvents[] = {
    "",       "app EnableMenuItems", "window EnableMenuItems", "EnableMenu", "Action", "app",
    "window", "window KeyDown"};
// Indexed by LogEntry::handler in the image's handler order from 1; entry 4, RecentFile, is the
// only handler that takes an index.
const char* const kHandlers[] = {"",           "GameNewGame",   "EditUndo",      "FileQuit",
                                 "RecentFile", "SettingsSound", "GameStatistics"};

// Copies the item's Name out of the runtime string and unlocks that string, so the caller gets a
// plain std::string.
std::string item_name(rt::Object* item) {
    rt::String* name = menuItemNameGetter(item, 0);
    std::string out = rt::to_std_string(name);
    RuntimeUnlockString(name);
    return out;
}

void no_op(void*) {
}

// Keeps the texts of non-separator items whose flag bit equals `set`, and every non-separator text
// when flag is 0; each text is cut at its first tab, so "New Game\tCtrl+N" gives "New Game".
std::vector<std::string> texts_where(menus::MenuId menu, uint32_t flag, bool set) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < menus::item_count(menu); ++i) {
        menus::MenuItem it;
        menus::get_item(menu, i, it);
        if (it.flags & menus::item_flag::separator)
            continue;
        if (flag == 0 || bool(it.flags & flag) == set)
            out.push_back(it.text.substr(0, it.text.find('\t')));
    }
    return out;
}

} // namespace

MenuFixture& fixture() {
    // The static lambda loads the image only on the first call; the Loaded value is static too, so
    // the image that entry points into stays alive. The entry is called as a function returning
    // MenuFixture*, the shape of menus_main.
    static MenuFixture* loaded = [] {
        rt::install_runtime_modules();
        static fixture::Loaded image = fixture::load(FIXTURE_MENUS, kManifest);
        return reinterpret_cast<MenuFixture* (*)()>(image.entry)();
    }();
    return *loaded;
}

// Clears the enable and check lists, the flags and the results; app_check_values keeps its values,
// but App_EnableMenuItems stops at the first null check item, so they are not read. The count of 0
// empties the log without clearing its entries.
void reset() {
    MenuFixture& f = fixture();
    for (rt::Object*& o : f.app_enables)
        o = nullptr;
    for (rt::Object*& o : f.window_enables)
        o = nullptr;
    for (rt::Object*& o : f.app_checks)
        o = nullptr;
    f.use_entry = false;
    f.app_result = f.window_result = f.action_result = false;
    f.count = 0;
}

std::vector<std::string> log_texts() {
    std::vector<std::string> out;
    MenuFixture& f = fixture();
    for (int i = 0; i < f.count; ++i) {
        const LogEntry& e = f.log[i];
        std::string text = kEvents[e.event];
        if (e.event == kAppHandler || e.event == kWindowHandler) {
            text += std::string(" ") + kHandlers[e.handler];
            // RecentFile entries also carry the chosen item's index, e.g. "app RecentFile 1".
            if (e.handler == 4)
                text += " " + std::to_string(e.index);
        } else if (e.event == kItemEnableMenu || e.event == kItemAction) {
            text += " " + item_name(e.object);
        }
        out.push_back(text);
    }
    return out;
}

rt::Object* item(const char* name) {
    rt::String* text = rt::make_string(name);
    rt::Object* found = RuntimeMenuReference(text);
    RuntimeUnlockString(text);
    // The found object stays valid after this unlock because the menu bar holds a reference, so
    // callers only borrow it and must not unlock it.
    RuntimeUnlockObject(found); // the bar keeps its own reference
    return found;
}

rt::Object* create(WindowNumber n) {
    MenuFixture& f = fixture();
    // records and slots are both indexed by WindowNumber, so kMenus creates Wmenus and kSecond
    // creates Wsecond.
    return RuntimeCreateWindow(f.records[n], &f.slots[n]);
}

void close_all() {
    // Closes the front window until none remain, then one pass handles what the closing queued.
    while (rt::ui::open_window_count() > 0)
        RuntimeCloseWindow(rt::ui::front_window());
    pass();
}

platform::WindowId native_of(rt::Object* window) {
    rt::ui::WindowState* w = rt::ui::window_state(window);
    // 0 when the object has no window state.
    return w ? w->native : 0;
}

void pass(int times) {
    // A no-op periodic task due every tick is registered for these passes and removed after them.
    rt::PeriodicTask* keep_turning = rt::add_periodic_task(no_op, nullptr, 1);
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    for (int i = 0; i < times; ++i) {
        // Each pass applies pending window changes, then drains the queue; messages that
        // filter_keyboard takes, such as shortcuts, are not dispatched, and a quit message ends
        // the draining for this pass only.
        hooks.apply_pending_window_changes();
        platform::Message m;
        while (platform::peek_message(m)) {
            if (m.kind == platform::msg::quit)
                break;
            if (!hooks.filter_keyboard(&m))
                platform::dispatch_message(m);
        }
        rt::run_periodic_tasks();
    }
    rt::remove_periodic_task(keep_turning);
}

// Unlike texts_where, keeps separators ("-") and the tab-joined shortcut suffixes.
std::vector<std::string> texts(menus::MenuId menu) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < menus::item_count(menu); ++i) {
        menus::MenuItem it;
        menus::get_item(menu, i, it);
        out.push_back(it.text);
    }
    return out;
}

std::vector<std::string> enabled_texts(menus::MenuId menu) {
    // An item counts as enabled when its grayed bit is clear.
    return texts_where(menu, menus::item_flag::grayed, false);
}

std::vector<std::string> checked_texts(menus::MenuId menu) {
    return texts_where(menu, menus::item_flag::checked, true);
}

// `title` indexes the bar's items; 0 comes back when the bar has no such title.
menus::MenuId pulldown(int32_t title) {
    menus::MenuItem it;
    if (!menus::get_item(rt::ui::menu_bar_menu(), title, it))
        return 0;
    return it.submenu;
}

} // namespace menu_fixture
