// What scroll bars and sliders share: Minimum, Value, Maximum, LineStep,
// PageStep and LiveScroll, the moves the scroll requests ask for, and
// ValueChanged whenever the position differs from the last one reported.
#pragma once

#include "runtime/ui/control_kit.h"

#include <cstdint>

namespace rt::ui {

// Selectors of scrollerPropGetter / scrollerPropSetter (and LiveScroll).
enum ScrollerField : int32_t {
    kMinimum = 0,
    kValue,
    kMaximum,
    kLineStep,
    kPageStep,
    kLiveScroll,
};

struct ScrollerData : ControlData {
    int32_t minimum = 0, value = 0, maximum = 100;
    int32_t line_step = 1, page_step = 20;
    bool live_scroll = false;
    int32_t reported = 0;          // the position ValueChanged last told
    bool in_value_changed = false; // a ValueChanged handler runs

    // The pane takes the stored range and position (a maximum not above the
    // minimum disables it); returns the position the pane now shows.
    virtual int32_t apply_to_pane(ControlState& c) = 0;
    // The pane's own reading of a field, when it keeps one.
    virtual bool pane_field(ControlState&, int32_t, int32_t&) { return false; }
};

// The scroller data of a scroll bar or slider; nullptr for anything else.
ScrollerData* scroller_data(Object* control);
void register_scroller_class(const ClassRecord* cls);

// A scroll request (controls::scroll codes) moves the position by a line, a
// page, to an end or to the thumb; thumb tracking only with LiveScroll.
void scroll_request(Object* control, uint32_t code, int32_t thumb);
// Moves to `position` (clamped) and reports it when it changed.
void scroll_to_value(Object* control, int32_t position);

// The pane was made: what it shows is what counts as reported.
void scroller_created(ControlState& c, ScrollerData& d);

uint32_t scroller_field_getter(Object* control, int32_t field);
void scroller_field_setter(Object* control, int32_t field, uint32_t value);

#define QM_SCROLLER_PROPERTIES                                                                      \
    {0, "Minimum", PropertyType::integer, scroller_field_getter, scroller_field_setter, kMinimum},  \
        {0, "Value", PropertyType::integer, scroller_field_getter, scroller_field_setter, kValue},  \
        {0,       "Maximum", PropertyType::integer, scroller_field_getter, scroller_field_setter,   \
         kMaximum},                                                                                 \
        {0,        "LineStep", PropertyType::integer, scroller_field_getter, scroller_field_setter, \
         kLineStep},                                                                                \
        {0,        "PageStep", PropertyType::integer, scroller_field_getter, scroller_field_setter, \
         kPageStep},                                                                                \
    {                                                                                               \
        0, "LiveScroll", PropertyType::boolean, scroller_field_getter, scroller_field_setter,       \
            kLiveScroll                                                                             \
    }

} // namespace rt::ui
