// Group boxes: a native etched frame with its caption.
#include "platform/controls/controls.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

namespace controls = platform::controls;

// Caption, numbered 420, is the only field the accessors handle.
enum Field : int32_t { kCaption = 420 };

struct GroupBoxData : ControlData {
    std::string caption;

    void font_changed(Object*, ControlState& c) override {
        controls::set_control_font(c.pane, text.spec());
    }
};

ClassRecord* g_class = nullptr;

GroupBoxData* data(Object* box) {
    return data_of<GroupBoxData>(box, g_class);
}

uint32_t field_getter(Object* box, int32_t field) {
    GroupBoxData* d = data(box);
    // Any other field number, or a box without data, gives 0.
    return d && field == kCaption ? new_string_word(d->caption) : 0;
}

void field_setter(Object* box, int32_t field, uint32_t value) {
    GroupBoxData* d = data(box);
    if (!d || field != kCaption)
        return;
    d->caption = text_of(value);
    // With no pane yet, the stored caption is what create_pane uses later.
    if (ControlState* c = control_state(box); c->pane)
        controls::set_control_text(c->pane, d->caption);
}

const PropertyDeclaration kProperties[] = {
    {0, "Caption", PropertyType::string, field_getter, field_setter, kCaption},
    QM_TEXT_PROPERTIES,
};

platform::WindowId create_pane(Object* box, platform::WindowId parent,
                               const platform::Rect& bounds) {
    GroupBoxData* d = data(box);
    if (!d)
        return 0;
    controls::ControlSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    spec.text = d->caption;
    std::string error;
    platform::WindowId pane = controls::create_group_box(spec, error);
    // The font is applied only when creation succeeded; a failed creation returns 0 and the error
    // text is dropped.
    if (pane)
        controls::set_control_font(pane, d->text.spec());
    return pane;
}

int32_t notify(Object* box, const platform::Message& m) {
    int32_t color = 0;
    // Returns whatever answer_color leaves in color, or 0 if it leaves it untouched.
    answer_color(box, m, color);
    return color;
}

} // namespace

// Only create_pane and notify are set; no focus or key handling is given to group boxes.
void install_group_box() {
    g_class = ui_class("GroupBox");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new GroupBoxData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.notify = notify;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui
