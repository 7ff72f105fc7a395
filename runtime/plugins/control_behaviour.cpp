// Controls of plug-in classes at work: their behaviour routines called when
// an instance is made and goes, when its pane paints, for the mouse and on
// idle; and the properties of window descriptions set through the accessors
// the class declared.
#include "runtime/plugins/registry.h"

#include "runtime/core/core.h"
#include "runtime/objects/objects.h"

#include <algorithm>

namespace rt::plugins {
namespace {

// How often, in ticks, the idle routines of live plug-in controls run.
constexpr int32_t kControlIdleTicks = 4;

using DrawRoutine = void (*)(Object* control);
using MouseDownRoutine = bool (*)(Object* control, int32_t x, int32_t y);
using MouseRoutine = void (*)(Object* control, int32_t x, int32_t y);

// Live controls whose class has an idle routine, and the task that runs them.
std::vector<Object*> g_idle_controls; // borrowed: each leaves the list when destroyed
PeriodicTask* g_idle_task = nullptr;

const PluginClass* control_class_along(const ClassRecord* cls) {
    for (; cls; cls = cls->superclass) {
        const PluginClass* plugin = plugin_class_of(cls);
        if (plugin && plugin->is_control)
            return plugin;
    }
    return nullptr;
}

void* behaviour(const Object* control, int slot) {
    const PluginClass* cls = control ? control_class_along(control->cls) : nullptr;
    return cls ? cls->control.behaviour[slot] : nullptr;
}

// Every idle routine once; a control destroyed by another's routine has
// left the list by then and is skipped.
void run_idle(void*) {
    std::vector<Object*> controls = g_idle_controls;
    for (Object* control : controls) {
        if (std::find(g_idle_controls.begin(), g_idle_controls.end(), control) ==
            g_idle_controls.end())
            continue;
        RuntimeLockObject(control);
        if (auto idle = reinterpret_cast<DrawRoutine>(behaviour(control, VELT_BEHAVIOUR_IDLE)))
            idle(control);
        RuntimeUnlockObject(control);
    }
}

// The description's integer text: blanks, a sign, digits; wraps at 32 bits.
int32_t integer_of(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + uint32_t(text[i] - '0');
    return int32_t(negative ? 0u - value : value);
}

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

// Drops the Strings and objects the runtime's field setters kept in the
// class's own fields.
void release_kept_fields(Object* object, const PluginClass& cls) {
    for (const PluginProperty& p : cls.properties) {
        if (!p.kept_by_runtime)
            continue;
        void** slot = reinterpret_cast<void**>(reinterpret_cast<uint8_t*>(object) + p.parameter);
        void* kept = *slot;
        *slot = nullptr;
        if (p.type == ValueType::string)
            RuntimeUnlockString(static_cast<String*>(kept));
        else
            RuntimeUnlockObject(static_cast<Object*>(kept));
    }
}

} // namespace

void class_destroyed(Object* object, ClassRecord* cls) {
    const PluginClass* plugin = plugin_class_of(cls);
    if (!plugin)
        return;
    if (plugin->plugin_destructor)
        plugin->plugin_destructor(object, cls);
    release_kept_fields(object, *plugin);
}

// Class hooks of every plug-in control class: the create routine after the
// runtime's part of the control is made, the destroy routine before it goes.
void control_constructed(Object* control, ClassRecord* cls) {
    const PluginClass* plugin = plugin_class_of(cls);
    if (!plugin)
        return;
    if (auto create =
            reinterpret_cast<DrawRoutine>(plugin->control.behaviour[VELT_BEHAVIOUR_CREATE]))
        create(control);
    if (plugin->control.behaviour[VELT_BEHAVIOUR_IDLE]) {
        g_idle_controls.push_back(control);
        if (!g_idle_task)
            g_idle_task = add_periodic_task(run_idle, nullptr, kControlIdleTicks);
    }
}

void control_destroyed(Object* control, ClassRecord* cls) {
    const PluginClass* plugin = plugin_class_of(cls);
    if (!plugin)
        return;
    std::erase(g_idle_controls, control);
    if (g_idle_controls.empty() && g_idle_task) {
        remove_periodic_task(g_idle_task);
        g_idle_task = nullptr;
    }
    if (auto destroy =
            reinterpret_cast<DrawRoutine>(plugin->control.behaviour[VELT_BEHAVIOUR_DESTROY]))
        destroy(control);
    release_kept_fields(control, *plugin);
}

bool draw_control(Object* control) {
    auto draw = reinterpret_cast<DrawRoutine>(behaviour(control, VELT_BEHAVIOUR_DRAW));
    if (!draw)
        return false;
    draw(control);
    return true;
}

bool control_mouse_down(Object* control, int32_t x, int32_t y, bool& track) {
    auto down = reinterpret_cast<MouseDownRoutine>(behaviour(control, VELT_BEHAVIOUR_MOUSE_DOWN));
    if (!down)
        return false;
    track = down(control, x, y);
    return true;
}

bool control_mouse_drag(Object* control, int32_t x, int32_t y) {
    auto drag = reinterpret_cast<MouseRoutine>(behaviour(control, VELT_BEHAVIOUR_MOUSE_DRAG));
    if (drag)
        drag(control, x, y);
    // A control that took the click keeps it even without a drag routine.
    return drag || behaviour(control, VELT_BEHAVIOUR_MOUSE_DOWN);
}

bool control_mouse_up(Object* control, int32_t x, int32_t y) {
    auto up = reinterpret_cast<MouseRoutine>(behaviour(control, VELT_BEHAVIOUR_MOUSE_UP));
    if (up)
        up(control, x, y);
    return up || behaviour(control, VELT_BEHAVIOUR_MOUSE_DOWN);
}

bool apply_control_property(Object* control, std::string_view name, std::string_view value) {
    const PluginClass* cls = control ? plugin_class_along(control->cls) : nullptr;
    const PluginProperty* p = cls ? find_plugin_property(cls, name) : nullptr;
    if (!p || !p->setter)
        return false;
    using Setter = void (*)(Object*, int32_t, uint32_t);
    auto set = reinterpret_cast<Setter>(p->setter);
    switch (p->type) {
    case ValueType::string: {
        String* text = make_string(value);
        set(control, p->parameter, word_of(text));
        RuntimeUnlockString(text);
        break;
    }
    case ValueType::boolean:
        set(control, p->parameter, names_equal(value, "True") ? 1u : 0u);
        break;
    case ValueType::object:
        // A project item number; 0 (or anything that does not parse) is nil.
        set(control, p->parameter, word_of(project_item(integer_of(value))));
        break;
    case ValueType::integer:
    case ValueType::color:
        set(control, p->parameter, uint32_t(integer_of(value)));
        break;
    default:
        // Single and Double values do not travel as one word.
        return false;
    }
    return true;
}

} // namespace rt::plugins
