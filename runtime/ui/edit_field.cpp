// Edit fields: the platform's multi-line read-only text box (with its
// border and scroll bar) stands in for the rich-edit control. The text is
// got and set whole.
#include "platform/controls/controls.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

namespace controls = platform::controls;

// Field numbers start at 470 and count up to kLimitText at 477; kProperties passes them to
// field_getter and field_setter to pick the field.
enum Field : int32_t {
    kText = 470,
    kMultiLine,
    kReadOnly,
    kScrollBar,
    kBorder,
    kTextColor,
    kBackColor,
    kLimitText,
};

// Defaults are a scroll bar and border on, black text on white, and no text limit; text_value is
// the text the pane is created with and is used while no pane exists.
struct EditFieldData : ControlData {
    std::string text_value;
    bool multi_line = false, read_only = false, scroll_bar = true, border = true;
    uint32_t text_color = 0x000000, back_color = 0xFFFFFF;
    int32_t limit_text = 0;

    // Reapplies the control's text font to the live pane whenever it changes.
    void font_changed(Object*, ControlState& c) override {
        controls::set_control_font(c.pane, text.spec());
    }
};

// Null until install_edit_field runs.
ClassRecord* g_class = nullptr;

EditFieldData* data(Object* field) {
    return data_of<EditFieldData>(field, g_class);
}

// The pane's text when there is one (it is what the user sees), else the
// stored text.
std::string current_text(Object* field, EditFieldData& d) {
    ControlState* c = control_state(field);
    return c->pane ? controls::control_text(c->pane) : d.text_value;
}

// Only the colours, border and scroll bar reach the pane here; MultiLine, ReadOnly and LimitText
// are kept in the data alone.
void apply_look(platform::WindowId pane, const EditFieldData& d) {
    controls::set_text_colors(pane, platform::Color(d.text_color), platform::Color(d.back_color));
    controls::set_text_border(pane, d.border);
    controls::set_text_scroll_bar(pane, d.scroll_bar);
}

// Booleans come back as 0 or 1, colours as 24-bit values and LimitText as its raw bits; an unknown
// field or a missing data record gives 0.
uint32_t field_getter(Object* field, int32_t which) {
    EditFieldData* d = data(field);
    if (!d)
        return 0;
    switch (which) {
    case kText:
        return new_string_word(current_text(field, *d));
    case kMultiLine:
        return d->multi_line;
    case kReadOnly:
        return d->read_only;
    case kScrollBar:
        return d->scroll_bar;
    case kBorder:
        return d->border;
    case kTextColor:
        return d->text_color;
    case kBackColor:
        return d->back_color;
    case kLimitText:
        return uint32_t(d->limit_text);
    default:
        return 0;
    }
}

void field_setter(Object* field, int32_t which, uint32_t value) {
    EditFieldData* d = data(field);
    if (!d)
        return;
    ControlState* c = control_state(field);
    // Only the low byte decides a Boolean, so 0x100 counts as false and 0x01 as true.
    bool flag = value & 0xFF;
    switch (which) {
    // Text goes straight to the pane and returns without reapplying the look.
    case kText:
        d->text_value = text_of(value);
        if (c->pane)
            controls::set_control_text(c->pane, d->text_value);
        return;
    case kMultiLine:
        d->multi_line = flag;
        return;
    case kReadOnly:
        d->read_only = flag;
        return;
    // The cases that break rather than return fall through to apply_look below; those that return
    // change no visible styling.
    case kScrollBar:
        d->scroll_bar = flag;
        break;
    case kBorder:
        d->border = flag;
        break;
    case kTextColor:
        // Keeps only 24 bits of colour, so 0x12ABCDEF is stored as 0xABCDEF.
        d->text_color = value & 0xFFFFFF;
        break;
    case kBackColor:
        d->back_color = value & 0xFFFFFF;
        break;
    case kLimitText:
        d->limit_text = int32_t(value);
        return;
    default:
        return;
    }
    if (c->pane)
        apply_look(c->pane, *d);
}

const PropertyDeclaration kProperties[] = {
    {0, "Text", PropertyType::string, field_getter, field_setter, kText},
    {0, "MultiLine", PropertyType::boolean, field_getter, field_setter, kMultiLine},
    {0, "ReadOnly", PropertyType::boolean, field_getter, field_setter, kReadOnly},
    {0, "ScrollBar", PropertyType::boolean, field_getter, field_setter, kScrollBar},
    {0, "Border", PropertyType::boolean, field_getter, field_setter, kBorder},
    {0, "TextColor", PropertyType::color, field_getter, field_setter, kTextColor},
    {0, "BackColor", PropertyType::color, field_getter, field_setter, kBackColor},
    {0, "LimitText", PropertyType::integer, field_getter, field_setter, kLimitText},
    QM_TEXT_PROPERTIES,
};

// Gives 0 when there is no data or the text box cannot be made; the platform's error text is
// dropped. The font and look are set only once the pane exists.
platform::WindowId create_pane(Object* field, platform::WindowId parent,
                               const platform::Rect& bounds) {
    EditFieldData* d = data(field);
    if (!d)
        return 0;
    controls::ControlSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    spec.text = d->text_value;
    std::string error;
    platform::WindowId pane = controls::create_text_box(spec, error);
    if (!pane)
        return 0;
    controls::set_control_font(pane, d->text.spec());
    apply_look(pane, *d);
    return pane;
}

// Passes the message to notify_focus and always answers 0.
int32_t notify(Object* field, const platform::Message& m) {
    notify_focus(field, m);
    return 0;
}

} // namespace

// keeps_arrow_keys makes the keyboard filter leave arrow keys to this control instead of moving
// the focus.
void install_edit_field() {
    g_class = ui_class("EditField");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new EditFieldData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.notify = notify;
    ops.accepts_focus = true;
    ops.keeps_arrow_keys = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// Ignores the second argument and returns the Text property as a String pointer.
extern "C" String* editTextGetter(Object* field, int32_t) {
    return pointer_of<String>(field_getter(field, kText));
}

extern "C" void editTextSetter(Object* field, int32_t, String* text) {
    field_setter(field, kText, word_of(text));
}
