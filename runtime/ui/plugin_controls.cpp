// Controls whose class a plug-in registered: the runtime gives them a pane
// like any runtime-drawn control and hands drawing, the mouse and their
// description's properties to the plug-in's routines. Plug-ins see their
// control in the window's coordinates, as its bounds are kept.
#include "runtime/ui/plugin_controls.h"

#include "runtime/objects/objects.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

PluginControlHooks g_hooks;

// The control drawing now and its paint context.
Object* g_painting = nullptr;
platform::DcId g_paint_dc = 0;

// A Graphics on `dc` (the pane's) that takes window coordinates: its
// origin lies left of and above the pane by the control's left and top.
Object* window_coordinate_graphics(const ControlState& c, platform::DcId dc, bool owns_dc) {
    const GraphicsServices& services = graphics_services();
    if (!services.new_graphics)
        return nullptr;
    return services.new_graphics(dc, {-c.bounds.left, -c.bounds.top}, c.bounds.right,
                                 c.bounds.bottom, owns_dc);
}

} // namespace

void set_plugin_control_hooks(const PluginControlHooks& hooks) {
    g_hooks = hooks;
}

const PluginControlHooks& plugin_control_hooks() {
    return g_hooks;
}

bool draw_plugin_control(Object* control, platform::DcId paint_dc) {
    if (!g_hooks.draw)
        return false;
    Object* outer = g_painting;
    platform::DcId outer_dc = g_paint_dc;
    g_painting = control;
    g_paint_dc = paint_dc;
    bool drawn = g_hooks.draw(control);
    g_painting = outer;
    g_paint_dc = outer_dc;
    return drawn;
}

Object* control_graphics(Object* control) {
    ControlState* c = rect_control_state(control);
    if (!c || !c->pane || !graphics_services().new_graphics)
        return nullptr;
    if (control == g_painting && g_paint_dc)
        return window_coordinate_graphics(*c, g_paint_dc, false);
    return window_coordinate_graphics(*c, platform::get_window_dc(c->pane), true);
}

void invalidate_control(Object* control, const platform::Rect* r) {
    ControlState* c = rect_control_state(control);
    if (!c || !c->pane)
        return;
    if (!r) {
        platform::invalidate(c->pane);
        return;
    }
    platform::Rect local = {r->left - c->bounds.left, r->top - c->bounds.top,
                            r->right - c->bounds.left, r->bottom - c->bounds.top};
    platform::invalidate(c->pane, &local);
}

bool control_bounds(const Object* control, platform::Rect& out) {
    ControlState* c = rect_control_state(control);
    if (!c)
        return false;
    out = to_rect(c->bounds);
    return true;
}

platform::WindowId control_pane(const Object* control) {
    ControlState* c = control_state(control);
    return c ? c->pane : 0;
}

platform::WindowId control_window_native(const Object* control) {
    ControlState* c = control_state(control);
    WindowState* w = c ? window_state(c->window) : nullptr;
    return w ? w->native : 0;
}

bool control_visible(const Object* control) {
    ControlState* c = rect_control_state(control);
    return c && c->visible;
}

void set_control_visible(Object* control, bool visible) {
    ControlVisibleSetter(control, 0, visible);
}

bool control_shown_in_active_window(const Object* control) {
    ControlState* c = rect_control_state(control);
    WindowState* w = c ? window_state(c->window) : nullptr;
    return w && c->visible && c->pane && platform::is_visible(c->pane) && w->active && !w->closing;
}

} // namespace rt::ui
