// The application's menu bar inside the window module: menu item objects,
// the bar built from its description into native menus, the EnableMenuItems
// cycle and the routing of a chosen item to its handlers.
#pragma once

#include "platform/menus/menus.h"
#include "runtime/ui/menu_description.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {
struct Object;
struct ClassRecord;
} // namespace rt

namespace rt::ui {

// The runtime's part of a MenuItem object, behind one pointer after the
// header (like windows and controls).
struct MenuItemState {
    Object* self = nullptr;
    std::string name, text, command_key, tag, balloon_help, disabled_balloon_help;
    int32_t index = kNoMenuIndex;
    bool checked = false, enabled = true, visible = true;
    // The native side: the menu that holds the item, the submenu it opens,
    // its command identifier (0: none left, cannot be chosen), its position
    // (-1 while not present) and the states last given to the native menu.
    platform::menus::MenuId menu = 0, submenu = 0;
    uint32_t command = 0;
    int32_t position = -1;
    std::string native_text;
    bool native_present = false, native_enabled = true, native_checked = false;
};

// The state of a menu item object; nullptr for nil, other classes and
// objects whose class left no room for it.
MenuItemState* menu_item_state(const Object* object);

ClassRecord* menu_item_class();
ClassRecord* quit_menu_item_class();

// Registers MenuItem and QuitMenuItem with their declarations.
void register_menu_classes();

// Registers the menu bar's project item factory and fills the window
// module's menu services. Called by install_ui_module.
void install_menus();

// The shortcut text of a command key: one character c gives "Ctrl+c";
// several words name modifiers before the key ("Shift N" gives
// "Ctrl+Shft+N"). Empty for no key.
std::string shortcut_of_command_key(std::string_view key);

// The factory of the menu bar item (its kind word, its length word, then
// the description; `available` bytes from `words` on). A damaged item
// builds no bar: the message box says why. The item slot stays nil.
Object* create_menu_bar_item(const uint32_t* words, uint32_t available);

// Builds the bar from a description, replacing any bar built before.
void build_menu_bar(const MenuBarDescription& description);
// Drops the bar and its items (a new RuntimeInit, tests).
void discard_menu_bar();
// The native bar; 0 when there is none.
platform::menus::MenuId menu_bar_menu();

// Every item object of the bar in menu order (borrowed).
const std::vector<Object*>& menu_items();
// The item with command identifier `command`, or nullptr.
Object* menu_item_by_command(uint32_t command);
// Brings one item's native entry in line with its Visible, Enabled and
// Checked (step 7 of the cycle, item by item); a visible item that is
// missing is inserted at `position`.
void sync_native_item(MenuItemState& item, int32_t position);
// Positions of every item of every native menu, then the states.
void sync_native_menus();

// The EnableMenuItems cycle; does nothing without a bar or while it runs.
void run_menu_cycle();
// A chosen item: the focused control, the front window's and the
// application's menu handlers by Name, then the item's Action.
void choose_menu_item(Object* item);

} // namespace rt::ui
