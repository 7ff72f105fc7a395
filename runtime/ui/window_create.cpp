// Creating a window from its description record, in the fixed order: the
// object and its slot, its properties, placement, the native window, the
// controls and their map, the panes, the deferred properties, the bindings
// and the Open events.
#include "runtime/ui/window_create.h"

#include "runtime/ui/names.h"

#include <algorithm>
#include <cstring>

#include "runtime/core/core.h"
#include "runtime/image/image.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/description.h"
#include "runtime/ui/events.h"
#include "runtime/ui/properties.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/window_kinds.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

bool classes_exist(const WindowDescription& d) {
    ClassRecord* cls = image_class(d.class_number);
    if (!cls || !class_inherits(cls, window_class()) || cls->instance_size < kUiInstanceSize)
        return false;
    for (const ControlDescription& c : d.controls) {
        ClassRecord* control = image_class(c.class_number);
        if (!control)
            return false;
        if (class_inherits(control, control_class()) && control->instance_size < kUiInstanceSize)
            return false;
    }
    return true;
}

// Applies a window's pairs; FullScreen is only remembered.
bool apply_window_pairs(Object* window, const std::vector<PropertyPair>& pairs, bool& full_screen) {
    bool has_full_screen = false;
    for (const PropertyPair& p : pairs) {
        if (same_name(p.name, "FullScreen")) {
            full_screen = text_to_boolean(p.value);
            has_full_screen = true;
            continue;
        }
        apply_property(window, p.name, p.value);
    }
    return has_full_screen;
}

void place(WindowState& w) {
    int32_t placement = w.placement ? w.placement : window_kind(w.frame).default_placement;
    platform::ScreenInfo screen;
    if (!platform::screen_info(0, screen))
        screen.bounds = {0, 0, 800, 600};
    int32_t screen_width = screen.bounds.width(), screen_height = screen.bounds.height();
    w.content = place_window(w.content, placement, screen_width, screen_height);
    w.saved = w.content;
    w.saved_full = w.content;
}

bool create_native(WindowState& w) {
    platform::WindowSpec spec;
    spec.rect = to_rect(w.content);
    spec.title = w.title;
    spec.styles = window_styles(w.frame, w.close_box, w.grow_icon, w.zoom_icon);
    if (w.frame == 1 || w.frame == 2) {
        if (WindowState* owner = window_state(owner_for_modal()))
            spec.owner = owner->native;
    }
    spec.background = platform::rgb(255, 255, 255);
    spec.proc = window_proc;
    std::string error;
    w.native = platform::create_window(spec, error);
    if (!w.native)
        return false;
    // The first document window takes the menu bar while nobody holds it.
    const MenuServices& menus = menu_services();
    if (window_kind(w.frame).is_document && menus.attach_menu_bar && !menu_bar_taken())
        w.has_menu_bar = menus.attach_menu_bar(w.native);
    set_native_owner(w.native, w.self);
    w.shown_mark = w.visible;
    return true;
}

// A control's record: a new object of its class, linked to the window when
// it is a Control, with its pairs applied. Name and Index are remembered
// for the key even for objects that are not controls.
Object* create_control(Object* window, const ControlDescription& d, std::string& name,
                       int32_t& index) {
    Object* control = new_object(image_class(d.class_number));
    ControlState* c = control_state(control);
    if (c)
        c->window = window;
    name.clear();
    index = INT32_MIN;
    for (const PropertyPair& p : d.properties) {
        if (same_name(p.name, "Name"))
            name = p.value;
        else if (same_name(p.name, "Index"))
            index = text_to_integer(p.value);
        apply_property(control, p.name, p.value);
    }
    if (c) {
        c->name = name;
        c->index = index;
    }
    return control;
}

void record_array_name(WindowState& w, Object* control, const ControlDescription& d,
                       const std::string& name, int32_t index) {
    for (const ControlArrayName& known : w.array_names) {
        if (same_name(known.name, name))
            return;
    }
    ControlArrayName entry{name, index, control->cls, {}};
    for (const PropertyPair& p : d.properties)
        entry.pairs.emplace_back(p.name, p.value);
    w.array_names.push_back(std::move(entry));
}

// The last canvas already in the map whose bounds hold the new control's.
void find_enclosing_canvas(WindowState& w, ControlState& c) {
    if (!c.is_rect)
        return;
    for (Object* other : w.controls.in_order()) {
        ControlState* o = rect_control_state(other);
        if (o && object_isa(other, canvas_class()) && o->bounds.contains(c.bounds))
            c.enclosing_canvas = other;
    }
}

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

void run_bindings(WindowState& w, const std::vector<BindingDescription>& bindings) {
    const std::vector<Object*>& controls = w.controls.in_order();
    auto at = [&](int32_t position) -> Object* {
        return position >= 0 && size_t(position) < controls.size() ? controls[size_t(position)]
                                                                   : nullptr;
    };
    for (const BindingDescription& b : bindings) {
        ClassRecord* cls = image_class(b.class_number);
        if (!cls)
            continue;
        Object* binding = new_object(cls);
        for (const ClassRecord* c = cls; c; c = c->superclass) {
            auto bind =
                std::find_if(c->methods.begin(), c->methods.end(),
                             [](const MethodEntry& m) { return same_name(m.name, "bind"); });
            if (bind != c->methods.end() && bind->code) {
                rt_call_image(bind->code, word_of(binding), word_of(at(b.source)),
                              word_of(at(b.target)));
                break;
            }
        }
        RuntimeUnlockObject(binding);
    }
}

// The native window could not be made: the object goes and the slot is
// cleared again.
Object* fail(Object* window, Object** slot) {
    if (slot && *slot == window)
        *slot = nullptr;
    RuntimeUnlockObject(window);
    return nullptr;
}

} // namespace

Object* create_window_from_record(const uint8_t* bytes, size_t size, Object** slot) {
    // 1. A private copy of the record, read and checked as a whole first.
    std::vector<uint8_t> buffer(bytes, bytes + size);
    WindowDescription d;
    std::string error;
    if (!read_window_description(buffer.data(), buffer.size(), d, error) || !classes_exist(d)) {
        if (slot)
            *slot = nullptr;
        return nullptr;
    }
    Object* window = new_object(image_class(d.class_number));
    WindowState* w = window_state(window);
    w->slot = slot;
    if (slot)
        *slot = window;
    // 2. Window properties.
    bool full_screen = false;
    bool has_full_screen = apply_window_pairs(window, d.properties, full_screen);
    // 3. Placement.
    place(*w);
    // 5, 6. The native window, hidden until the next pump pass shows it.
    if (!create_native(*w))
        return fail(window, slot);
    add_open_window(window);
    // 7-9. Controls, their array names, enclosing canvases and the map.
    for (const ControlDescription& cd : d.controls) {
        std::string name;
        int32_t index;
        Object* control = create_control(window, cd, name, index);
        record_array_name(*w, control, cd, name, index);
        if (ControlState* c = control_state(control))
            find_enclosing_canvas(*w, *c);
        w->controls.insert(control_key(name, index), control);
        RuntimeUnlockObject(control);
    }
    // 10. Panes.
    create_panes(*w);
    // 11. Back colour, tool tip, full-screen.
    if (w->has_back_color)
        platform::set_window_background(w->native, platform::Color(w->back_color));
    if (has_full_screen && full_screen)
        set_full_screen(*w, true);
    // 12. Bindings.
    run_bindings(*w, d.bindings);
    // 13. Open on the controls in map order, then on the window.
    std::vector<Object*> controls = w->controls.in_order();
    for (Object* control : controls)
        RuntimeLockObject(control);
    for (Object* control : controls)
        raise_event(control, Event::Open);
    for (Object* control : controls)
        RuntimeUnlockObject(control);
    raise_event(window, Event::Open);
    w = window_state(window);
    if (w && w->native && w->visible)
        platform::invalidate(w->native);
    // 14. A window that lost its native window during Open is no window.
    if (!w || !w->native) {
        if (slot && *slot == window)
            *slot = nullptr;
        RuntimeUnlockObject(window);
        return nullptr;
    }
    return window;
}

} // namespace rt::ui

// The record is a 32-bit length and the stream, inside the image's data.
extern "C" rt::Object* RuntimeCreateWindow(const void* description, rt::Object** slot) {
    rt::DataRange range = rt::image_data_range();
    if (!description || !range.contains(description, 4)) {
        if (slot)
            *slot = nullptr;
        return nullptr;
    }
    uint32_t length;
    std::memcpy(&length, description, 4);
    auto* stream = static_cast<const uint8_t*>(description) + 4;
    if (!range.contains(stream, length)) {
        if (slot)
            *slot = nullptr;
        return nullptr;
    }
    return rt::ui::create_window_from_record(stream, length, slot);
}
