// Push buttons: a native push button whose click raises Action. Default and
// Cancel make it the button Return and Escape push; "&" in the caption
// gives it an Alt accelerator.
#include "platform/controls/controls.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

namespace controls = platform::controls;

// The accessor parameters are 400 for Caption, 401 for Default and 402 for Cancel.
enum Field : int32_t { kCaption = 400, kDefault, kCancel };

// is_default and cancel are flags that push_if_default reads; Default also styles the native
// button.
struct PushButtonData : ControlData {
    std::string caption;
    bool is_default = false, cancel = false;

    void font_changed(Object*, ControlState& c) override {
        controls::set_control_font(c.pane, text.spec());
    }
};

ClassRecord* g_class = nullptr;

PushButtonData* data(Object* button) {
    return data_of<PushButtonData>(button, g_class);
}

// A push needs a pane, the control enabled both in the runtime and natively, and the window not
// closing.
bool can_push(const ControlState& c) {
    return c.pane && c.enabled && platform::is_enabled(c.pane) && !window_closing(c);
}

// Action at once, as a click would raise it; nothing on a disabled button.
void push(Object* button) {
    ControlState* c = control_state(button);
    if (!data(button) || !c || !can_push(*c))
        return;
    // The button stays locked while the Action handler runs, and is released afterwards.
    RuntimeLockObject(button);
    raise_event(button, Event::Action);
    RuntimeUnlockObject(button);
}

// Unlike a click, this also requires visibility and moves focus to the button before Action. It
// returns whether the button was pushed.
bool push_by_accelerator(Object* button) {
    ControlState* c = control_state(button);
    if (!c || !c->visible || !can_push(*c))
        return false;
    RuntimeSetFocus(button);
    push(button);
    return true;
}

void set_caption(Object* button, PushButtonData& d, std::string_view caption) {
    d.caption = caption;
    // The pane text changes only once the pane exists; before that, create_pane uses the stored
    // caption.
    if (ControlState* c = control_state(button); c && c->pane)
        controls::set_control_text(c->pane, caption);
    // The accelerator is derived again from every new caption.
    set_control_accelerator(button, caption, push_by_accelerator);
}

uint32_t field_getter(Object* button, int32_t field) {
    PushButtonData* d = data(button);
    if (!d)
        return 0;
    switch (field) {
    case kCaption:
        return new_string_word(d->caption);
    case kDefault:
        // Booleans read back as 0 or 1.
        return d->is_default;
    case kCancel:
        return d->cancel;
    default:
        return 0;
    }
}

void field_setter(Object* button, int32_t field, uint32_t value) {
    PushButtonData* d = data(button);
    if (!d)
        return;
    switch (field) {
    case kCaption:
        set_caption(button, *d, text_of(value));
        break;
    case kDefault:
        // Only the low byte counts, so a value of 0x100 stores false.
        d->is_default = value & 0xFF;
        // Default reaches the native button at once. Cancel has no native counterpart and is read
        // only by push_if_default.
        if (ControlState* c = control_state(button); c->pane)
            controls::set_default_button(c->pane, d->is_default);
        break;
    case kCancel:
        d->cancel = value & 0xFF;
        break;
    default:
        break;
    }
}

const PropertyDeclaration kProperties[] = {
    {0, "Caption", PropertyType::string, field_getter, field_setter, kCaption},
    {0, "Default", PropertyType::boolean, field_getter, field_setter, kDefault},
    {0, "Cancel", PropertyType::boolean, field_getter, field_setter, kCancel},
    QM_TEXT_PROPERTIES,
};

// The native button is created with the Default style already set, then given the font.
platform::WindowId create_pane(Object* button, platform::WindowId parent,
                               const platform::Rect& bounds) {
    PushButtonData* d = data(button);
    if (!d)
        return 0;
    controls::ControlSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    spec.text = d->caption;
    std::string error;
    platform::WindowId pane = controls::create_push_button(spec, d->is_default, error);
    if (pane)
        controls::set_control_font(pane, d->text.spec());
    return pane;
}

// cancel picks which flag is tested: true tests Cancel and false tests Default. The button must
// also be visible and pushable.
bool push_if_default(Object* button, bool cancel) {
    PushButtonData* d = data(button);
    ControlState* c = control_state(button);
    if (!d || !c || !(cancel ? d->cancel : d->is_default) || !c->visible || !can_push(*c))
        return false;
    push(button);
    return true;
}

int32_t notify(Object* button, const platform::Message& m) {
    int32_t color = 0;
    // Color queries are answered first and return the color; focus messages come next.
    if (answer_color(button, m, color))
        return color;
    if (notify_focus(button, m))
        return 0;
    // A clicked command goes through push, so a disabled button raises nothing.
    if (m.kind == platform::msg::command && m.lparam == controls::notify::clicked)
        push(button);
    return 0;
}

} // namespace

// Registers the class without keeps_arrow_keys, unlike the pop-up menu.
void install_push_button() {
    g_class = ui_class("PushButton");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new PushButtonData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.push_if_default = push_if_default;
    ops.notify = notify;
    ops.accepts_focus = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

extern "C" void pushButtonPush(Object* button) {
    push(button);
}

// The title goes through the Caption path, so the pane text and the accelerator follow it.
extern "C" void pushButtonTitleSetter(Object* button, int32_t, String* caption) {
    field_setter(button, kCaption, word_of(caption));
}
