// The EnableMenuItems cycle and the routing of a chosen menu item.
#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/events.h"
#include "runtime/ui/menus.h"
#include "runtime/ui/names.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/windows.h"

#include <unordered_map>

namespace rt::ui {
namespace {

bool g_cycle_running = false;
std::unordered_map<const ClassRecord*, ControlMenuOps> g_control_menu_ops;

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

bool call_bool(void* code, uint32_t a, uint32_t b = 0) {
    return (rt_call_image(code, a, b) & 0xFF) != 0;
}

// The menu part of the focused control's class, walking up its chain.
const ControlMenuOps* focused_control_menu_ops(Object*& control) {
    control = control_of_pane(platform::focus_window());
    if (!control)
        return nullptr;
    for (const ClassRecord* cls = control->cls; cls; cls = cls->superclass) {
        auto found = g_control_menu_ops.find(cls);
        if (found != g_control_menu_ops.end())
            return &found->second;
    }
    return nullptr;
}

// The quit item is enabled in every cycle before an application subclass
// has its say.
void raise_enable_menu(Object* item) {
    if (object_isa(item, quit_menu_item_class()))
        menu_item_state(item)->enabled = true;
    if (void* handler = find_event_handler(item, "EnableMenu"))
        rt_call_image(handler, word_of(item));
}

// The menu handler named after the item, called with its owner (and the
// item's Index when it has one). True when it handled the command.
bool offer_to_handlers(Object* owner, const MenuItemState& s) {
    if (!owner)
        return false;
    void* handler = find_menu_handler(owner, s.name);
    if (!handler)
        return false;
    if (s.index != kNoMenuIndex)
        return call_bool(handler, word_of(owner), uint32_t(s.index));
    return call_bool(handler, word_of(owner));
}

// The item's own Action; for a quit item a false or missing Action of the
// application's subclass lets the quit go on.
void raise_action(Object* item) {
    void* handler = find_event_handler(item, "Action");
    bool handled = handler && call_bool(handler, word_of(item));
    if (!handled && object_isa(item, quit_menu_item_class()))
        ApplicationQuit();
}

} // namespace

void run_menu_cycle() {
    const std::vector<Object*>& items = menu_items();
    if (items.empty() || g_cycle_running)
        return;
    g_cycle_running = true;
    for (Object* item : items)
        menu_item_state(item)->enabled = false;
    for (Object* item : items)
        raise_enable_menu(item);
    Object* control = nullptr;
    if (const ControlMenuOps* ops = focused_control_menu_ops(control); ops && ops->enable_items)
        ops->enable_items(control);
    if (Object* window = front_window()) {
        RuntimeLockObject(window);
        raise_event(window, Event::EnableMenuItems);
        RuntimeUnlockObject(window);
    }
    if (Object* app = application_object()) {
        if (void* handler = find_event_handler(app, "EnableMenuItems"))
            rt_call_image(handler, word_of(app));
    }
    sync_native_menus();
    g_cycle_running = false;
}

void choose_menu_item(Object* item) {
    MenuItemState* s = menu_item_state(item);
    if (!s)
        return;
    RuntimeLockObject(item);
    Object* control = nullptr;
    const ControlMenuOps* ops = focused_control_menu_ops(control);
    bool handled = ops && ops->command && ops->command(control, s->name);
    if (!handled) {
        Object* window = front_window();
        RuntimeLockObject(window);
        handled = offer_to_handlers(window, *s);
        RuntimeUnlockObject(window);
    }
    if (!handled)
        handled = offer_to_handlers(application_object(), *s);
    if (!handled)
        raise_action(item);
    RuntimeUnlockObject(item);
}

void register_control_menu_ops(const ClassRecord* cls, const ControlMenuOps& ops) {
    g_control_menu_ops[cls] = ops;
}

void enable_menu_item_named(std::string_view name) {
    for (Object* item : menu_items()) {
        MenuItemState& s = *menu_item_state(item);
        if (same_name(s.name, name))
            s.enabled = true;
    }
}

} // namespace rt::ui
