// Creating and destroying windows, showing, moving and sizing them.
#include "platform/base/handles.h"
#include "platform/core/window_store.h"
#include "platform/draw/bitmap_store.h"

#include <algorithm>

namespace platform::core {

// add returns 0 when no handle is left, which create_window reports as too many windows.
base::HandleTable<Window>& window_table();

namespace {

// Zero width or height passes; create_surface still makes the surface at least 1 by 1.
bool size_ok(const Rect& r) {
    return r.width() >= 0 && r.height() >= 0 && r.width() <= max_bitmap_side &&
           r.height() <= max_bitmap_side;
}

// The native frame reaches up over the band. With rect.top 100 and band 24, the frame top is 76.
backend::NativeWindow native_spec(const Window& w) {
    backend::NativeWindow n;
    n.window = w.handle;
    n.frame = {w.rect.left, w.rect.top - w.band, w.rect.right, w.rect.bottom};
    n.title = w.title;
    n.styles = w.styles;
    n.owner = w.owner;
    return n;
}

// Inserts a top-level window at the front of its layer (topmost windows
// stay in front of the others).
void insert_top_level(WindowId id, bool topmost) {
    // A topmost window goes to the very front. Any other window skips past the leading topmost
    // entries: inserting N2 into [T1, T2, N1] gives [T1, T2, N2, N1]. A stale id stops the scan.
    auto& list = state().top_levels;
    auto it = list.begin();
    if (!topmost) {
        while (it != list.end()) {
            Window* w = find_window(*it);
            if (!w || !(w->styles & style::topmost))
                break;
            ++it;
        }
    }
    list.insert(it, id);
}

// Frame children are included because they paint the band; other children are not recursed into.
void invalidate_whole(Window* w) {
    invalidate_client(w, Region({0, 0, w->rect.width(), w->rect.height()}), true);
    for (WindowId cid : w->children) {
        Window* c = find_window(cid);
        if (c && (c->styles & style::frame_child))
            invalidate_whole(c);
    }
}

// The part of a child's parent it covers, for repainting after it moved,
// hid or went away.
void invalidate_under(Window* w) {
    Window* p = find_window(w->parent);
    if (!p)
        return;
    if (w->styles & style::frame_child) {
        // The band has no procedure of its own: the frame children repaint it.
        for (WindowId sid : p->children) {
            Window* sib = find_window(sid);
            if (sib && sib != w && (sib->styles & style::frame_child))
                invalidate_whole(sib);
        }
        return;
    }
    // A plain child exposes only the parent's area under its rect.
    invalidate_client(p, Region(w->rect), true);
}

// Does nothing unless the gone window was active. The owner is preferred if it is shown and
// enabled; otherwise the frontmost shown, enabled top-level that is neither popup nor no_activate.
// If none qualifies, nothing is active.
void activate_next_after(Window* gone) {
    State& s = state();
    if (s.active != gone->handle)
        return;
    s.active = 0;
    Window* owner = find_window(gone->owner);
    if (owner && owner->shown && owner->enabled) {
        set_active_window(owner->handle);
        return;
    }
    for (WindowId id : s.top_levels) {
        Window* w = find_window(id);
        if (w && w != gone && w->shown && w->enabled &&
            !(w->styles & (style::popup | style::no_activate))) {
            set_active_window(id);
            return;
        }
    }
}

// Walks up the parent chain from inner; outer itself counts as containing itself.
bool contains(Window* outer, WindowId inner) {
    for (Window* w = find_window(inner); w; w = find_window(w->parent)) {
        if (w == outer)
            return true;
    }
    return false;
}

// Children are marked destroying before recursing, so a destroy_window from a procedure on them
// returns false. Destroy messages arrive deepest first, each child before its parent, last-created
// siblings first. The caller marks w itself.
void destroy_tree(Window* w) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        if (Window* c = find_window(*it); c && !c->destroying) {
            c->destroying = true;
            destroy_tree(c);
        }
    }
    send_message(w->handle, msg::destroy);
}

// Runs after all destroy messages, so procedures never see freed windows. Each window loses its
// timers, input references and surface before its table entry goes; w must not be used afterwards.
void free_tree(Window* w) {
    std::vector<WindowId> children = w->children;
    for (WindowId cid : children) {
        if (Window* c = find_window(cid))
            free_tree(c);
    }
    drop_window_timers(w->handle);
    forget_window_in_input(w->handle);
    if (w->surface)
        destroy_bitmap(w->surface);
    window_table().remove(w->handle);
}

} // namespace

// The surface covers the client area plus the band. An existing surface is resized instead of
// replaced. If creation fails, bitmap_info fails and the fill is skipped; the error text is not
// reported.
void create_surface(Window* top) {
    std::string error;
    int32_t w = std::max(1, top->rect.width()), h = std::max(1, top->rect.height() + top->band);
    if (top->surface) {
        draw::resize_bitmap(top->surface, w, h);
        return;
    }
    top->surface = create_bitmap(w, h, 32, nullptr, 0, error);
    if (BitmapInfo info; bitmap_info(top->surface, info)) {
        uint32_t* p = reinterpret_cast<uint32_t*>(info.pixels);
        std::fill(p, p + size_t(w) * size_t(h), top->background & 0xFFFFFF);
    }
}

} // namespace platform::core

namespace platform {

using core::find_window;
using core::state;
using core::Window;

WindowId create_window(const WindowSpec& spec, std::string& error) {
    core::State& s = state();
    if (!s.initialized) {
        error = "the platform is not initialized";
        return 0;
    }
    Window* parent = spec.parent ? find_window(spec.parent) : nullptr;
    if (spec.parent && (!parent || parent->destroying)) {
        error = "the parent window does not exist";
        return 0;
    }
    // A frame child needs a parent that has no parent itself.
    if ((spec.styles & style::frame_child) && (!parent || parent->parent)) {
        error = "a frame child needs a top-level parent";
        return 0;
    }
    Window* owner = spec.owner ? find_window(spec.owner) : nullptr;
    if (spec.owner && (!owner || spec.parent)) {
        error =
            spec.parent ? "a child window cannot have an owner" : "the owner window does not exist";
        return 0;
    }
    if (spec.title.find('\0') != std::string::npos) {
        error = "the window title holds a NUL byte";
        return 0;
    }
    // Checked before anything is allocated, so a rejected spec leaves no trace.
    if (!core::size_ok(spec.rect) || !is_sane(spec.rect)) {
        error = "window size " + std::to_string(spec.rect.width()) + " x " +
                std::to_string(spec.rect.height()) + " is out of range";
        return 0;
    }
    auto w = std::make_unique<Window>();
    w->parent = spec.parent;
    // An owner that is itself a child is replaced by its top-level window.
    w->owner = owner ? core::top_level(owner)->handle : 0;
    w->rect = spec.rect;
    w->title = spec.title;
    // visible and disabled are not kept as styles: disabled becomes the enabled flag, and visible
    // is applied by show_window after msg::create, so the window sees create before show.
    w->styles = spec.styles & ~(style::visible | style::disabled);
    w->id = spec.id;
    w->background = spec.background & 0xFFFFFF;
    if (spec.proc)
        w->proc = std::make_shared<WindowProc>(spec.proc);
    w->enabled = !(spec.styles & style::disabled);
    Window* raw = w.get();
    WindowId id = core::window_table().add(std::move(w));
    if (!id) {
        error = "too many windows";
        return 0;
    }
    raw->handle = id;
    if (parent) {
        // A new child goes to the end of the list, which bring_to_front treats as the front.
        parent->children.push_back(id);
    } else {
        core::create_surface(raw);
        // On failure the backend has filled in error; the surface and table entry are undone so
        // the handle does not survive.
        if (s.backend->create_window && !s.backend->create_window(core::native_spec(*raw), error)) {
            destroy_bitmap(raw->surface);
            core::window_table().remove(id);
            return 0;
        }
        raw->native = true;
        core::insert_top_level(id, raw->styles & style::topmost);
    }
    ++s.geometry_version;
    send_message(id, msg::create);
    // The create handler may have destroyed the window, so it is only shown if it still exists.
    if (is_window(id) && (spec.styles & style::visible))
        show_window(id, true);
    return id;
}

// Returns false for a window already being destroyed, so nested calls from procedures do nothing.
// Owned windows go first, over a copy because each destruction edits top_levels. Capture and focus
// inside the tree are released before destroy messages go out, focus moving to the parent.
// free_tree comes last so w stays valid for unlinking.
bool destroy_window(WindowId window) {
    Window* w = find_window(window);
    if (!w || w->destroying)
        return false;
    core::State& s = state();
    // Owned windows go first, as their owner's dialogs would.
    for (WindowId id : std::vector<WindowId>(s.top_levels)) {
        Window* o = find_window(id);
        if (o && o->owner == window)
            destroy_window(id);
    }
    w->destroying = true;
    if (s.capture && core::contains(w, s.capture))
        release_capture();
    if (s.focus && core::contains(w, s.focus))
        set_focus(w->parent ? w->parent : 0);
    core::destroy_tree(w);
    bool was_shown = w->shown;
    if (w->parent) {
        Window* p = find_window(w->parent);
        if (p) {
            std::erase(p->children, window);
            if (was_shown)
                core::invalidate_under(w);
        }
    } else {
        std::erase(s.top_levels, window);
        core::activate_next_after(w);
        if (w->native && s.backend->destroy_window)
            s.backend->destroy_window(window);
    }
    ++s.geometry_version;
    core::free_tree(w);
    return true;
}

// Setting the flag is a no-op when it is unchanged. The show handler may destroy the window, hence
// the recheck. Hiding a child that holds focus moves focus to its top-level. Showing a top-level
// activates it unless it is popup or no_activate; hiding it passes activation on.
bool show_window(WindowId window, bool shown) {
    Window* w = find_window(window);
    if (!w || w->destroying)
        return false;
    if (w->shown == shown)
        return true;
    core::State& s = state();
    w->shown = shown;
    ++s.geometry_version;
    send_message(window, msg::show, shown ? 1 : 0);
    if (!is_window(window))
        return true;
    if (w->parent) {
        if (shown)
            core::invalidate_whole(w);
        else
            core::invalidate_under(w);
        if (!shown && s.focus && core::contains(w, s.focus))
            set_focus(core::top_level(w)->handle);
        return true;
    }
    if (shown)
        core::invalidate_whole(w);
    if (s.backend->show_window)
        s.backend->show_window(window, shown);
    if (shown && !(w->styles & (style::popup | style::no_activate)))
        set_active_window(window);
    else if (!shown)
        core::activate_next_after(w);
    return true;
}

// Disabling a window that holds focus, or contains the window that does, clears focus before
// msg::enable goes out.
bool enable_window(WindowId window, bool enabled) {
    Window* w = find_window(window);
    if (!w)
        return false;
    if (w->enabled == enabled)
        return true;
    w->enabled = enabled;
    if (!enabled && state().focus && core::contains(w, state().focus))
        set_focus(0);
    send_message(window, msg::enable, enabled ? 1 : 0);
    return true;
}

// The old area is invalidated before rect changes, so the parent repaints where the child was. A
// top-level gets a new surface only when resized, but its frame is updated even on a pure move.
// msg::move goes out before msg::size, and size is skipped if the move handler destroyed the
// window.
bool set_window_rect(WindowId window, const Rect& r) {
    Window* w = find_window(window);
    if (!w || !core::size_ok(r) || !is_sane(r))
        return false;
    Rect old = w->rect;
    if (old == r)
        return true;
    core::State& s = state();
    bool resized = old.width() != r.width() || old.height() != r.height();
    bool moved = old.left != r.left || old.top != r.top;
    if (w->parent && w->shown)
        core::invalidate_under(w);
    w->rect = r;
    ++s.geometry_version;
    if (!w->parent) {
        if (resized)
            core::create_surface(w);
        if (s.backend->set_frame)
            s.backend->set_frame(window, {r.left, r.top - w->band, r.right, r.bottom});
    }
    if (w->shown && (resized || w->parent))
        core::invalidate_whole(w);
    if (moved)
        send_message(window, msg::move, 0, 0, r.left, r.top);
    if (resized && is_window(window))
        send_message(window, msg::size, 0, 0, r.width(), r.height());
    return true;
}

// Only for top-level windows, 0 to max_bitmap_side. The frame grows upward and the surface grows
// with the band.
bool set_frame_band(WindowId window, int32_t height) {
    Window* w = find_window(window);
    if (!w || w->parent || height < 0 || height > max_bitmap_side)
        return false;
    if (w->band == height)
        return true;
    w->band = height;
    ++state().geometry_version;
    core::create_surface(w);
    if (state().backend->set_frame)
        state().backend->set_frame(
            window, {w->rect.left, w->rect.top - height, w->rect.right, w->rect.bottom});
    if (w->shown)
        core::invalidate_whole(w);
    return true;
}

bool set_window_title(WindowId window, std::string_view title) {
    Window* w = find_window(window);
    if (!w || title.find('\0') != std::string_view::npos)
        return false;
    w->title = std::string(title);
    // Only top-level windows have a native title.
    if (!w->parent && state().backend->set_title)
        state().backend->set_title(window, title);
    return true;
}

bool set_window_background(WindowId window, Color c) {
    Window* w = find_window(window);
    if (!w)
        return false;
    // Takes effect at the next erase or new surface; nothing is invalidated here.
    w->background = c & 0xFFFFFF;
    return true;
}

// Brings a top-level window (and the windows it owns) to the front of its
// layer, or a child to the top of its siblings.
bool bring_to_front(WindowId window) {
    // A child moves to the end of its siblings, drawn on top. A top-level is reinserted at the
    // front of its layer; then its shown owned windows are brought forward recursively, so they
    // end up ahead of it. The loop walks a copy because each call edits top_levels.
    Window* w = find_window(window);
    if (!w)
        return false;
    core::State& s = state();
    ++s.geometry_version;
    if (w->parent) {
        Window* p = find_window(w->parent);
        std::erase(p->children, window);
        p->children.push_back(window);
        if (w->shown)
            core::invalidate_whole(w);
        return true;
    }
    std::erase(s.top_levels, window);
    core::insert_top_level(window, w->styles & style::topmost);
    for (WindowId id : std::vector<WindowId>(s.top_levels)) {
        Window* o = find_window(id);
        if (o && o->owner == window && o->shown)
            bring_to_front(id);
    }
    if (s.backend->raise_window && w->shown)
        s.backend->raise_window(window);
    return true;
}

// A child moves to the start of its siblings, and the parent area under it is invalidated so the
// siblings now covering it repaint. A top-level moves to the end of top_levels.
bool send_to_back(WindowId window) {
    Window* w = find_window(window);
    if (!w)
        return false;
    core::State& s = state();
    ++s.geometry_version;
    if (w->parent) {
        Window* p = find_window(w->parent);
        std::erase(p->children, window);
        p->children.insert(p->children.begin(), window);
        if (w->shown)
            core::invalidate_under(w);
        return true;
    }
    std::erase(s.top_levels, window);
    s.top_levels.push_back(window);
    return true;
}

} // namespace platform
