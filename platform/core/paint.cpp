// Invalid regions, the paint cycle, window device contexts and presenting
// changed surface pixels through the backend.
#include "platform/core/window_store.h"
#include "platform/draw/dc_store.h"

namespace platform::core {

// Clips the region to the client rectangle, adds it to the invalid area and recurses into shown
// children in their own coordinates. The erase request is sticky until the window is painted or
// fully validated. Frame children are skipped here.
void invalidate_client(Window* w, const Region& client, bool erase) {
    if (!w->shown || w->destroying)
        return;
    Region r = client;
    r.intersect(Rect{0, 0, w->rect.width(), w->rect.height()});
    if (r.is_empty())
        return;
    w->invalid.unite(r);
    w->erase_pending = w->erase_pending || erase;
    for (WindowId cid : w->children) {
        Window* c = find_window(cid);
        if (!c || !c->shown || (c->styles & style::frame_child))
            continue;
        Region part = r;
        part.translate(-c->rect.left, -c->rect.top);
        invalidate_client(c, part, erase);
    }
}

namespace {
// Searches depth-first, checking a window before its children, so a parent is painted before the
// children drawn over it.
Window* first_invalid(Window* w) {
    if (!w->shown || w->destroying)
        return nullptr;
    if (!w->invalid.is_empty())
        return w;
    for (WindowId cid : w->children) {
        if (Window* c = find_window(cid)) {
            if (Window* found = first_invalid(c))
                return found;
        }
    }
    return nullptr;
}

// Keeps window contexts in step with moves, hides and z-order changes.
bool refresh_limit(draw::Dc& dc) {
    Window* w = find_window(dc.window);
    if (!w || w->destroying)
        return false;
    // Paint contexts keep the area fixed at begin_paint. Other contexts recompute their visible
    // region and offset only when geometry_version has moved.
    if (dc.paint || dc.limit_version == state().geometry_version)
        return true;
    Region limit = visible_region(w);
    dc.limit = limit;
    dc.device_offset = frame_origin(w);
    dc.limit_version = state().geometry_version;
    dc.effective_stale = true;
    return true;
}

void drawn(WindowId window, const Rect& frame_rect) {
    mark_dirty(window, frame_rect);
}
} // namespace

Window* next_to_paint() {
    for (WindowId id : state().top_levels) {
        if (Window* w = find_window(id)) {
            if (Window* found = first_invalid(w))
                return found;
        }
    }
    return nullptr;
}

void mark_dirty(WindowId window, const Rect& frame_rect) {
    // Dirty areas collect on the top-level window as one bounding rectangle in frame coordinates.
    Window* top = top_level(find_window(window));
    if (top)
        top->dirty = top->dirty.united(frame_rect);
}

void present_window(Window* top) {
    if (top->dirty.is_empty() || !top->shown)
        return;
    BitmapInfo info;
    // The dirty rectangle is clipped to the surface and then cleared, even when the backend has no
    // present.
    if (state().backend->present && bitmap_info(top->surface, info))
        state().backend->present(top->handle, info,
                                 top->dirty.intersected({0, 0, info.width, info.height}));
    top->dirty = {};
}

void install_draw_hooks() {
    draw::WindowHooks hooks;
    hooks.refresh_limit = refresh_limit;
    hooks.drawn = drawn;
    draw::set_window_hooks(hooks);
}

} // namespace platform::core

namespace platform {

using core::find_window;
using core::state;
using core::Window;

bool invalidate(WindowId window, const Rect* client) {
    Window* w = find_window(window);
    if (!w)
        return false;
    Rect all{0, 0, w->rect.width(), w->rect.height()};
    core::invalidate_client(w, Region(client ? *client : all), true);
    // On a whole-window invalidate, frame children, which invalidate_client skips, are invalidated
    // whole as well.
    if (!client) {
        for (WindowId cid : w->children) {
            Window* c = find_window(cid);
            if (c && (c->styles & style::frame_child))
                invalidate(cid, nullptr);
        }
    }
    return true;
}

bool validate(WindowId window, const Rect* client) {
    Window* w = find_window(window);
    if (!w)
        return false;
    if (client)
        w->invalid.subtract(*client);
    else
        w->invalid.clear();
    // The erase request is dropped only once nothing is left invalid.
    if (w->invalid.is_empty())
        w->erase_pending = false;
    return true;
}

bool update_window(WindowId window) {
    Window* w = find_window(window);
    if (!w)
        return false;
    // Paint this window, then its children, each as long as it stays invalid
    // (a bounded number of rounds guards against procedures that re-invalidate).
    for (int round = 0; round < 8 && is_window(window) && !w->invalid.is_empty() && w->shown;
         ++round)
        dispatch_message({window, msg::paint, 0, 0, tick_count_ms(), 0, 0});
    // is_window is checked before each paint round and again here, because a paint handler may
    // destroy the window.
    if (!is_window(window))
        return true;
    // The loop walks a copy, because painting a child may change the list.
    for (WindowId cid : std::vector<WindowId>(w->children))
        update_window(cid);
    return true;
}

bool begin_paint(WindowId window, PaintInfo& out) {
    Window* w = find_window(window);
    Window* top = core::top_level(w);
    if (!w || w->destroying || w->painting)
        return false;
    Point origin = core::frame_origin(w);
    Region area = w->invalid;
    // The paint area is the invalid region moved into frame coordinates and clipped to the visible
    // region; `bounds` stays in client coordinates.
    area.translate(origin.x, origin.y);
    area.intersect(core::visible_region(w));
    bool erase = w->erase_pending && !(w->styles & style::no_erase);
    out.bounds = w->invalid.bounds();
    // The invalid area is cleared before the handlers run, so anything they invalidate schedules
    // another paint. `painting` blocks nested begin_paint calls until end_paint.
    w->invalid.clear();
    w->erase_pending = false;
    w->painting = true;
    out.dc = draw::make_dc(top->surface, window, origin, area, true);
    out.erased = false;
    // The background counts as erased only when the erase handler returns nonzero.
    if (erase)
        out.erased = send_message(window, msg::erase_background, out.dc) != 0;
    return out.dc != 0;
}

bool end_paint(WindowId window, const PaintInfo& info) {
    Window* w = find_window(window);
    draw::Dc* dc = draw::find_dc(info.dc);
    // Only a paint context of this same window is freed. `painting` is reset even when no context
    // was freed.
    if (dc && dc->paint && dc->window == window)
        draw::free_dc(info.dc);
    if (!w)
        return false;
    w->painting = false;
    return true;
}

DcId get_window_dc(WindowId window) {
    Window* w = find_window(window);
    Window* top = core::top_level(w);
    if (!w || w->destroying)
        return 0;
    DcId dc =
        draw::make_dc(top->surface, window, core::frame_origin(w), core::visible_region(w), false);
    // Stamping the current version stops refresh_limit from recomputing the region just computed
    // here.
    if (draw::Dc* d = draw::find_dc(dc))
        d->limit_version = state().geometry_version;
    return dc;
}

void present_pending() {
    for (WindowId id : state().top_levels) {
        if (Window* w = find_window(id))
            core::present_window(w);
    }
}

} // namespace platform
