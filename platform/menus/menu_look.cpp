/*
 * Computes menu sizes and paints the menu bar and pull-down windows from the items in the menu
 * store. Every size comes from the theme's default font: item_height from its line height,
 * bar_height from item_height, and popup_layout and bar_titles measure labels and shortcuts with
 * text_width. paint_bar works out the title rectangles again on each call. paint_popup instead
 * draws into whatever layout it is given, so the caller must pass one computed for the same menu.
 */
#include "platform/menus/menu_look.h"

#include "platform/controls/theme.h"

#include <algorithm>

namespace platform::menus {

namespace {

// Measures on the theme's measuring context with the menu font selected and the mnemonic marks
// removed by theme::without_mnemonics.
int32_t text_width(std::string_view text) {
    DcId dc = theme::measure_dc();
    select_font(dc, menu_font());
    TextExtent e;
    text_extent(dc, theme::without_mnemonics(text), e);
    return e.width;
}

// Draws `text` in `box` normally, highlighted, or greyed (embossed unless
// highlighted, where grey on the selection colour reads better).
void item_text(DcId dc, const Rect& box, std::string_view text, uint32_t flags, bool hot,
               bool grayed) {
    // Mnemonic underlining and vertical centring are added to whatever alignment the caller
    // passes, such as text_center for bar titles or text_right for shortcuts.
    flags |= text_vcenter | text_underline_mnemonic;
    if (grayed && !hot) {
        theme::embossed_text_box(dc, box, text, flags);
        return;
    }
    // Only a greyed item that is also hot reaches here greyed; it is drawn flat in the shadow
    // colour on the selection fill.
    set_text_color(dc, grayed ? theme::shadow : hot ? theme::selection_text : theme::text);
    draw_text_box(dc, box, text, flags);
}

} // namespace

FontId menu_font() {
    return theme::default_font_handle();
}

int32_t item_height() {
    FontMetrics fm;
    font_metrics(menu_font(), fm);
    // Never below 17 pixels: a line height of 14 gives max(19, 17) = 19, and one of 10 gives 17.
    return std::max(fm.line_height + 5, 17);
}

int32_t bar_height() {
    // The two extra pixels match the one-pixel inset at top and bottom that bar_titles gives each
    // title (top 1, bottom bar_height - 1).
    return item_height() + 2;
}

PopupLayout popup_layout(MenuId menu) {
    PopupLayout l;
    Menu* m = find_menu(menu);
    // An unknown menu yields width 0, height 0 and no item rectangles.
    if (!m)
        return l;
    // Labels and shortcuts are measured as separate columns so every shortcut starts past the
    // widest label.
    int32_t label_w = 0, shortcut_w = 0;
    for (const MenuItem& item : m->items) {
        label_w = std::max(label_w, text_width(label_of(item.text)));
        shortcut_w = std::max(shortcut_w, text_width(shortcut_of(item.text)));
    }
    // Example: label_w 60 and shortcut_w 40 give 6 + 18 + 60 + 24 + 40 + 16 = 164; with no
    // shortcuts the gap is dropped, giving 100; the result is never below 80.
    l.width = popup_border * 2 + check_column + label_w +
              (shortcut_w ? shortcut_gap + shortcut_w : 0) + arrow_column;
    l.width = std::max(l.width, 80);
    int32_t y = popup_border;
    for (const MenuItem& item : m->items) {
        const int32_t h = (item.flags & item_flag::separator) ? separator_height : item_height();
        // One rectangle per item, in item order, so layout.items[i] belongs to items[i];
        // paint_popup and the tracker's hit tests rely on that.
        l.items.push_back({popup_border, y, l.width - popup_border, y + h});
        y += h;
    }
    // Example: item, separator, item with item_height 19 gives 3 + 19 + 9 + 19 + 3 = 53.
    l.height = y + popup_border;
    return l;
}

std::vector<Rect> bar_titles(MenuId bar) {
    std::vector<Rect> out;
    Menu* m = find_menu(bar);
    if (!m)
        return out;
    // Titles run left to right from x = 2 with no gap between them, each label width plus 14; a
    // 30-pixel label spans 2 to 46 and the next title starts at 46.
    int32_t x = 2;
    for (const MenuItem& item : m->items) {
        const int32_t w = text_width(label_of(item.text)) + 2 * bar_title_padding;
        out.push_back({x, 1, x + w, bar_height() - 1});
        x += w;
    }
    return out;
}

void paint_bar(DcId dc, const Rect& client, MenuId bar, int32_t hot, bool open) {
    fill_rect(dc, client, theme::face);
    Menu* m = find_menu(bar);
    if (!m)
        return;
    select_font(dc, menu_font());
    set_background_mode(dc, BackgroundMode::transparent);
    const std::vector<Rect> titles = bar_titles(bar);
    // bar_titles returns one rectangle per item of the same menu, so index i addresses both.
    for (size_t i = 0; i < titles.size(); ++i) {
        const MenuItem& item = m->items[i];
        Rect r = titles[i];
        const bool is_hot = int32_t(i) == hot;
        // The hot title of an open menu gets its frame colours swapped and its text shifted one
        // pixel down and right.
        if (is_hot && open) {
            theme::frame(dc, r, theme::shadow, theme::highlight);
            r = r.translated(1, 1);
        } else if (is_hot) {
            theme::frame(dc, r, theme::highlight, theme::shadow);
        }
        // Titles always pass hot = false, so their text keeps normal colours and only the frame
        // marks the hot title.
        item_text(dc, r, label_of(item.text), text_center, false, item.flags & item_flag::grayed);
    }
}

void paint_popup(DcId dc, const Rect& client, MenuId menu, const PopupLayout& layout, int32_t hot) {
    fill_rect(dc, client, theme::face);
    theme::outer_raised_edge(dc, client);
    Menu* m = find_menu(menu);
    if (!m)
        return;
    select_font(dc, menu_font());
    set_background_mode(dc, BackgroundMode::transparent);
    // Bounded by both sizes, so a layout computed before items were added or removed is never read
    // past its end.
    for (size_t i = 0; i < m->items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = m->items[i];
        const Rect r = layout.items[i];
        if (item.flags & item_flag::separator) {
            // The etched line sits one pixel inside the item and near its middle: a 9-pixel
            // separator at top 40 draws at y = 43.
            theme::etched_hline(dc, r.left + 1, r.right - 1, r.top + r.height() / 2 - 1);
            continue;
        }
        const bool is_hot = int32_t(i) == hot;
        const bool grayed = item.flags & item_flag::grayed;
        if (is_hot)
            fill_rect(dc, r, theme::selection);
        const Color mark = grayed ? theme::shadow : is_hot ? theme::selection_text : theme::text;
        // Placed for a 7-pixel mark: 6 pixels in from the item's left edge with the 18-pixel
        // column, and centred vertically.
        if (item.flags & item_flag::checked)
            theme::check_mark(
                dc, {r.left + (check_column - 7) / 2 + 1, r.top + (r.height() - 7) / 2}, mark);
        // The label and the shortcut share one box; the right-aligned shortcut ends arrow_column
        // pixels short of the item's right edge.
        const Rect text_box{r.left + check_column, r.top, r.right - arrow_column, r.bottom};
        item_text(dc, text_box, label_of(item.text), 0, is_hot, grayed);
        if (std::string_view sc = shortcut_of(item.text); !sc.empty())
            item_text(dc, text_box, sc, text_right, is_hot, grayed);
        if (item.submenu) {
            const Rect arrow_box{r.right - arrow_column, r.top, r.right, r.bottom};
            theme::arrow(dc, arrow_box, theme::Direction::right, 4, mark);
        }
    }
}

} // namespace platform::menus
