// Separator, ChasingArrows, LittleArrows, DisclosureTriangle, Placard,
// PopupArrow and ImageWell: drawing in the classic style of the platform's
// controls, and their part in the mouse.
#include "simple_controls.h"

#include "control_data.h"
#include "control_events.h"
#include "painter.h"
#include "runtime_calls.h"

#include <algorithm>
#include <cmath>

namespace bevelkit {
namespace {

// LittleArrows: the upper half ends 12 pixels below the top; holding a half
// repeats its event after more than 25 periods of 16 ms, then at most once
// every 15 ms.
constexpr int32_t kArrowSplit = 12;
constexpr uint32_t kRepeatPeriods = 25;
constexpr uint32_t kPeriodMs = 16;
constexpr uint32_t kRepeatMs = 15;

// The control holding the mouse for the application's mouse events.
Object* g_tracking = nullptr;

int32_t face() {
    return system_color(VELT_COLOR_BUTTON_FACE);
}
int32_t shadow() {
    return system_color(VELT_COLOR_BUTTON_SHADOW);
}
int32_t highlight() {
    return system_color(VELT_COLOR_BUTTON_HIGHLIGHT);
}
int32_t dark() {
    return system_color(VELT_COLOR_DARK_SHADOW);
}

int32_t half_at(const VELTRect& r, int32_t x, int32_t y) {
    if (!contains(r, x, y))
        return 0;
    return y < r.top + kArrowSplit ? 1 : 2;
}

void fire_arrow(Object* self, int32_t half) {
    raise_event(self, kArrowEvents[half == 1 ? kArrowUp : kArrowDown]);
}

} // namespace

// Vertical when at least as high as wide. Without theme data (the platform
// offers none) two one-pixel lines: the shadow line through the middle and
// the highlight line one pixel below it (or right of it).
void separator_draw(Object* self) {
    VELTRect r;
    if (!bounds_of(self, r))
        return;
    Painter p(self);
    if (r.bottom - r.top >= r.right - r.left) {
        int32_t middle = (r.left + r.right) / 2;
        p.line(middle, r.top, middle, r.bottom, shadow());
        p.line(middle + 1, r.top, middle + 1, r.bottom, highlight());
    } else {
        int32_t middle = (r.top + r.bottom) / 2;
        p.line(r.left, middle, r.right, middle, shadow());
        p.line(r.left, middle + 1, r.right, middle + 1, highlight());
    }
}

// Two arcs of dots chasing each other round a circle, each led by a
// heavier head; frame n turns them by n eighths of a turn.
void chasing_arrows_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<ChasingArrowsData>(self, Kind::chasing_arrows);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    // Dots are 2 x 2 from their top-left corner.
    double cx = (r.left + r.right) / 2.0 - 1.0, cy = (r.top + r.bottom) / 2.0 - 1.0;
    double radius = std::fmin(r.right - r.left, r.bottom - r.top) / 2.0 - 2.5;
    if (radius < 2)
        return;
    constexpr double kPi = 3.14159265358979323846;
    for (int arrow = 0; arrow < 2; ++arrow) {
        double head = (d->frame + arrow * 4) * kPi / 4.0;
        for (int step = 0; step <= 12; ++step) {
            double a = head - step * (kPi * 0.6) / 12.0;
            int32_t x = int32_t(std::lround(cx + radius * std::cos(a)));
            int32_t y = int32_t(std::lround(cy + radius * std::sin(a)));
            p.fill({y, x, y + 2, x + 2}, step < 4 ? dark() : shadow());
        }
    }
}

// Advances only while shown in the active window; otherwise it remembers
// that it was hidden.
void chasing_arrows_idle(Object* self) {
    static Entry<bool (*)(Object*)> window_active{"VELTControlWindowActive"};
    auto* d = data_of<ChasingArrowsData>(self, Kind::chasing_arrows);
    if (!d)
        return;
    auto active = window_active();
    if (!active || !active(self)) {
        d->hidden = 1;
        return;
    }
    d->hidden = 0;
    d->frame = (d->frame + 1) % 8;
    redraw(self);
}

// Two raised buttons, each with its arrow; the pressed half sunken.
void little_arrows_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<LittleArrowsData>(self, Kind::little_arrows);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    VELTRect halves[2] = {{r.top, r.left, r.top + kArrowSplit, r.right},
                          {r.top + kArrowSplit, r.left, r.bottom, r.right}};
    for (int half = 0; half < 2; ++half) {
        const VELTRect& h = halves[half];
        bool pressed = d->pressed_half == half + 1;
        VELTRect inner = pressed ? p.sunken(h) : p.raised(h);
        p.fill(inner, face());
        int32_t cx = (h.left + h.right - 1) / 2 + (pressed ? 1 : 0);
        int32_t cy = (h.top + h.bottom - 1) / 2 + (pressed ? 1 : 0);
        p.triangle(cx, cy, 3, half == 0 ? Direction::up : Direction::down,
                   system_color(VELT_COLOR_BUTTON_TEXT));
    }
}

bool little_arrows_mouse_down(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<LittleArrowsData>(self, Kind::little_arrows);
    if (!bounds_of(self, r) || !d)
        return false;
    int32_t half = half_at(r, x, y);
    if (!half)
        return false;
    d->pressed_half = d->tracked_half = half;
    d->press_ms = d->last_fire_ms = now_ms();
    redraw(self);
    fire_arrow(self, half);
    return true;
}

void little_arrows_mouse_drag(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<LittleArrowsData>(self, Kind::little_arrows);
    if (!bounds_of(self, r) || !d || !d->tracked_half)
        return;
    int32_t over = half_at(r, x, y) == d->tracked_half ? d->tracked_half : 0;
    if (over != d->pressed_half) {
        d->pressed_half = over;
        redraw(self);
    }
    if (!over)
        return;
    uint32_t now = now_ms();
    if (now / kPeriodMs - d->press_ms / kPeriodMs > kRepeatPeriods &&
        now - d->last_fire_ms >= kRepeatMs) {
        d->last_fire_ms = now;
        fire_arrow(self, d->tracked_half);
    }
}

void little_arrows_mouse_up(Object* self, int32_t, int32_t) {
    auto* d = data_of<LittleArrowsData>(self, Kind::little_arrows);
    if (!d)
        return;
    d->pressed_half = d->tracked_half = 0;
    redraw(self);
}

// A triangle outlined in black: grey inside, black while pressed; pointing
// down when open, else right (Facing 0) or left (Facing 1).
void disclosure_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<DisclosureTriangleData>(self, Kind::disclosure_triangle);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    int32_t cx = (r.left + r.right - 1) / 2, cy = (r.top + r.bottom - 1) / 2;
    int32_t size = std::min(r.right - r.left, r.bottom - r.top) / 2;
    if (size < 2)
        return;
    Direction facing =
        d->value ? Direction::down : (d->facing == 1 ? Direction::left : Direction::right);
    p.triangle(cx, cy, size, facing, dark());
    if (d->pressed || size <= 3)
        return;
    // The grey inside: two rows smaller, its tip one pixel in from the
    // outline's tip.
    int32_t inner = size - 2;
    if (facing == Direction::right)
        cx = cx + size / 2 - 1 - inner / 2;
    else if (facing == Direction::left)
        cx = cx - size / 2 + 1 + inner / 2;
    else
        cy = cy + size / 2 - 1 - inner / 2;
    p.triangle(cx, cy, inner, facing, shadow());
}

bool disclosure_mouse_down(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<DisclosureTriangleData>(self, Kind::disclosure_triangle);
    if (!bounds_of(self, r) || !d || !contains(r, x, y))
        return false;
    d->pressed = 1;
    d->tracking = 1;
    redraw(self);
    return true;
}

void disclosure_mouse_drag(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<DisclosureTriangleData>(self, Kind::disclosure_triangle);
    if (!bounds_of(self, r) || !d || !d->tracking)
        return;
    uint8_t inside = contains(r, x, y) ? 1 : 0;
    if (inside != d->pressed) {
        d->pressed = inside;
        redraw(self);
    }
}

// Released while still pressed: Value toggles and Action fires.
void disclosure_mouse_up(Object* self, int32_t x, int32_t y) {
    disclosure_mouse_drag(self, x, y);
    auto* d = data_of<DisclosureTriangleData>(self, Kind::disclosure_triangle);
    if (!d || !d->tracking)
        return;
    bool toggle = d->pressed;
    d->pressed = 0;
    d->tracking = 0;
    if (toggle)
        d->value = d->value ? 0 : 1;
    redraw(self);
    if (toggle)
        raise_event(self, kActionEvent[0]);
}

// A raised panel, or a sunken one while Value is true.
void placard_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<PlacardData>(self, Kind::placard);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    if (d->value) {
        p.frame(r, shadow(), highlight());
        p.fill({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, system_color(VELT_COLOR_LIGHT));
    } else {
        p.frame(r, highlight(), shadow());
        p.fill({r.top + 1, r.left + 1, r.bottom - 1, r.right - 1}, face());
    }
}

// A solid black triangle: east, west, north or south, full size for
// Facing 0 .. 3 and small for 4 .. 7.
void popup_arrow_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<PopupArrowData>(self, Kind::popup_arrow);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    constexpr Direction kDirections[] = {Direction::right, Direction::left, Direction::up,
                                         Direction::down};
    int32_t facing = d->facing >= 0 && d->facing < 8 ? d->facing : 0;
    Direction dir = kDirections[facing % 4];
    bool across = dir == Direction::up || dir == Direction::down;
    int32_t room = across ? std::min((r.right - r.left + 1) / 2, r.bottom - r.top)
                          : std::min((r.bottom - r.top + 1) / 2, r.right - r.left);
    int32_t size = facing < 4 ? room : (room + 1) / 2;
    if (size < 1)
        return;
    p.triangle((r.left + r.right - 1) / 2, (r.top + r.bottom - 1) / 2, size, dir,
               system_color(VELT_COLOR_BUTTON_TEXT));
}

// A sunken well in the window's colour with the image centred in it.
void image_well_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<ImageWellData>(self, Kind::image_well);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    VELTRect inner = p.sunken(r);
    p.fill(inner, system_color(VELT_COLOR_WINDOW));
    int32_t width = Painter::picture_width(d->image), height = Painter::picture_height(d->image);
    if (width > 0 && height > 0)
        p.picture(d->image, (inner.left + inner.right - width) / 2,
                  (inner.top + inner.bottom - height) / 2);
}

bool mouse_events_down(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    if (!bounds_of(self, r))
        return false;
    if (!raise_event(self, kMouseEvents[kMouseDown], x - r.left, y - r.top))
        return false;
    g_tracking = self;
    return true;
}

void mouse_events_drag(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    if (self == g_tracking && bounds_of(self, r))
        raise_event(self, kMouseEvents[kMouseDrag], x - r.left, y - r.top);
}

void mouse_events_up(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    if (self != g_tracking)
        return;
    g_tracking = nullptr;
    if (bounds_of(self, r))
        raise_event(self, kMouseEvents[kMouseUp], x - r.left, y - r.top);
}

} // namespace bevelkit
