// Scroll bars: a native scroll bar, horizontal when the control is wider
// than high. Its requests move the position (scroller.h); a maximum not
// above the minimum disables it.
#include "platform/controls/controls.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/scroller.h"
#include "runtime/ui/ui.h"

namespace rt::ui {
namespace {

namespace controls = platform::controls;

// Implements the two ScrollerData hooks with the native scroll bar.
struct ScrollBarData : ScrollerData {
    // The range is sent before the position, and the position the pane settled on is read back to
    // become the stored value. If it cannot be read, the requested value is kept.
    int32_t apply_to_pane(ControlState& c) override {
        controls::set_scroll_range(c.pane, minimum, maximum);
        controls::set_scroll_pos(c.pane, value);
        controls::ScrollState s;
        return controls::scroll_state(c.pane, s) ? s.position : value;
    }
    // Minimum, Value and Maximum are read live from the pane. Other fields make this return false,
    // so the getter uses the stored fields.
    bool pane_field(ControlState& c, int32_t field, int32_t& out) override {
        controls::ScrollState s;
        if (!controls::scroll_state(c.pane, s))
            return false;
        switch (field) {
        case kMinimum:
            out = s.minimum;
            return true;
        case kValue:
            out = s.position;
            return true;
        case kMaximum:
            out = s.maximum;
            return true;
        default:
            return false;
        }
    }
};

ClassRecord* g_class = nullptr;

const PropertyDeclaration kProperties[] = {QM_SCROLLER_PROPERTIES};

platform::WindowId create_pane(Object* bar, platform::WindowId parent,
                               const platform::Rect& bounds) {
    ScrollerData* d = scroller_data(bar);
    ControlState* c = control_state(bar);
    if (!d || !c)
        return 0;
    controls::ControlSpec spec;
    spec.parent = parent;
    spec.rect = bounds;
    std::string error;
    // Square bounds give a vertical bar: 20x20 is vertical and 100x16 horizontal.
    bool vertical = !(bounds.width() > bounds.height());
    platform::WindowId pane = controls::create_scroll_bar(spec, vertical, error);
    if (!pane)
        return 0;
    // The pane is stored before scroller_created, because apply_to_pane sends to c.pane.
    c->pane = pane;
    scroller_created(*c, *d);
    return pane;
}

int32_t notify(Object* bar, const platform::Message& m) {
    if (notify_focus(bar, m))
        return 0;
    // wparam carries the request code and lparam the thumb position.
    if (m.kind == platform::msg::scroll)
        scroll_request(bar, m.wparam, m.lparam);
    return 0;
}

} // namespace

void install_scroll_bar() {
    g_class = ui_class("ScrollBar");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new ScrollBarData); });
    // This lets scroller_data accept this class's objects.
    register_scroller_class(g_class);
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.notify = notify;
    ops.accepts_focus = true;
    ops.keeps_arrow_keys = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui
