/*
 * Device contexts live in a handle table, and each holds a target bitmap, an optional window, a
 * device offset, a limit region in device coordinates and the drawing attributes the setters
 * store. Drawing code goes through three calls. target_of resolves the bitmap, first asking the
 * window hooks to refresh a window context, and may refuse. clip_of combines the limit with any
 * user clip. mark_drawn reports the drawn device rectangle back through the hooks. Bitmap contexts
 * (window 0) never touch the hooks.
 */
#include "platform/base/handles.h"
#include "platform/draw/dc_store.h"

namespace platform {
namespace draw {

namespace {
base::HandleTable<Dc>& contexts() {
    static base::HandleTable<Dc> table;
    return table;
}
// Empty members of the hooks are tested before each call, so a hook that is not set is skipped
// rather than called.
WindowHooks g_hooks;
} // namespace

void set_window_hooks(const WindowHooks& hooks) {
    g_hooks = hooks;
}

Dc* find_dc(DcId id) {
    return contexts().get(id);
}

// The id comes from the handle table, and the table takes ownership of the context. It returns 0
// when no handle is free, as bitmap creation does with its own table.
DcId make_dc(BitmapId target, WindowId window, Point device_offset, const Region& limit,
             bool paint) {
    auto dc = std::make_unique<Dc>();
    dc->target = target;
    dc->window = window;
    dc->device_offset = device_offset;
    dc->limit = limit;
    dc->paint = paint;
    return contexts().add(std::move(dc));
}

bool free_dc(DcId id) {
    return contexts().remove(id);
}

// For a window context, refresh_limit runs on every use and gets the context itself. A false
// result makes every drawing call and dc_size fail. A bitmap context yields null only when its
// bitmap has been destroyed.
Bitmap* target_of(Dc& dc) {
    if (dc.window && g_hooks.refresh_limit && !g_hooks.refresh_limit(dc))
        return nullptr;
    return find_bitmap(dc.target);
}

// The effective clip is cached. Only set_clip_region and clear_clip mark it stale here, so the
// limit and the clip are re-intersected once per change, not once per drawing call.
const Region& clip_of(Dc& dc) {
    if (dc.effective_stale) {
        dc.effective = dc.limit;
        if (dc.has_clip)
            dc.effective.intersect(dc.clip);
        dc.effective_stale = false;
    }
    return dc.effective;
}

// An empty rectangle (a copy fully clipped away) is not reported, and neither is drawing into a
// plain bitmap context.
void mark_drawn(Dc& dc, const Rect& device_rect) {
    if (dc.window && g_hooks.drawn && !device_rect.is_empty())
        g_hooks.drawn(dc.window, device_rect);
}

} // namespace draw

using draw::Dc;
using draw::find_dc;

// The limit is the bitmap's size at this moment. A later resize_bitmap does not change it, while
// dc_size reports the bitmap's current size.
DcId create_bitmap_dc(BitmapId bitmap) {
    draw::Bitmap* b = draw::find_bitmap(bitmap);
    if (!b)
        return 0;
    return draw::make_dc(bitmap, 0, {}, Region({0, 0, b->width, b->height}), false);
}

// target_of comes first, so a window context's limit is refreshed before its bounds are read.
bool dc_size(DcId id, int32_t& width, int32_t& height) {
    Dc* dc = find_dc(id);
    if (!dc)
        return false;
    draw::Bitmap* b = draw::target_of(*dc);
    if (!b)
        return false;
    Rect bounds = dc->limit.bounds();
    if (dc->window) {
        // Window contexts report the client size even where it is covered.
        width = bounds.width();
        height = bounds.height();
        return true;
    }
    width = b->width;
    height = b->height;
    return true;
}

// The viewport is applied to a clip only when set_clip_region is called. Changing the origin
// afterwards does not move a clip that is already set, so set the origin first.
bool set_viewport_origin(DcId id, Point origin) {
    Dc* dc = find_dc(id);
    if (!dc || !is_sane(origin))
        return false;
    dc->viewport = origin;
    return true;
}

Point viewport_origin(DcId id) {
    Dc* dc = find_dc(id);
    return dc ? dc->viewport : Point{};
}

// Each generated setter only stores the value, with no range check, and returns false for an
// unknown id.
#define PLATFORM_DC_SETTER(name, type, field)                                                      \
    bool name(DcId id, type value) {                                                               \
        Dc* dc = find_dc(id);                                                                      \
        if (!dc)                                                                                   \
            return false;                                                                          \
        dc->field = value;                                                                         \
        return true;                                                                               \
    }

PLATFORM_DC_SETTER(set_text_color, Color, text)
PLATFORM_DC_SETTER(set_background_color, Color, background)
PLATFORM_DC_SETTER(set_background_mode, BackgroundMode, background_mode)
PLATFORM_DC_SETTER(set_text_align, TextAlign, align)
PLATFORM_DC_SETTER(set_brush, Color, brush)
#undef PLATFORM_DC_SETTER

TextAlign text_align(DcId id) {
    Dc* dc = find_dc(id);
    return dc ? dc->align : TextAlign::left;
}

Color text_color(DcId id) {
    Dc* dc = find_dc(id);
    return dc ? dc->text : 0;
}

// A width from 0 to 1000 is accepted, with 0 allowed. Anything else leaves the pen unchanged.
bool set_pen(DcId id, Color c, int32_t width) {
    Dc* dc = find_dc(id);
    if (!dc || width < 0 || width > 1000)
        return false;
    dc->pen = c;
    dc->pen_width = width;
    return true;
}

// Font 0 deselects without any check. A nonzero font must answer font_metrics, otherwise the
// previous selection stays.
bool select_font(DcId id, FontId font) {
    Dc* dc = find_dc(id);
    if (!dc)
        return false;
    FontMetrics m;
    if (font && !font_metrics(font, m))
        return false;
    dc->font = font;
    return true;
}

FontId selected_font(DcId id) {
    Dc* dc = find_dc(id);
    return dc ? dc->font : 0;
}

bool set_stretch_mode(DcId id, StretchMode) {
    // Only colour-on-colour exists: stretched copies always drop pixels.
    return find_dc(id) != nullptr;
}

// The logical region is moved to device coordinates once, by viewport plus device offset. For
// example, viewport (10,0) and offset (5,5) turn the rectangle (0,0)-(20,20) into (15,5)-(35,25).
bool set_clip_region(DcId id, const Region& logical) {
    Dc* dc = find_dc(id);
    if (!dc)
        return false;
    dc->clip = logical;
    dc->clip.translate(dc->viewport.x + dc->device_offset.x, dc->viewport.y + dc->device_offset.y);
    dc->has_clip = true;
    dc->effective_stale = true;
    return true;
}

// The clip is emptied as well as disabled, so a later set_clip_region starts fresh.
bool clear_clip(DcId id) {
    Dc* dc = find_dc(id);
    if (!dc)
        return false;
    dc->has_clip = false;
    dc->clip.clear();
    dc->effective_stale = true;
    return true;
}

// It returns a copy in device coordinates. It is empty for an unknown id or when target_of refuses
// a window context.
Region effective_clip(DcId id) {
    Dc* dc = find_dc(id);
    if (!dc || !draw::target_of(*dc))
        return {};
    return draw::clip_of(*dc);
}

} // namespace platform
