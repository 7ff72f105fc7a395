// Rectangles: a runtime-drawn band, filled inside its border, with
// |BorderWidth| nested one-pixel frames lit at the top left and shaded at
// the bottom right.
#include "runtime/ui/control_classes.h"
#include "runtime/ui/control_kit.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/windows.h"

#include <algorithm>
#include <cstdlib>

namespace rt::ui {
namespace {

// FillColor is 430, BorderWidth 431, TopLeftColor 432 and BottomRightColor 433.
enum Field : int32_t { kFillColor = 430, kBorderWidth, kTopLeftColor, kBottomRightColor };

// By default the fill is white, the border one pixel wide and both frame colors black.
struct RectangleData : ControlData {
    uint32_t fill = 0xFFFFFF;
    int32_t border = 1;
    uint32_t top_left = 0x000000, bottom_right = 0x000000;

    void paint(Object*, ControlState&, platform::DcId dc, const platform::Rect& r) override {
        // The width is |border|, capped at the larger side. For a 10x4 rectangle with a border of
        // -20, b is min(20, 10) = 10.
        int32_t b = std::min(std::abs(border), std::max(r.width(), r.height()));
        platform::Rect inside = {r.left + b, r.top + b, r.right - b, r.bottom - b};
        // When the border covers the whole area, inside is empty and nothing is filled.
        if (!inside.is_empty())
            platform::fill_rect(dc, inside, platform::Color(fill));
        // Frame i is inset by i, and the loop stops at the first empty frame. In the 10x4 case
        // frames 0 and 1 draw, while frame 2 (top 2, bottom 2) ends it.
        for (int32_t i = 0; i < b; ++i) {
            platform::Rect f = {r.left + i, r.top + i, r.right - i, r.bottom - i};
            if (f.is_empty())
                break;
            platform::Color tl = platform::Color(top_left), br = platform::Color(bottom_right);
            // The bottom-right strips are drawn before the top-left ones, so the top-right and
            // bottom-left corner pixels take the top-left color.
            platform::fill_rect(dc, {f.left, f.bottom - 1, f.right, f.bottom}, br);
            platform::fill_rect(dc, {f.right - 1, f.top, f.right, f.bottom}, br);
            platform::fill_rect(dc, {f.left, f.top, f.right, f.top + 1}, tl);
            platform::fill_rect(dc, {f.left, f.top, f.left + 1, f.bottom}, tl);
        }
    }
};

ClassRecord* g_class = nullptr;

RectangleData* data(Object* rectangle) {
    return data_of<RectangleData>(rectangle, g_class);
}

uint32_t field_getter(Object* rectangle, int32_t field) {
    RectangleData* d = data(rectangle);
    if (!d)
        return 0;
    switch (field) {
    case kFillColor:
        return d->fill;
    case kBorderWidth:
        return uint32_t(d->border);
    case kTopLeftColor:
        return d->top_left;
    case kBottomRightColor:
        return d->bottom_right;
    default:
        return 0;
    }
}

void field_setter(Object* rectangle, int32_t field, uint32_t value) {
    RectangleData* d = data(rectangle);
    if (!d)
        return;
    switch (field) {
    case kFillColor:
        // Colors keep their low 24 bits, so 0x12FFFFFF stores 0xFFFFFF.
        d->fill = value & 0xFFFFFF;
        break;
    case kBorderWidth:
        // A negative width is stored as given; paint uses its absolute value.
        d->border = int32_t(value);
        break;
    case kTopLeftColor:
        d->top_left = value & 0xFFFFFF;
        break;
    case kBottomRightColor:
        d->bottom_right = value & 0xFFFFFF;
        break;
    default:
        // Unknown fields return without a repaint; every accepted field repaints.
        return;
    }
    if (ControlState* c = control_state(rectangle))
        repaint_control(*c);
}

const PropertyDeclaration kProperties[] = {
    {0, "FillColor", PropertyType::color, field_getter, field_setter, kFillColor},
    {0, "BorderWidth", PropertyType::integer, field_getter, field_setter, kBorderWidth},
    {0, "TopLeftColor", PropertyType::color, field_getter, field_setter, kTopLeftColor},
    {0, "BottomRightColor", PropertyType::color, field_getter, field_setter, kBottomRightColor},
};

platform::WindowId create_pane(Object* rectangle, platform::WindowId parent,
                               const platform::Rect& bounds) {
    // The pane is drawn by the runtime through paint, and no native control is involved.
    return data(rectangle) ? create_drawn_pane(parent, bounds) : 0;
}

} // namespace

void install_rectangle() {
    g_class = ui_class("Rectangle");
    register_control_data(g_class, [] { return static_cast<ControlData*>(new RectangleData); });
    declare_properties(g_class, kProperties);
    ControlOps ops;
    ops.create_pane = create_pane;
    // Offers clicks but does not take focus.
    ops.offers_clicks = true;
    register_control_ops(g_class, ops);
}

} // namespace rt::ui
