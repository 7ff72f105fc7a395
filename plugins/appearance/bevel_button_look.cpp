// The bevel button's look and its clicks: a bevelled face with its icon and
// caption laid out by the Appearance properties, drawn pressed while the
// mouse holds it or while its Value is true; a release inside changes Value
// by ButtonType and fires Action.
#include "bevel_button.h"

#include "control_data.h"
#include "control_events.h"
#include "painter.h"
#include "rows.h"
#include "runtime_calls.h"

#include <algorithm>
#include <vector>

namespace bevelkit {
namespace {

constexpr int32_t kMenuArrowRoom = 10; // right of the face, for the menu arrow
constexpr int32_t kIconGap = 3;
constexpr int32_t kMargin = 3;

enum Tracking : uint8_t { kNotTracking = 0, kTrackingButton = 1, kTrackingApplication = 2 };

Entry<const char* (*)(String*)> c_string{"StringGetCString"};

// The caption as shown: "&x" shows x, "&&" shows "&".
std::string shown_caption(String* caption) {
    auto read = c_string();
    std::string text = read && caption ? read(caption) : "", shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// Bevel 0 is one pixel wide, 1 two and 2 three.
VELTRect draw_bevel(Painter& p, const VELTRect& r, int32_t bevel, bool down) {
    int32_t highlight = system_color(VELT_COLOR_BUTTON_HIGHLIGHT);
    int32_t light = system_color(VELT_COLOR_LIGHT);
    int32_t shadow = system_color(VELT_COLOR_BUTTON_SHADOW);
    int32_t dark = system_color(VELT_COLOR_DARK_SHADOW);
    int32_t width = std::clamp(bevel, 0, 2) + 1;
    VELTRect inner = r;
    for (int32_t i = 0; i < width; ++i) {
        int32_t top_left = down ? (i == 0 ? shadow : dark) : (i == 0 ? highlight : light);
        int32_t bottom_right = down ? (i == 0 ? highlight : light) : (i == 0 ? dark : shadow);
        p.frame(inner, top_left, bottom_right);
        inner = {inner.top + 1, inner.left + 1, inner.bottom - 1, inner.right - 1};
    }
    p.fill(inner, down ? light : system_color(VELT_COLOR_BUTTON_FACE));
    return inner;
}

// Where the icon goes alone, by IconAlign: 0 and 9 centre, 1 left, 2 right,
// 3 top, 4 bottom, 5 top left, 6 bottom left, 7 top right, 8 bottom right.
void place_icon(const VELTRect& c, int32_t align, int32_t w, int32_t h, int32_t& x, int32_t& y) {
    x = (c.left + c.right - w) / 2;
    y = (c.top + c.bottom - h) / 2;
    if (align == 1 || align == 5 || align == 6)
        x = c.left + kMargin;
    if (align == 2 || align == 7 || align == 8)
        x = c.right - kMargin - w;
    if (align == 3 || align == 5 || align == 7)
        y = c.top + kMargin;
    if (align == 4 || align == 6 || align == 8)
        y = c.bottom - kMargin - h;
}

void draw_face(Painter& p, const BevelButtonData& d, const VELTRect& content) {
    p.font(d.text_font, d.text_size, d.bold, d.italic, d.underline);
    std::string caption = shown_caption(d.caption);
    int32_t iw = Painter::picture_width(d.icon), ih = Painter::picture_height(d.icon);
    bool has_icon = iw > 0 && ih > 0, has_text = !caption.empty();
    int32_t tw = has_text ? p.text_width(caption) : 0;
    int32_t th = has_text ? p.text_height() : 0;
    int32_t ascent = has_text ? p.text_ascent() : 0;
    int32_t ix = 0, iy = 0, tx = 0, ty = 0;
    if (has_icon && !has_text) {
        place_icon(content, d.icon_align, iw, ih, ix, iy);
    } else {
        // CaptionPlacement: 0 and 1 caption right of the icon, 2 left of it,
        // 3 below, 4 above, 5 over it.
        int32_t placement = has_icon ? d.caption_placement : 5;
        bool beside = placement <= 2, stacked = placement == 3 || placement == 4;
        int32_t w = beside ? (has_icon ? iw + kIconGap : 0) + tw : std::max(iw, tw);
        int32_t h = stacked ? ih + kIconGap + th : std::max(ih, th);
        // CaptionAlign: 1 flush left, 2 flush right (CaptionDelta in from
        // the edge), otherwise centred.
        int32_t gx = (content.left + content.right - w) / 2;
        if (d.caption_align == 1)
            gx = content.left + kMargin + d.caption_delta;
        else if (d.caption_align == 2)
            gx = content.right - kMargin - d.caption_delta - w;
        int32_t gy = (content.top + content.bottom - h) / 2;
        ix = gx, iy = gy + (h - ih) / 2, tx = gx, ty = gy + (h - th) / 2;
        if (beside && placement != 2)
            tx = gx + (has_icon ? iw + kIconGap : 0);
        else if (placement == 2)
            ix = gx + tw + kIconGap;
        if (stacked) {
            ix = gx + (w - iw) / 2, tx = gx + (w - tw) / 2;
            iy = placement == 3 ? gy : gy + th + kIconGap;
            ty = placement == 3 ? gy + ih + kIconGap : gy;
        }
        if (placement == 5)
            ix = gx + (w - iw) / 2, tx = gx + (w - tw) / 2;
    }
    if (has_icon)
        p.picture(d.icon, ix + d.icon_dx, iy + d.icon_dy);
    if (has_text)
        p.text(caption, tx, ty + ascent, system_color(VELT_COLOR_BUTTON_TEXT));
}

void run_action(Object* self, BevelButtonData& d) {
    if (d.in_action)
        return;
    d.in_action = 1;
    raise_event(self, kBevelButtonEvents[kBevelAction]);
    if (auto* again = data_of<BevelButtonData>(self, Kind::bevel_button))
        again->in_action = 0;
}

// The button's menu: one item per row, MenuValue's row checked, at the
// bottom-left corner (HasMenu 1) or the top-right one. A chosen row becomes
// MenuValue and fires Action; dismissing it changes nothing.
void open_menu(Object* self, const VELTRect& r) {
    static Entry<int32_t (*)(Object*, const void*, int32_t, int32_t, int32_t, int32_t)> popup{
        "VELTPopupMenu"};
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    auto show = popup();
    if (!d || !d->rows || d->rows->texts.empty() || !show)
        return;
    std::vector<const char*> texts;
    for (const std::string& row : d->rows->texts)
        texts.push_back(row.c_str());
    bool below = d->has_menu == 1;
    d->pressed = 1;
    redraw(self);
    int32_t chosen = show(self, texts.data(), int32_t(texts.size()), d->menu_value,
                          below ? r.left : r.right, below ? r.bottom : r.top);
    d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!d)
        return;
    d->pressed = 0;
    redraw(self);
    if (chosen < 0)
        return;
    d->menu_value = chosen;
    run_action(self, *d);
}

} // namespace

void bevel_draw(Object* self) {
    VELTRect r;
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!bounds_of(self, r) || !d)
        return;
    Painter p(self);
    bool down = d->pressed || d->value;
    VELTRect inner = draw_bevel(p, r, d->bevel, down);
    VELTRect content = inner;
    if (d->has_menu != 0 && inner.right - inner.left > kMenuArrowRoom * 2) {
        content.right -= kMenuArrowRoom;
        int32_t cx = content.right + kMenuArrowRoom / 2 - 1, cy = (inner.top + inner.bottom) / 2;
        p.triangle(cx, cy, 3, d->has_menu == 1 ? Direction::down : Direction::right,
                   system_color(VELT_COLOR_BUTTON_TEXT));
    }
    if (down)
        content = {content.top + 1, content.left + 1, content.bottom + 1, content.right + 1};
    draw_face(p, *d, content);
}

// The application's MouseDown answering true takes the click (its MouseUp
// follows at the release); otherwise a button with a menu opens it, and
// one without tracks the mouse.
bool bevel_mouse_down(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!bounds_of(self, r) || !d || !contains(r, x, y))
        return false;
    if (raise_event(self, kBevelButtonEvents[kBevelMouseDown], x - r.left, y - r.top)) {
        if (auto* again = data_of<BevelButtonData>(self, Kind::bevel_button))
            again->tracking = kTrackingApplication;
        return true;
    }
    d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!d)
        return false;
    if (d->has_menu != 0 && d->rows && !d->rows->texts.empty()) {
        // The menu's own loop takes the release; the press ends with it.
        d->tracking = kNotTracking;
        open_menu(self, r);
        return true;
    }
    d->tracking = kTrackingButton;
    d->pressed = 1;
    redraw(self);
    return true;
}

void bevel_mouse_drag(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!bounds_of(self, r) || !d || d->tracking != kTrackingButton)
        return;
    uint8_t inside = contains(r, x, y) ? 1 : 0;
    if (inside != d->pressed) {
        d->pressed = inside;
        redraw(self);
    }
}

// ButtonType 0 leaves Value, 1 toggles it, 2 sets it.
void bevel_mouse_up(Object* self, int32_t x, int32_t y) {
    VELTRect r;
    auto* d = data_of<BevelButtonData>(self, Kind::bevel_button);
    if (!bounds_of(self, r) || !d)
        return;
    uint8_t tracking = d->tracking;
    d->tracking = kNotTracking;
    if (tracking == kTrackingApplication) {
        raise_event(self, kBevelButtonEvents[kBevelMouseUp], x - r.left, y - r.top);
        return;
    }
    if (tracking != kTrackingButton)
        return;
    bool inside = contains(r, x, y);
    d->pressed = 0;
    if (inside && d->button_type == 1)
        d->value = d->value ? 0 : 1;
    else if (inside && d->button_type == 2)
        d->value = 1;
    redraw(self);
    if (inside)
        run_action(self, *d);
}

} // namespace bevelkit
