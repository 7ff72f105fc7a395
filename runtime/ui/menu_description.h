// The menu bar's description: top-level menus, each an item record followed
// by its children, where an item with its submenu byte set is followed by
// its own children. Texts are counted texts and numbers packed integers, as
// in window descriptions; the flag and submenu fields are single bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt::ui {

// Item kinds: an ordinary item or menu, a menu this platform does not show
// (its children are read and dropped), a placeholder that closes a menu.
enum MenuItemKind : int32_t { kMenuItemShown = 0, kMenuItemHidden = 1, kMenuItemPlaceholder = 2 };

// The stored Index of an item that has none; two other stored values mean
// the same and read as this one.
constexpr int32_t kNoMenuIndex = INT32_MIN;

struct MenuItemDescription {
    int32_t kind = kMenuItemShown;
    std::string text; // "-" makes a separator
    std::string name;
    int32_t index = kNoMenuIndex;
    std::string command_key;
    std::string balloon_help;
    std::string disabled_balloon_help;
    uint8_t flags = 0;
    bool has_submenu = false;
    int32_t class_number = -1;
    std::vector<MenuItemDescription> children; // a top-level menu's items, or a submenu's
};

struct MenuBarDescription {
    std::vector<MenuItemDescription> menus;
};

// How deep submenus may nest; a deeper description is refused.
constexpr int kMaxMenuDepth = 8;

// Reads a description stream of `size` bytes. Every count and text is
// checked against the bytes that remain; a negative count, anything that
// runs past the end, or submenus nested deeper than kMaxMenuDepth give
// false and a reason naming the item. Nothing past `bytes + size` is read.
bool read_menu_description(const uint8_t* bytes, size_t size, MenuBarDescription& out,
                           std::string& error);

// The stream of a description; a top-level menu's children are always
// written, an inner item's only when it has a submenu.
std::vector<uint8_t> write_menu_description(const MenuBarDescription& description);

} // namespace rt::ui
