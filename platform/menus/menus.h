// Menus: a menu bar attached to a top-level window and drawn in the band
// above its client area, pull-down menus with separators, right-aligned
// shortcut texts ("New Game\tCtrl+N"), greyed and checked items and
// submenus, used with the mouse and the keyboard; and pop-up menus at a
// point. The classic bevelled look of the controls.
//
// Before a menu opens, the window gets msg::init_menu (wparam = the menu)
// so it can bring enabled and checked states up to date. A chosen item of
// a menu bar posts msg::command to the window: wparam = the item's command,
// lparam = 0, x = 0 (no control). A pop-up menu returns the command instead.
#pragma once

#include "platform/platform.h"

#include <string>
#include <string_view>

namespace platform::menus {

using MenuId = uint32_t; // 0 = none

namespace item_flag {
constexpr uint32_t separator = 1;
constexpr uint32_t grayed = 2;  // shown greyed and cannot be chosen
constexpr uint32_t checked = 4; // a check mark before the text
} // namespace item_flag

struct MenuItem {
    std::string text; // "&x" underlines x; a tab starts the shortcut text
    uint32_t command = 0;
    uint32_t flags = 0;
    MenuId submenu = 0; // a pull-down that opens from this item (bar titles have one)
};

MenuId create_menu();
// Destroys the menu and the submenus of its items. A bar attached to a
// window is detached first.
bool destroy_menu(MenuId menu);
bool is_menu(MenuId menu);

// Inserting at -1 or past the end appends. false for a bad menu or position
// or a text holding NUL.
bool insert_item(MenuId menu, int32_t position, const MenuItem& item);
bool append_item(MenuId menu, const MenuItem& item);
bool remove_item(MenuId menu, int32_t position);
int32_t item_count(MenuId menu);
bool get_item(MenuId menu, int32_t position, MenuItem& out);
bool set_item_text(MenuId menu, int32_t position, std::string_view text);
bool enable_item(MenuId menu, int32_t position, bool enabled);
bool check_item(MenuId menu, int32_t position, bool checked);
// The position of the item with `command` in `menu` or its submenus; the
// menu holding it goes to `holder`. -1 when there is none.
int32_t find_command(MenuId menu, uint32_t command, MenuId* holder = nullptr);

// Attaches a bar (a menu whose items are the titles) to a top-level window:
// the window's band above the client area holds it. 0 detaches.
bool attach_menu_bar(WindowId window, MenuId bar);
MenuId menu_bar_of(WindowId window);
bool show_menu_bar(WindowId window, bool shown);
WindowId menu_bar_window(WindowId window);
// Height of the band a bar takes.
int32_t menu_bar_height();
// Redraws the bar after its titles changed.
bool redraw_menu_bar(WindowId window);

// Opens the bar's pull-down at `title` as a click would (keyboard: F10, or
// Alt and the title's underlined letter, do the same).
bool open_bar_menu(WindowId window, int32_t title);
// Shows `menu` at a screen point and tracks it until the user chooses an
// item or cancels (a nested message loop). The chosen command, or 0.
uint32_t track_popup_menu(MenuId menu, WindowId owner, Point screen);
// Chooses an item by its path of texts ("File/New Game", compared without
// "&", shortcut text or case) as a user would: the window gets init_menu,
// then the command when the item is enabled. false when there is no such
// enabled item.
bool choose_menu_path(WindowId window, std::string_view path);

// Whether a menu is open, and the window of the innermost one (tests).
bool menu_open();
WindowId open_menu_window();
void close_menus();

// Keyboard entry for a top-level window: F10, a tap of Alt, or Alt and a
// title's letter opens its bar. Windows call it for key_down / key_up
// messages they do not use; true when the key was taken.
bool menu_key(WindowId window, uint32_t kind, uint32_t virtual_key);

} // namespace platform::menus
