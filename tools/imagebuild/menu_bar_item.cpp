/*
 * Turns the manifest's menus into the runtime's menu description stream. describe converts each
 * MenuSpec tree into a MenuItemDescription tree, recursing through items and resolving each class
 * name with class_index. menu_bar_stream writes the bar with the runtime's writer, then parses it
 * back with the runtime's reader. The stream is returned only if it parses and yields the same
 * number of items, counted at every depth.
 */
#include "tools/imagebuild/menu_bar_item.h"

#include "runtime/ui/menu_description.h"
#include "tools/imagebuild/build_error.h"

namespace imagebuild {
namespace {

using rt::ui::MenuItemDescription;

// A top-level menu is always followed by its items; an inner item only when
// it has some, which makes it a submenu.
MenuItemDescription describe(const Manifest& m, const MenuSpec& spec, bool top_level) {
    MenuItemDescription d;
    d.kind = spec.kind;
    d.text = spec.text;
    d.name = spec.name;
    d.index = spec.index;
    d.command_key = spec.command_key;
    d.balloon_help = spec.help;
    d.disabled_balloon_help = spec.disabled_help;
    d.has_submenu = top_level || !spec.items.empty();
    d.class_number = m.class_index(spec.class_name);
    for (const MenuSpec& item : spec.items)
        d.children.push_back(describe(m, item, false));
    return d;
}

// Counts descriptions at every depth: two menus of three items each give 2 + 3 + 3 = 8.
size_t count_items(const std::vector<MenuItemDescription>& items) {
    size_t n = items.size();
    for (const MenuItemDescription& item : items)
        n += count_items(item.children);
    return n;
}

} // namespace

std::vector<uint8_t> menu_bar_stream(const Manifest& m) {
    rt::ui::MenuBarDescription bar;
    for (const MenuSpec& menu : m.menus)
        bar.menus.push_back(describe(m, menu, true));
    std::vector<uint8_t> stream = rt::ui::write_menu_description(bar);
    rt::ui::MenuBarDescription back;
    std::string error;
    // The count check also rejects a stream that parses but yields fewer or more items than were
    // written.
    if (!rt::ui::read_menu_description(stream.data(), stream.size(), back, error) ||
        count_items(back.menus) != count_items(bar.menus))
        throw BuildError("the menu bar's description does not read back (" + error + ")");
    return stream;
}

} // namespace imagebuild
