/*
 * Keeps the menus in a process-wide map keyed by id, handing out ids from a counter that starts at
 * 1 so 0 can mean none. Callers look menus up by id on every call. Each successful change to an
 * item redraws the bar of the window its menu is attached to, if any. Item texts hold a label and,
 * after the first tab, shortcut text; helpers split them and read the & mnemonic. destroy_menu
 * also destroys the menus that its items open, recursively.
 */
#include "platform/menus/menu_store.h"

#include <cctype>
#include <map>

namespace platform::menus {

namespace {

struct Store {
    std::map<MenuId, Menu> menus;
    // Only ever incremented, so a destroyed menu's id is not handed out again.
    MenuId next = 1;
};

Store& store() {
    static Store s;
    return s;
}

// Null for an unknown menu or a position outside [0, size).
MenuItem* item_at(MenuId menu, int32_t position) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || position >= int32_t(m->items.size()))
        return nullptr;
    return &m->items[size_t(position)];
}

} // namespace

Menu* find_menu(MenuId menu) {
    auto it = store().menus.find(menu);
    // Points into the map node, which std::map keeps in place while other menus are added or
    // removed; it is only invalidated when this menu is erased.
    return it == store().menus.end() ? nullptr : &it->second;
}

std::string_view label_of(std::string_view text) {
    // With no tab, find gives npos and the whole text is the label: "Open\tCtrl+O" -> "Open",
    // "Open" -> "Open".
    return text.substr(0, text.find('\t'));
}

std::string_view shortcut_of(std::string_view text) {
    size_t tab = text.find('\t');
    return tab == std::string_view::npos ? std::string_view() : text.substr(tab + 1);
}

char mnemonic_of(std::string_view label) {
    // "&&" is a literal ampersand and both characters are skipped, and a trailing "&" has nothing
    // after it: "Save && &Quit" -> 'q'.
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != '&')
            continue;
        if (label[i + 1] != '&')
            return char(std::tolower(static_cast<unsigned char>(label[i + 1])));
        ++i;
    }
    return 0;
}

bool selectable(const MenuItem& item) {
    return !(item.flags & item_flag::separator);
}

bool choosable(const MenuItem& item) {
    // An item that opens a submenu is never chosen itself; the tracker opens the submenu instead.
    return !(item.flags & (item_flag::separator | item_flag::grayed)) && item.submenu == 0;
}

MenuId create_menu() {
    MenuId id = store().next++;
    store().menus[id] = Menu{};
    return id;
}

bool destroy_menu(MenuId menu) {
    Menu* m = find_menu(menu);
    if (!m)
        return false;
    // The bar is detached while the menu still exists.
    if (m->attached_to)
        attach_menu_bar(m->attached_to, 0);
    // Submenu ids are copied out first because m points into the node erased next.
    std::vector<MenuId> subs;
    for (const MenuItem& item : m->items) {
        if (item.submenu)
            subs.push_back(item.submenu);
    }
    store().menus.erase(menu);
    // A submenu referenced by two items is already gone on the second call, which then returns
    // false harmlessly.
    for (MenuId sub : subs)
        destroy_menu(sub);
    return true;
}

bool is_menu(MenuId menu) {
    return find_menu(menu) != nullptr;
}

bool insert_item(MenuId menu, int32_t position, const MenuItem& item) {
    Menu* m = find_menu(menu);
    if (!m || item.text.find('\0') != std::string::npos || item.submenu == menu)
        return false;
    if (item.submenu && !find_menu(item.submenu))
        return false;
    // An out-of-range position such as -1 or 99 in a 3-item menu becomes 3, an append.
    if (position < 0 || position > int32_t(m->items.size()))
        position = int32_t(m->items.size());
    m->items.insert(m->items.begin() + position, item);
    if (m->attached_to)
        redraw_menu_bar(m->attached_to);
    return true;
}

bool append_item(MenuId menu, const MenuItem& item) {
    return insert_item(menu, -1, item);
}

bool remove_item(MenuId menu, int32_t position) {
    Menu* m = find_menu(menu);
    // item_at checks both the menu and the position, so m is non-null past this point.
    if (!item_at(menu, position))
        return false;
    m->items.erase(m->items.begin() + position);
    if (m->attached_to)
        redraw_menu_bar(m->attached_to);
    return true;
}

int32_t item_count(MenuId menu) {
    Menu* m = find_menu(menu);
    return m ? int32_t(m->items.size()) : 0;
}

bool get_item(MenuId menu, int32_t position, MenuItem& out) {
    MenuItem* item = item_at(menu, position);
    if (item)
        out = *item;
    return item != nullptr;
}

bool set_item_text(MenuId menu, int32_t position, std::string_view text) {
    MenuItem* item = item_at(menu, position);
    if (!item || text.find('\0') != std::string_view::npos)
        return false;
    item->text = text;
    if (Menu* m = find_menu(menu); m->attached_to)
        redraw_menu_bar(m->attached_to);
    return true;
}

namespace {

bool set_flag(MenuId menu, int32_t position, uint32_t flag, bool on) {
    MenuItem* item = item_at(menu, position);
    if (!item)
        return false;
    // Example: flags 6 (grayed | checked) with grayed cleared gives 4.
    item->flags = on ? (item->flags | flag) : (item->flags & ~flag);
    if (Menu* m = find_menu(menu); m->attached_to)
        redraw_menu_bar(m->attached_to);
    return true;
}

} // namespace

bool enable_item(MenuId menu, int32_t position, bool enabled) {
    return set_flag(menu, position, item_flag::grayed, !enabled);
}

bool check_item(MenuId menu, int32_t position, bool checked) {
    return set_flag(menu, position, item_flag::checked, checked);
}

// Depth-first in item order, searching each submenu before the items after it. The returned
// position is within *holder, not necessarily within `menu`. An item that opens a submenu is never
// itself a match, and neither is a separator.
int32_t find_command(MenuId menu, uint32_t command, MenuId* holder) {
    Menu* m = find_menu(menu);
    if (!m)
        return -1;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& item = m->items[i];
        if (item.submenu) {
            if (int32_t found = find_command(item.submenu, command, holder); found >= 0)
                return found;
        } else if (item.command == command && !(item.flags & item_flag::separator)) {
            if (holder)
                *holder = menu;
            return int32_t(i);
        }
    }
    return -1;
}

} // namespace platform::menus
