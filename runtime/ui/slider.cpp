// Sliders: a trackbar the runtime draws (a sunken channel and a raised
// thumb), horizontal when the control is wider than high. Dragging the
// thumb moves the value as it goes; a click beside the thumb moves it by
// PageStep, the arrow keys by LineStep, Home and End to the ends.
#include "platform/controls/controls.h"
#include "platform/controls/theme.h"
#include "runtime/ui/control_classes.h"
#include "runtime/ui/scroller.h"
#include "runtime/ui/ui.h"

#include <algorithm>

namespace rt::ui {
namespace {

namespace controls = platform::controls;
namespace theme = platform::theme;
namespace scroll = controls::scroll;

// The thumb spans 11 pixels along the channel; with integer halving it covers centre - 5 through
// centre + 5, which thumb() builds as c - 5 up to c + 6 exclusive.
constexpr int32_t kThumbLength = 11; // along the channel
// thumb() caps this at the control's thickness, so a thin slider gets a thinner thumb.
constexpr int32_t kThumbDepth = 21;  // across it
// Channel thickness across the slider; paint() centres it on the control's midline.
constexpr int32_t kChannel = 4;

struct SliderData : ScrollerData {
    // Set only while a left press on the thumb holds the capture; a release or a lost capture
    // clears it.
    bool dragging = false;
    int32_t grab = 0; // where the thumb was taken, from its centre

    // A square control counts as vertical, since only a strictly wider one is horizontal.
    static bool vertical(const platform::Rect& r) { return !(r.width() > r.height()); }

    // The channel's usable run, from the first to the last thumb centre.
    void run(const platform::Rect& r, int32_t& from, int32_t& to) const {
        int32_t length = vertical(r) ? r.height() : r.width();
        // Example: a horizontal slider 100 wide gives from = 11 / 2 + 1 = 6 and to = 100 - 5 - 2 =
        // 93; a control too short for that collapses the run to the single point from.
        from = kThumbLength / 2 + 1;
        to = std::max(from, length - kThumbLength / 2 - 2);
    }
    int32_t centre_of(const platform::Rect& r, int32_t v) const {
        int32_t from, to;
        run(r, from, to);
        if (maximum <= minimum)
            return from;
        // Linear map from value to pixel, widened to 64 bits so range times run length cannot
        // overflow; with range 0..100 on run 6..93, value 50 gives 6 + 50 * 87 / 100 = 49. An
        // empty or inverted range puts the thumb at from.
        return from + int32_t(int64_t(v - minimum) * (to - from) / (maximum - minimum));
    }
    // Inverse of centre_of: clamps the pixel to the run and rounds to the nearest value by adding
    // half the run before dividing. With run 6..93 and range 0..100, pixel 50 gives (44 * 100 +
    // 43) / 87 = 51, and any pixel past 93 gives 100.
    int32_t value_at(const platform::Rect& r, int32_t along) const {
        int32_t from, to;
        run(r, from, to);
        if (maximum <= minimum || to == from)
            return minimum;
        int64_t span = int64_t(maximum - minimum);
        int64_t offset = int64_t(std::clamp(along, from, to) - from) * span;
        return minimum + int32_t((offset + (to - from) / 2) / (to - from));
    }
    platform::Rect thumb(const platform::Rect& r) const {
        int32_t c = centre_of(r, value);
        if (vertical(r)) {
            int32_t depth = std::min(kThumbDepth, r.width());
            int32_t left = (r.width() - depth) / 2;
            return {left, c - kThumbLength / 2, left + depth, c + kThumbLength / 2 + 1};
        }
        int32_t depth = std::min(kThumbDepth, r.height());
        int32_t top = (r.height() - depth) / 2;
        return {c - kThumbLength / 2, top, c + kThumbLength / 2 + 1, top + depth};
    }

    // No native control holds the range, so applying clamps value into range (or sets it to
    // minimum when maximum is not above minimum) and repaints; the returned value is what the
    // scroller code takes as shown.
    int32_t apply_to_pane(ControlState& c) override {
        value = maximum > minimum ? std::clamp(value, minimum, maximum) : minimum;
        platform::invalidate(c.pane);
        return value;
    }

    void paint(Object*, ControlState& c, platform::DcId dc, const platform::Rect& r) override {
        int32_t from, to;
        run(r, from, to);
        platform::Rect channel;
        // The channel runs from one pixel before the first thumb centre to one past the last, so a
        // thumb at either end still sits over it.
        if (vertical(r)) {
            int32_t x = r.width() / 2 - kChannel / 2;
            channel = {x, from - 1, x + kChannel, to + 2};
        } else {
            int32_t y = r.height() / 2 - kChannel / 2;
            channel = {from - 1, y, to + 2, y + kChannel};
        }
        // Two nested frames: the outer in shadow and highlight, the inner one pixel in with dark
        // shadow and light.
        theme::frame(dc, channel, theme::shadow, theme::highlight);
        theme::frame(dc, {channel.left + 1, channel.top + 1, channel.right - 1, channel.bottom - 1},
                     theme::dark_shadow, theme::light);
        platform::Rect t = thumb(r);
        platform::Rect face = theme::raised_edge(dc, t);
        platform::fill_rect(dc, face, theme::face);
        // The focus rectangle surrounds the whole client area; handle() repaints on focus changes
        // so it appears and disappears.
        if (platform::focus_window() == c.pane)
            theme::focus_rect(dc, r);
    }

    bool handle(Object* slider, ControlState& c, const platform::Message& m,
                int32_t& result) override {
        using namespace platform::msg;
        result = 0;
        platform::Rect r = platform::client_rect(c.pane);
        // The cursor's coordinate on the slider's axis, used by every mouse case.
        int32_t along = vertical(r) ? m.y : m.x;
        switch (m.kind) {
        case left_down:
        case left_double: {
            // A disabled slider swallows the press, so nothing else acts on it.
            if (!c.enabled)
                return true;
            platform::set_focus(c.pane);
            platform::Rect t = thumb(r);
            // Hitting the thumb starts a drag that keeps the cursor's offset from the centre, so
            // the thumb does not jump; the capture keeps moves and the release coming when the
            // cursor leaves the pane.
            if (t.contains({m.x, m.y})) {
                dragging = true;
                grab = along - centre_of(r, value);
                platform::set_capture(c.pane);
            } else {
                // A click beside the thumb pages toward the click: before the centre means lower
                // values, because the centre grows with the value.
                bool before = along < centre_of(r, value);
                scroll_request(slider, before ? scroll::page_up : scroll::page_down, 0);
            }
            return true;
        }
        case mouse_move:
            // Each move maps the cursor, less the grab offset, back to a value; scroll_to_value
            // clamps it and reports only a changed position.
            if (dragging)
                scroll_to_value(slider, value_at(r, along - grab));
            // Moves are claimed only during a drag.
            return dragging;
        case left_up:
            if (!dragging)
                return false;
            dragging = false;
            platform::release_capture();
            return true;
        case capture_lost:
            // The capture was taken elsewhere, so the drag ends without releasing it.
            dragging = false;
            return true;
        case key_down:
            // Keys reaching a disabled slider go unhandled.
            return c.enabled && on_key(slider, m.wparam);
        case set_focus:
        case kill_focus:
            // Repaints so the focus rectangle follows the focus; returning false lets default
            // processing run as well.
            platform::invalidate(c.pane);
            return false;
        default:
            return false;
        }
    }

    bool on_key(Object* slider, uint32_t vk) {
        namespace key = platform::key;
        // Left and Up ask for a line up, Right and Down a line down; any other key returns false
        // and is left to others.
        switch (vk) {
        case key::left:
        case key::up:
            scroll_request(slider, scroll::line_up, 0);
            return true;
        case key::right:
        case key::down:
            scroll_request(slider, scroll::line_down, 0);
            return true;
        case key::page_up:
            scroll_request(slider, scroll::page_up, 0);
            return true;
        case key::page_down:
            scroll_request(slider, scroll::page_down, 0);
            return true;
        case key::home:
            scroll_request(slider, scroll::top, 0);
            return true;
        case key::end:
            scroll_request(slider, scroll::bottom, 0);
            return true;
        default:
            return false;
        }
    }
};

ClassRecord* g_class = nullptr;

// The six shared scroller properties, all read and written through the scroller getter and setter.
const PropertyDeclaration kProperties[] = {QM_SCROLLER_PROPERTIES};

platform::WindowId create_pane(Object* slider, platform::WindowId parent,
                               const platform::Rect& bounds) {
    ScrollerData* d = scroller_data(slider);
    ControlState* c = control_state(slider);
    // No pane for an object that lacks scroller data or a control state.
    if (!d || !c)
        return 0;
    platform::WindowId pane = create_drawn_pane(parent, bounds, platform::style::focusable);
    if (!pane)
        return 0;
    // The pane is stored before scroller_created, so the position this pane shows becomes the
    // reported one and no ValueChanged fires for the initial value.
    c->pane = pane;
    scroller_created(*c, *d);
    return pane;
}

} // namespace

void install_slider() {
    g_class = ui_class("Slider");
    // Each slider gets its own SliderData; register_scroller_class lets scroller_data accept
    // objects of this class.
    register_control_data(g_class, [] { return static_cast<ControlData*>(new SliderData); });
    register_scroller_class(g_class);
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    ops.accepts_focus = true;
    // With keeps_arrow_keys the arrows reach on_key instead of moving the focus like Tab.
    ops.keeps_arrow_keys = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui
