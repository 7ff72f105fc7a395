// Check boxes: a native check box that notifies and does not check itself.
// A click toggles the mark, then the notification reads the mark into Value
// and raises Action; checkBoxValueSetter notifies the same way, so Action
// comes once even when the value does not change.
#include "platform/controls/controls.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

namespace controls = platform::controls;

enum Field : int32_t { kCaption = 410, kValue, kState };

struct CheckBoxData : ControlData {
    std::string caption;
    bool value = false;
    bool in_action = false; // an Action handler runs

    void font_changed(Object*, ControlState& c) override {
        controls::set_control_font(c.pane, text.spec());
    }
};

ClassRecord* g_class = nullptr;

CheckBoxData* data(Object* check_box) {
    return data_of<CheckBoxData>(check_box, g_class);
}

// The mark becomes Value, then Action (not again from inside its handler,
// not while the window closes).
void notification(Object* check_box, CheckBoxData& d) {
    ControlState* c = control_state(check_box);
    if (!c || !c->pane || window_closing(*c))
        return;
    d.value = controls::is_checked(c->pane);
    raise_guarded(check_box, Event::Action, d.in_action);
}

// Stores the value; with a pane sets the mark and notifies. The value is
// stored before Action so that a handler that sets it again is the one
// that counts.
void set_value(Object* check_box, bool value) {
    CheckBoxData* d = data(check_box);
    if (!d)
        return;
    d->value = value;
    ControlState* c = control_state(check_box);
    if (!c->pane)
        return;
    controls::set_check(c->pane, value);
    notification(check_box, *d);
}

bool click_by_accelerator(Object* check_box) {
    ControlState* c = control_state(check_box);
    if (!c || !c->pane || !c->visible || !c->enabled || !platform::is_enabled(c->pane))
        return false;
    RuntimeSetFocus(check_box);
    controls::click(c->pane);
    return true;
}

uint32_t field_getter(Object* check_box, int32_t field) {
    CheckBoxData* d = data(check_box);
    if (!d)
        return 0;
    switch (field) {
    case kCaption:
        return new_string_word(d->caption);
    case kValue:
    case kState:
        return d->value;
    default:
        return 0;
    }
}

void field_setter(Object* check_box, int32_t field, uint32_t value) {
    CheckBoxData* d = data(check_box);
    if (!d)
        return;
    switch (field) {
    case kCaption:
        d->caption = text_of(value);
        if (ControlState* c = control_state(check_box); c->pane)
            controls::set_control_text(c->pane, d->caption);
        set_control_accelerator(check_box, d->caption, click_by_accelerator);
        break;
    case kValue:
        set_value(check_box, value & 0xFF);
        break;
    case kState:
        set_value(check_box, value != 0);
        break;
    default:
        break;
    }
}

const PropertyDeclaration kProperties[] = {
    {0, "Caption", PropertyType::string, field_getter, field_setter, kCaption},
    {0, "Value", PropertyType::boolean, field_getter, field_setter, kValue},
    {0, "State", PropertyType::integer, field_getter, field_setter, kState},
    QM_TEXT_PROPERTIES,
};

platform::WindowId create_pane(Object* check_box, platform::WindowId parent,
                               const platform::Rect& bounds) {
    CheckBoxData* d = data(check_box);
    if (!d)
        return 0;
    controls::ControlSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    spec.text = d->caption;
    std::string error;
    platform::WindowId pane = controls::create_check_box(spec, error);
    if (!pane)
        return 0;
    controls::set_control_font(pane, d->text.spec());
    controls::set_check(pane, d->value);
    return pane;
}

// A click toggles the mark, then notifies.
int32_t notify(Object* check_box, const platform::Message& m) {
    int32_t color = 0;
    if (answer_color(check_box, m, color))
        return color;
    if (notify_focus(check_box, m))
        return 0;
    CheckBoxData* d = data(check_box);
    ControlState* c = control_state(check_box);
    if (!d || !c || !c->pane || m.kind != platform::msg::command ||
        m.lparam != controls::notify::clicked)
        return 0;
    controls::set_check(c->pane, !controls::is_checked(c->pane));
    notification(check_box, *d);
    return 0;
}

} // namespace

void install_check_box() {
    g_class = ui_class("CheckBox");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new CheckBoxData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.notify = notify;
    ops.accepts_focus = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

extern "C" bool checkBoxValueGetter(Object* check_box, int32_t) {
    return field_getter(check_box, kValue) != 0;
}

extern "C" void checkBoxValueSetter(Object* check_box, int32_t, bool value) {
    set_value(check_box, value);
}
