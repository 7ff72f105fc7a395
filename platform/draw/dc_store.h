// Internal: device contexts behind DcId. A context draws into one bitmap;
// logical coordinates + viewport origin + device offset give the bitmap's
// pixel, and drawing never leaves the context's effective clip.
#pragma once

#include "platform/draw/bitmap_store.h"
#include "platform/draw/draw.h"

namespace platform::draw {

struct Dc {
    BitmapId target = 0;
    WindowId window = 0;        // 0 for contexts on plain bitmaps
    bool paint = false;         // made by begin_paint
    Point device_offset;        // the window's client origin inside its surface
    Region limit;               // device coordinates: what the context may ever touch
    uint32_t limit_version = 0; // window geometry version the limit was computed for
    bool has_clip = false;
    Region clip;      // device coordinates
    Region effective; // limit ∩ clip
    bool effective_stale = true;

    Point viewport;
    Color text = 0;
    Color background = 0xFFFFFF;
    BackgroundMode background_mode = BackgroundMode::transparent;
    TextAlign align = TextAlign::left;
    Color pen = 0;
    int32_t pen_width = 1;
    Color brush = 0xFFFFFF;
    FontId font = 0;
};

Dc* find_dc(DcId id);
// A context on `target`; `limit` in device coordinates.
DcId make_dc(BitmapId target, WindowId window, Point device_offset, const Region& limit,
             bool paint);
bool free_dc(DcId id);

// The context's bitmap, or nullptr when it (or its window) is gone.
Bitmap* target_of(Dc& dc);
// The effective clip, brought up to date with the window's geometry.
const Region& clip_of(Dc& dc);
// Logical to device coordinates.
inline Point to_device(const Dc& dc, Point p) {
    return {p.x + dc.viewport.x + dc.device_offset.x, p.y + dc.viewport.y + dc.device_offset.y};
}
inline Rect to_device(const Dc& dc, const Rect& r) {
    return r.translated(dc.viewport.x + dc.device_offset.x, dc.viewport.y + dc.device_offset.y);
}
// Fills a device rectangle, clipped, with a colour.
void fill_device_rect(Dc& dc, Bitmap& b, const Rect& device, Color c);
// Copies bitmap `src` (rectangle `s`, pixels) to device rectangle `d` of the
// context, nearest-pixel stretched, combined by `op`; negative sizes mirror.
void blit(Dc& dst, Bitmap& dst_bitmap, Rect d, const Bitmap& src, Rect s, RasterOp op);

// Tells the window layer that pixels of a window's surface changed.
void mark_drawn(Dc& dc, const Rect& device_rect);

// Hooks the window layer installs: whether a window context is still valid
// (and its limit, recomputed when the geometry changed), and where changes go.
struct WindowHooks {
    bool (*refresh_limit)(Dc& dc) = nullptr;
    void (*drawn)(WindowId window, const Rect& device_rect) = nullptr;
};
void set_window_hooks(const WindowHooks& hooks);

// The font a context draws with (its own or the default one).
FontId font_of(Dc& dc);
FontId default_font();

} // namespace platform::draw
