// The menu bar: built once from the image's description into native menus,
// its items' command identifiers and shortcuts, the bar's attachment to a
// window, and the menu entries.
#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/names.h"
#include "runtime/ui/ui.h"

#include <bitset>

namespace rt::ui {
namespace {

namespace menus = platform::menus;

constexpr uint32_t kFirstCommand = 1000;
constexpr size_t kCommandCount = 1024; // 1000 .. 2023

// A native menu and the items it holds, in order.
struct NativeMenu {
    menus::MenuId id = 0;
    std::vector<Object*> items; // borrowed from MenuBar::items
};

struct MenuBar {
    menus::MenuId bar = 0;
    std::vector<NativeMenu> menus; // the pull-downs, then submenus as they come
    std::vector<Object*> items;    // one reference each, in menu order
    std::bitset<kCommandCount> commands_used;
};

MenuBar* g_bar = nullptr;

// The lowest free command identifier; 0 when every one is taken.
uint32_t take_command(MenuBar& bar) {
    for (size_t i = 0; i < kCommandCount; ++i) {
        if (!bar.commands_used[i]) {
            bar.commands_used[i] = true;
            return kFirstCommand + uint32_t(i);
        }
    }
    return 0;
}

// An object of the item's class; a class that is missing, is no MenuItem
// or leaves no room for the item's state gives a plain MenuItem.
Object* new_item_object(int32_t class_number) {
    ClassRecord* cls = image_class(class_number);
    if (!cls || !class_inherits(cls, menu_item_class()) || cls->instance_size < 20)
        cls = menu_item_class();
    return new_object(cls);
}

// A shortcut chooses its item after the cycle has brought the item's
// state up to date; the key is taken whether or not the item was enabled.
bool run_shortcut(void* context) {
    Object* item = static_cast<Object*>(context);
    RuntimeLockObject(item);
    run_menu_cycle();
    MenuItemState* s = menu_item_state(item);
    if (s && s->enabled && s->visible && s->native_present && s->command)
        choose_menu_item(item);
    RuntimeUnlockObject(item);
    return true;
}

Object* make_item(MenuBar& bar, NativeMenu& menu, const MenuItemDescription& d) {
    Object* item = new_item_object(d.class_number);
    MenuItemState& s = *menu_item_state(item);
    s.name = d.name;
    s.text = d.text;
    s.index = d.index;
    s.command_key = d.command_key;
    s.balloon_help = d.balloon_help;
    s.disabled_balloon_help = d.disabled_balloon_help;
    s.menu = menu.id;
    s.command = take_command(bar);
    s.native_text = d.text;
    std::string shortcut = shortcut_of_command_key(d.command_key);
    if (!shortcut.empty() && d.text != "-") {
        s.native_text += "\t" + shortcut;
        add_accelerator(shortcut, run_shortcut, item);
    }
    bar.items.push_back(item);
    menu.items.push_back(item);
    return item;
}

// The items of one native menu; hidden menus and placeholders are skipped
// with everything under them.
void build_items(MenuBar& bar, size_t menu_index,
                 const std::vector<MenuItemDescription>& children) {
    for (const MenuItemDescription& d : children) {
        if (d.kind != kMenuItemShown)
            continue;
        Object* item = make_item(bar, bar.menus[menu_index], d);
        MenuItemState& s = *menu_item_state(item);
        if (d.has_submenu) {
            s.submenu = menus::create_menu();
            bar.menus.push_back({s.submenu, {}});
            build_items(bar, bar.menus.size() - 1, d.children);
        }
    }
}

bool attach(platform::WindowId native) {
    return g_bar && menus::attach_menu_bar(native, g_bar->bar);
}

void show(platform::WindowId native, bool shown) {
    menus::show_menu_bar(native, shown);
}

void command(Object*, uint32_t id) {
    if (Object* item = menu_item_by_command(id))
        choose_menu_item(item);
}

} // namespace

Object* create_menu_bar_item(const uint32_t* words, uint32_t available) {
    discard_menu_bar();
    std::string error;
    MenuBarDescription d;
    uint32_t length = available >= 8 ? read_word(words + 1) : 0;
    if (available < 8 || length > available - 8)
        error = "its length runs past the end of the image";
    else
        read_menu_description(reinterpret_cast<const uint8_t*>(words + 2), length, d, error);
    if (!error.empty()) {
        String* message = make_string("The menu bar could not be built: " + error + ".");
        RuntimeMsgBox(message);
        RuntimeUnlockString(message);
        return nullptr;
    }
    build_menu_bar(d);
    return nullptr;
}

std::string shortcut_of_command_key(std::string_view key) {
    if (key.size() == 1)
        return "Ctrl+" + std::string(key);
    std::vector<std::string_view> words;
    size_t start = 0;
    for (size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || key[i] == ' ' || key[i] == '+') {
            if (i > start)
                words.push_back(key.substr(start, i - start));
            start = i + 1;
        }
    }
    if (words.empty())
        return {};
    bool shift = false, alt = false;
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        shift = shift || same_name(words[i], "Shift") || same_name(words[i], "Shft");
        alt = alt || same_name(words[i], "Alt") || same_name(words[i], "Option");
    }
    return std::string("Ctrl+") + (shift ? "Shft+" : "") + (alt ? "Alt+" : "") +
           std::string(words.back());
}

void build_menu_bar(const MenuBarDescription& d) {
    discard_menu_bar();
    g_bar = new MenuBar;
    g_bar->bar = menus::create_menu();
    for (const MenuItemDescription& menu : d.menus) {
        if (menu.kind != kMenuItemShown)
            continue;
        menus::MenuId popup = menus::create_menu();
        g_bar->menus.push_back({popup, {}});
        build_items(*g_bar, g_bar->menus.size() - 1, menu.children);
        menus::append_item(g_bar->bar, {menu.text, 0, 0, popup});
    }
    sync_native_menus();
}

void discard_menu_bar() {
    if (!g_bar)
        return;
    for (Object* item : g_bar->items) {
        remove_accelerators(item);
        RuntimeUnlockObject(item);
    }
    menus::destroy_menu(g_bar->bar);
    delete g_bar;
    g_bar = nullptr;
}

menus::MenuId menu_bar_menu() {
    return g_bar ? g_bar->bar : 0;
}

const std::vector<Object*>& menu_items() {
    static const std::vector<Object*> kNone;
    return g_bar ? g_bar->items : kNone;
}

Object* menu_item_by_command(uint32_t command) {
    if (command == 0)
        return nullptr;
    for (Object* item : menu_items()) {
        if (menu_item_state(item)->command == command)
            return item;
    }
    return nullptr;
}

void sync_native_item(MenuItemState& s, int32_t position) {
    if (!s.visible) {
        if (s.native_present)
            menus::remove_item(s.menu, s.position);
        s.native_present = false;
        s.position = -1;
        return;
    }
    s.position = position;
    if (!s.native_present) {
        uint32_t flags = s.text == "-" ? menus::item_flag::separator : 0;
        menus::insert_item(s.menu, position, {s.native_text, s.command, flags, s.submenu});
        s.native_present = true;
        s.native_enabled = true;
        s.native_checked = false;
    }
    if (s.enabled != s.native_enabled) {
        menus::enable_item(s.menu, position, s.enabled);
        s.native_enabled = s.enabled;
    }
    if (s.checked != s.native_checked) {
        menus::check_item(s.menu, position, s.checked);
        s.native_checked = s.checked;
    }
}

void sync_native_menus() {
    if (!g_bar)
        return;
    for (const NativeMenu& menu : g_bar->menus) {
        int32_t position = 0;
        for (Object* item : menu.items) {
            MenuItemState& s = *menu_item_state(item);
            sync_native_item(s, position);
            if (s.native_present)
                ++position;
        }
    }
}

void install_menus() {
    register_menu_classes();
    register_project_item_factory(image_format::kItemMenuBar, create_menu_bar_item);
    MenuServices services;
    services.attach_menu_bar = attach;
    services.show_menu_bar = show;
    services.update_menus = run_menu_cycle;
    services.command = command;
    set_menu_services(services);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// The first item named `name` (letter case ignored) that has no index,
// with a new reference; nil when there is none.
extern "C" Object* RuntimeMenuReference(String* name) {
    std::string_view wanted = string_view_of(name);
    for (Object* item : menu_items()) {
        MenuItemState& s = *menu_item_state(item);
        if (s.index == kNoMenuIndex && same_name(s.name, wanted))
            return RuntimeLockObject(item);
    }
    return nullptr;
}

// Enables the item and its native entry at once.
extern "C" void RuntimeEnableMenu(Object* item) {
    MenuItemState* s = menu_item_state(item);
    if (!s)
        return;
    s->enabled = true;
    if (s->native_present && !s->native_enabled) {
        menus::enable_item(s->menu, s->position, true);
        s->native_enabled = true;
    }
}

// Menu states are recomputed by the EnableMenuItems cycle alone.
extern "C" void enableMenuItems() {
}
