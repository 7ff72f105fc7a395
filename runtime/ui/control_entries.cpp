// Control properties and the control entries: fetching from the control
// map, visibility, enabling, position, backdrop and focus.
#include "runtime/objects/objects.h"
#include "runtime/ui/accessors.h"
#include "runtime/ui/events.h"
#include "runtime/ui/names.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/windows.h"

#include <unordered_map>

namespace rt::ui {
namespace {

// The ops each control class registers, keyed by its class record; control_ops finds them along
// the superclass chain.
std::unordered_map<const ClassRecord*, ControlOps> g_ops;

// Keeps only the low 32 bits of the pointer, the width of a property word.
uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}
template <typename T> T* pointer_of(uint32_t word) {
    return reinterpret_cast<T*>(uintptr_t(word));
}

// The new object is locked before the old one is unlocked, so assigning the object the field
// already holds never drops it to no references in between.
void set_retained(Object*& field, Object* value) {
    Object* old = field;
    field = RuntimeLockObject(value);
    RuntimeUnlockObject(old);
}

// The flag is kept even without a pane; the pane is shown or hidden only when it exists.
void set_visible(ControlState& c, bool visible) {
    c.visible = visible;
    if (c.pane)
        platform::show_window(c.pane, visible);
}

void set_enabled(ControlState& c, bool enabled) {
    c.enabled = enabled;
    if (c.pane)
        platform::enable_window(c.pane, enabled);
}

// The cursor position relative to the control: screen position, converted to the window's client
// area when it has a native window, minus the control's top-left. Example: client point (120, 45)
// with bounds left 100 and top 40 gives (20, 5).
platform::Point control_mouse(const ControlState& c) {
    WindowState* w = window_state(c.window);
    platform::Point p = platform::cursor_pos();
    if (w && w->native)
        p = platform::screen_to_client(w->native, p);
    return {p.x - c.bounds.left, p.y - c.bounds.top};
}

} // namespace

// A second registration for the same class replaces the first.
void register_control_ops(const ClassRecord* cls, const ControlOps& ops) {
    g_ops[cls] = ops;
}

// Walks from the control's own class up through its superclasses, so the nearest ancestor with
// registered ops wins; nullptr for nil or when no class in the chain registered.
const ControlOps* control_ops(const Object* control) {
    if (g_ops.empty() || !control)
        return nullptr;
    for (const ClassRecord* cls = control->cls; cls; cls = cls->superclass) {
        auto found = g_ops.find(cls);
        if (found != g_ops.end())
            return &found->second;
    }
    return nullptr;
}

// false, with `color` untouched, when the control has no state, its window has none, or the window
// has no back colour.
bool window_back_color(const Object* control, uint32_t& color) {
    ControlState* c = control_state(control);
    WindowState* w = c ? window_state(c->window) : nullptr;
    if (!w || !w->has_back_color)
        return false;
    color = w->back_color;
    return true;
}

// nullptr unless the built-in class exists and inherits from the object class.
ClassRecord* ui_class(std::string_view name) {
    register_ui_classes();
    ClassRecord* cls = find_builtin_class(name);
    return cls && class_inherits(cls, object_class()) ? cls : nullptr;
}

// 0 for anything without rect control state.
uint32_t control_pos_getter(Object* control, int32_t selector) {
    ControlState* c = rect_control_state(control);
    return c ? c->bounds.part(selector) : 0;
}

void control_pos_setter(Object* control, int32_t selector, uint32_t word) {
    ControlState* c = rect_control_state(control);
    // The word is narrowed to a signed 16-bit value (0x0001FFFF becomes -1); when set_part refuses
    // it, the pane is left as it is.
    if (!c || !c->bounds.set_part(selector, int16_t(int32_t(word))))
        return;
    if (c->pane)
        platform::set_window_rect(c->pane, to_rect(c->bounds));
}

// String fields come back as new strings and object fields are locked first, so the caller
// receives a reference in both cases; the pane handle is returned as a plain word.
uint32_t control_field_getter(Object* control, int32_t field) {
    ControlState* c = control_state(control);
    if (!c)
        return 0;
    switch (field) {
    case kCtlName:
        return word_of(make_string(c->name));
    case kCtlIndex:
        return uint32_t(c->index);
    case kCtlHelpTag:
        return word_of(make_string(c->help_tag));
    case kCtlBalloonHelp:
        return word_of(make_string(c->balloon_help));
    case kCtlDisabledBalloonHelp:
        return word_of(make_string(c->disabled_balloon_help));
    case kCtlTabPanelIndex:
        return uint32_t(c->tab_panel_index);
    case kCtlMouseCursor:
        return word_of(RuntimeLockObject(c->mouse_cursor));
    case kCtlMouseX:
        return uint32_t(control_mouse(*c).x);
    case kCtlMouseY:
        return uint32_t(control_mouse(*c).y);
    case kCtlWindow:
        return word_of(RuntimeLockObject(c->window));
    case kCtlHandle:
        return c->pane;
    case kCtlVisible:
        return c->visible;
    case kCtlEnabled:
        return c->enabled;
    case kCtlAutoDeactivate:
        return c->auto_deactivate;
    case kCtlLockLeft:
        return c->lock_left;
    case kCtlLockTop:
        return c->lock_top;
    case kCtlLockRight:
        return c->lock_right;
    case kCtlLockBottom:
        return c->lock_bottom;
    case kCtlBackdrop:
        return word_of(RuntimeLockObject(c->backdrop));
    case kCtlGraphics:
        return word_of(canvasGraphicsGetter(control, 0));
    case kCtlInstrument:
        return uint32_t(c->extra);
    default:
        return 0;
    }
}

void control_field_setter(Object* control, int32_t field, uint32_t value) {
    ControlState* c = control_state(control);
    if (!c)
        return;
    // Only called in the string cases, where the word is read as a String pointer.
    auto text = [value] { return std::string(string_view_of(pointer_of<String>(value))); };
    // Only the low byte counts: 0x100 reads as false.
    bool flag = value & 0xFF;
    switch (field) {
    case kCtlName:
        c->name = text();
        break;
    case kCtlIndex:
        c->index = int32_t(value);
        break;
    case kCtlHelpTag:
        c->help_tag = text();
        break;
    case kCtlBalloonHelp:
        c->balloon_help = text();
        break;
    case kCtlDisabledBalloonHelp:
        c->disabled_balloon_help = text();
        break;
    case kCtlTabPanelIndex:
        c->tab_panel_index = int32_t(value);
        break;
    case kCtlMouseCursor:
        set_retained(c->mouse_cursor, pointer_of<Object>(value));
        break;
    case kCtlVisible:
        set_visible(*c, flag);
        break;
    case kCtlEnabled:
        set_enabled(*c, flag);
        break;
    case kCtlAutoDeactivate:
        c->auto_deactivate = flag;
        break;
    case kCtlLockLeft:
        c->lock_left = flag;
        break;
    case kCtlLockTop:
        c->lock_top = flag;
        break;
    case kCtlLockRight:
        c->lock_right = flag;
        break;
    case kCtlLockBottom:
        c->lock_bottom = flag;
        break;
    case kCtlBackdrop:
        set_retained(c->backdrop, pointer_of<Object>(value));
        // The control is repainted so the new backdrop shows at once.
        repaint_control(*c);
        break;
    case kCtlInstrument:
        c->extra = int32_t(value);
        break;
    default:
        break;
    }
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// The control under `name` in the window's map (a member of a control array
// is "name$index"); no new reference.
extern "C" Object* RuntimeControlFetch(Object* window, String* name) {
    // nullptr when `window` has no window state or nothing is stored under the key.
    WindowState* w = window_state(window);
    return w ? w->controls.find(string_view_of(name)) : nullptr;
}

// The same lookup, but the caller gets a reference it must release.
extern "C" Object* RuntimeControlReference(Object* window, String* name) {
    return RuntimeLockObject(RuntimeControlFetch(window, name));
}

extern "C" void ControlVisibleSetter(Object* control, int32_t, bool value) {
    control_field_setter(control, kCtlVisible, value);
}

extern "C" void controlEnabledSetter(Object* control, int32_t, bool value) {
    control_field_setter(control, kCtlEnabled, value);
}

extern "C" int32_t ctlPosGetter(Object* control, int32_t selector) {
    return int32_t(control_pos_getter(control, selector));
}

// Negative values survive the round trip: the setter narrows the word back to a signed 16-bit
// value.
extern "C" void ctlPosSetter(Object* control, int32_t selector, int32_t value) {
    control_pos_setter(control, selector, uint32_t(value));
}

extern "C" void canvasBackdropSetter(Object* canvas, int32_t, Object* picture) {
    control_field_setter(canvas, kCtlBackdrop, word_of(picture));
}

// The pane becomes its window's focused pane; in the active window the
// focus moves now (LostFocus on the old pane, GotFocus on the new).
extern "C" void RuntimeSetFocus(Object* control) {
    ControlState* c = control_state(control);
    const ControlOps* ops = control_ops(control);
    // Nothing happens for a control without a pane or whose class does not accept focus.
    if (!c || !c->pane || !ops || !ops->accepts_focus)
        return;
    WindowState* w = window_state(c->window);
    if (!w)
        return;
    // Recorded even in an inactive window; the native focus moves only when the window is marked
    // active or is the platform's active window.
    w->focused_pane = c->pane;
    if (w->active || platform::active_window() == w->native)
        platform::set_focus(c->pane);
}
