// Internal: the menus' items and the bars attached to windows.
#pragma once

#include "platform/menus/menus.h"

#include <vector>

namespace platform::menus {

struct Menu {
    std::vector<MenuItem> items;
    WindowId attached_to = 0; // the window whose bar this is
};

Menu* find_menu(MenuId menu);

struct BarAttachment {
    WindowId window = 0;
    MenuId bar = 0;
    WindowId bar_window = 0;
    bool shown = true;
};

BarAttachment* find_bar(WindowId window);
// The item's text without the shortcut part, and the shortcut part.
std::string_view label_of(std::string_view text);
std::string_view shortcut_of(std::string_view text);
// The underlined letter of a label ("&File" -> 'f'), lower case, or 0.
char mnemonic_of(std::string_view label);
// The label without "&" marks or shortcut text ("&New\tCtrl+N" -> "New").
std::string plain_label(std::string_view text);
// Whether an item can be highlighted / chosen.
bool selectable(const MenuItem& item);
bool choosable(const MenuItem& item);

} // namespace platform::menus
