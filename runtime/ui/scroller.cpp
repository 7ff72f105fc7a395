/*
 * Holds the value logic shared by scroller controls. Each class registers with
 * register_scroller_class and supplies a ScrollerData whose apply_to_pane and pane_field talk to
 * its native pane. Setters and scroll requests both end in apply_to_pane, and the position it
 * returns becomes the stored value. report then raises ValueChanged only when that value differs
 * from the last reported one. scroller_created must run once the pane exists, and until then
 * setters only store values.
 */
#include "runtime/ui/scroller.h"

#include "platform/controls/controls.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/control_class_entries.h"

#include <algorithm>
#include <vector>

namespace rt::ui {
namespace {

// scroller_data casts only objects of the classes listed here.
std::vector<const ClassRecord*> g_classes;

int32_t clamp_to_range(const ScrollerData& d, int32_t position) {
    // When maximum is not above minimum, every position becomes minimum. With 0..100, a position
    // of 150 becomes 100.
    return d.maximum > d.minimum ? std::clamp(position, d.minimum, d.maximum) : d.minimum;
}

// ValueChanged when what the pane shows is not what was last reported.
void report(Object* control, ControlState& c, ScrollerData& d, int32_t shown) {
    // While the window closes, reported is left unchanged and nothing is raised.
    if (shown == d.reported || window_closing(c))
        return;
    d.reported = shown;
    raise_guarded(control, Event::ValueChanged, d.in_value_changed);
}

} // namespace

void register_scroller_class(const ClassRecord* cls) {
    g_classes.push_back(cls);
}

ScrollerData* scroller_data(Object* control) {
    if (!control)
        return nullptr;
    // The first registered class that the object is an instance of decides; other objects give
    // null.
    for (const ClassRecord* cls : g_classes) {
        if (object_isa(control, cls))
            return static_cast<ScrollerData*>(control_data(control));
    }
    return nullptr;
}

void scroller_created(ControlState& c, ScrollerData& d) {
    // The first synced value counts as reported, so creating the pane raises no ValueChanged.
    d.value = d.apply_to_pane(c);
    d.reported = d.value;
}

void scroll_to_value(Object* control, int32_t position) {
    ScrollerData* d = scroller_data(control);
    ControlState* c = control_state(control);
    if (!d || !c || !c->pane)
        return;
    // Clamping happens before the comparison; the pane is updated only on a real move.
    position = clamp_to_range(*d, position);
    if (position != d->value) {
        d->value = position;
        d->value = d->apply_to_pane(*c);
    }
    // report runs even without a move, so a value stored but not yet reported still raises
    // ValueChanged.
    report(control, *c, *d, d->value);
}

void scroll_request(Object* control, uint32_t code, int32_t thumb) {
    namespace scroll = platform::controls::scroll;
    ScrollerData* d = scroller_data(control);
    if (!d)
        return;
    // Steps are taken from the stored value. With value 50 and page_step 10, page_up asks for 40,
    // and scroll_to_value then clamps it.
    int32_t to = d->value;
    switch (code) {
    case scroll::line_up:
        to -= d->line_step;
        break;
    case scroll::line_down:
        to += d->line_step;
        break;
    case scroll::page_up:
        to -= d->page_step;
        break;
    case scroll::page_down:
        to += d->page_step;
        break;
    case scroll::top:
        to = d->minimum;
        break;
    case scroll::bottom:
        to = d->maximum;
        break;
    case scroll::thumb_position:
        to = thumb;
        break;
    case scroll::thumb_track:
        // Dragging the thumb moves the value only with live_scroll; the final thumb_position
        // applies either way.
        if (!d->live_scroll)
            return;
        to = thumb;
        break;
    default:
        return;
    }
    RuntimeLockObject(control);
    scroll_to_value(control, to);
    RuntimeUnlockObject(control);
}

uint32_t scroller_field_getter(Object* control, int32_t field) {
    ScrollerData* d = scroller_data(control);
    if (!d)
        return 0;
    ControlState* c = control_state(control);
    int32_t from_pane;
    // For fields pane_field knows, the pane's view wins over the stored one.
    if (c->pane && d->pane_field(*c, field, from_pane))
        return uint32_t(from_pane);
    switch (field) {
    case kMinimum:
        return uint32_t(d->minimum);
    case kValue:
        return uint32_t(d->value);
    case kMaximum:
        return uint32_t(d->maximum);
    case kLineStep:
        return uint32_t(d->line_step);
    case kPageStep:
        return uint32_t(d->page_step);
    case kLiveScroll:
        return d->live_scroll;
    default:
        return 0;
    }
}

// Stores the value; with a pane the range and position go to it, and a
// position that differs from the last reported one raises ValueChanged.
void scroller_field_setter(Object* control, int32_t field, uint32_t value) {
    ScrollerData* d = scroller_data(control);
    if (!d)
        return;
    int32_t v = int32_t(value);
    switch (field) {
    case kMinimum:
        d->minimum = v;
        break;
    case kValue:
        d->value = v;
        break;
    case kMaximum:
        d->maximum = v;
        break;
    case kLineStep:
        // Step and live-scroll changes are only stored: they return before the pane sync and never
        // raise ValueChanged.
        d->line_step = v;
        return;
    case kPageStep:
        d->page_step = v;
        return;
    case kLiveScroll:
        d->live_scroll = value & 0xFF;
        return;
    default:
        return;
    }
    ControlState* c = control_state(control);
    // Without a pane the new range or value waits for scroller_created.
    if (!c->pane)
        return;
    RuntimeLockObject(control);
    // The setter does not clamp; the position that apply_to_pane returns is the one kept and
    // reported.
    d->value = d->apply_to_pane(*c);
    report(control, *c, *d, d->value);
    RuntimeUnlockObject(control);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

extern "C" int32_t scrollerPropGetter(Object* scroller, int32_t selector) {
    // Only selectors from kMinimum through kPageStep reach the accessors; other selectors read 0
    // and are ignored on set.
    return selector >= kMinimum && selector <= kPageStep
               ? int32_t(scroller_field_getter(scroller, selector))
               : 0;
}

extern "C" void scrollerPropSetter(Object* scroller, int32_t selector, int32_t value) {
    if (selector >= kMinimum && selector <= kPageStep)
        scroller_field_setter(scroller, selector, uint32_t(value));
}
