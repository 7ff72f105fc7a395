// Internal: sizes and drawing of the menu bar and of pull-down menus.
#pragma once

#include "platform/menus/menu_store.h"

#include <vector>

namespace platform::menus {

constexpr int32_t popup_border = 3;  // raised edge and one pixel of face
constexpr int32_t check_column = 18; // room for the check mark left of the text
constexpr int32_t arrow_column = 16; // room for a submenu arrow / right margin
constexpr int32_t shortcut_gap = 24; // between the longest text and its shortcut
constexpr int32_t separator_height = 9;
constexpr int32_t bar_title_padding = 7;

FontId menu_font();
int32_t item_height();
int32_t bar_height();

struct PopupLayout {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<Rect> items; // in the pop-up window's client coordinates
};
PopupLayout popup_layout(MenuId menu);
// The titles' rectangles in the bar window.
std::vector<Rect> bar_titles(MenuId bar);

// `open`: the hot title's menu is showing (drawn pressed in); otherwise a
// hot title is drawn raised (keyboard selection).
void paint_bar(DcId dc, const Rect& client, MenuId bar, int32_t hot, bool open);
void paint_popup(DcId dc, const Rect& client, MenuId menu, const PopupLayout& layout, int32_t hot);

} // namespace platform::menus
