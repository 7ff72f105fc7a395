// The window tree: lookups, coordinates, visibility and hit testing.
#include "platform/base/handles.h"
#include "platform/core/window_store.h"

namespace platform::core {

State& state() {
    static State s;
    return s;
}

// Windows are owned by this table and a WindowId is its handle. An unknown or removed id looks up
// as null, which every public query below treats as "no such window".
base::HandleTable<Window>& window_table() {
    static base::HandleTable<Window> table;
    return table;
}

Window* find_window(WindowId id) {
    Window* w = window_table().get(id);
    return w;
}

// It follows parent links up to the window whose parent is 0. It yields null for a null start or
// when a parent id no longer resolves.
Window* top_level(Window* w) {
    while (w && w->parent)
        w = find_window(w->parent);
    return w;
}

// A top-level's client area starts just below the frame band, at (0, band). A frame_child keeps
// its rect in frame coordinates, so its corner is used as is. Any other child adds its rect corner
// to its parent's origin. For example, with band 30, a child at (10,5) gets (10,35) and its own
// child at (2,3) gets (12,38).
Point frame_origin(const Window* w) {
    if (!w->parent)
        return {0, w->band};
    if (w->styles & style::frame_child)
        return {w->rect.left, w->rect.top};
    Point p = frame_origin(find_window(w->parent));
    return {p.x + w->rect.left, p.y + w->rect.top};
}

// Every window up to the top-level must be shown and not being destroyed. A null window or a
// broken parent link counts as not shown.
bool is_shown_chain(const Window* w) {
    while (w) {
        if (!w->shown || w->destroying)
            return false;
        if (!w->parent)
            return true;
        w = find_window(w->parent);
    }
    return false;
}

namespace {
Rect frame_rect_of(const Window* w) {
    Point o = frame_origin(w);
    return make_rect(o.x, o.y, w->rect.width(), w->rect.height());
}
} // namespace

// It starts from the window's own client rectangle in frame coordinates and walks up one parent at
// a time. At each level it clips to the parent and removes the shown siblings stacked above the
// current window. It then clips to the whole frame. Children are removed last, except frame
// children, which lie in the band.
Region visible_region(const Window* w, bool include_children) {
    if (!is_shown_chain(w))
        return {};
    Region region(frame_rect_of(w));
    const Window* c = w;
    while (c->parent) {
        const Window* p = find_window(c->parent);
        if (c->styles & style::frame_child) {
            Point o = frame_origin(p);
            // For a frame child the parent's bound reaches up to the top of the frame, so the band
            // is included. A top-level with band 20 and a 100x80 client gives (0,0)-(100,100).
            region.intersect(Rect{0, 0, p->rect.width(), o.y + p->rect.height()});
        } else {
            region.intersect(frame_rect_of(p));
        }
        // Children run back to front, so only the siblings after the current window cover it.
        bool above = false;
        for (WindowId sid : p->children) {
            if (sid == c->handle) {
                above = true;
                continue;
            }
            const Window* s = find_window(sid);
            if (above && s && s->shown)
                region.subtract(frame_rect_of(s));
        }
        c = p;
    }
    // c is now the top-level. Its frame is client height plus band tall.
    region.intersect(Rect{0, 0, c->rect.width(), c->rect.height() + c->band});
    if (!include_children) {
        for (WindowId cid : w->children) {
            const Window* child = find_window(cid);
            if (child && child->shown && !(child->styles & style::frame_child))
                region.subtract(frame_rect_of(child));
        }
    }
    return region;
}

// Children are tried topmost first. Frame children are never hit here, since they sit in the band.
// The point is passed down in the child's client coordinates: (50,40) over a child at (30,20)
// becomes (20,20). With no hit, the window itself is returned.
Window* child_at(Window* w, Point client) {
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = find_window(*it);
        if (!c || !c->shown || (c->styles & style::frame_child) || !c->rect.contains(client))
            continue;
        return child_at(c, {client.x - c->rect.left, client.y - c->rect.top});
    }
    return w;
}

} // namespace platform::core

namespace platform {

using core::find_window;
using core::state;

bool is_window(WindowId window) {
    return find_window(window) != nullptr;
}

bool is_visible(WindowId window) {
    core::Window* w = find_window(window);
    return w && core::is_shown_chain(w);
}

bool is_enabled(WindowId window) {
    core::Window* w = find_window(window);
    return w && w->enabled;
}

Rect window_rect(WindowId window) {
    core::Window* w = find_window(window);
    return w ? w->rect : Rect{};
}

Rect client_rect(WindowId window) {
    core::Window* w = find_window(window);
    return w ? Rect{0, 0, w->rect.width(), w->rect.height()} : Rect{};
}

std::string window_title(WindowId window) {
    core::Window* w = find_window(window);
    return w ? w->title : std::string();
}

WindowId parent_window(WindowId window) {
    core::Window* w = find_window(window);
    return w ? w->parent : 0;
}

WindowId owner_window(WindowId window) {
    core::Window* w = find_window(window);
    return w ? w->owner : 0;
}

WindowId top_level_of(WindowId window) {
    core::Window* w = core::top_level(find_window(window));
    return w ? w->handle : 0;
}

uint32_t window_id(WindowId window) {
    core::Window* w = find_window(window);
    return w ? w->id : 0;
}

uint32_t window_styles(WindowId window) {
    core::Window* w = find_window(window);
    if (!w)
        return 0;
    // The stored visible and disabled bits are replaced by the current shown and enabled flags.
    uint32_t s = w->styles & ~(style::visible | style::disabled);
    if (w->shown)
        s |= style::visible;
    if (!w->enabled)
        s |= style::disabled;
    return s;
}

std::vector<WindowId> child_windows(WindowId parent) {
    core::Window* w = find_window(parent);
    if (!w)
        return {};
    // The list is reversed so the topmost child comes first, the same front-to-back order as
    // top_level_windows.
    return std::vector<WindowId>(w->children.rbegin(), w->children.rend());
}

std::vector<WindowId> top_level_windows() {
    return state().top_levels;
}

int32_t frame_band(WindowId window) {
    core::Window* w = find_window(window);
    return w ? w->band : 0;
}

// The top-level's rect is its client area on screen, so the frame starts band pixels above it. For
// example, a top-level at (100,200) with band 30 and a child at (10,10) has a frame origin of
// (10,40), so the child's (0,0) lands at (110,210). An unknown window returns the point unchanged.
Point client_to_screen(WindowId window, Point p) {
    core::Window* w = find_window(window);
    core::Window* top = core::top_level(w);
    if (!w)
        return p;
    Point o = core::frame_origin(w);
    return {top->rect.left + o.x + p.x, top->rect.top - top->band + o.y + p.y};
}

Point screen_to_client(WindowId window, Point p) {
    Point origin = client_to_screen(window, {0, 0});
    if (!find_window(window))
        return p;
    return {p.x - origin.x, p.y - origin.y};
}

// Top-levels are tested front to back and the first frame containing the point wins. For example,
// with a client at (100,200) and band 30, screen (110,180) falls in the band at frame (10,10).
// Screen (110,215) reaches child_at as client point (10,15).
WindowId window_at(Point screen) {
    for (WindowId id : state().top_levels) {
        core::Window* top = find_window(id);
        if (!top || !top->shown)
            continue;
        Rect frame{top->rect.left, top->rect.top - top->band, top->rect.right, top->rect.bottom};
        if (!frame.contains(screen))
            continue;
        Point f{screen.x - frame.left, screen.y - frame.top};
        if (f.y < top->band) {
            for (auto it = top->children.rbegin(); it != top->children.rend(); ++it) {
                core::Window* c = find_window(*it);
                if (c && c->shown && (c->styles & style::frame_child) && c->rect.contains(f))
                    return c->handle;
            }
            return top->handle;
        }
        return core::child_at(top, {f.x, f.y - top->band})->handle;
    }
    return 0;
}

} // namespace platform
