// The entries controls of plug-in classes call: their drawing context,
// window and pane handles, bounds, visibility, redraw requests and the
// system colours, all in window coordinates. The window and graphics
// modules answer through the services the assembly point connected.
#include "runtime/plugins/registry.h"

#include "platform/controls/theme.h"
#include "runtime/objects/objects.h"

namespace rt::plugins {
namespace {

ControlServices g_services;

void redraw_control(Object* control) {
    if (g_services.invalidate)
        g_services.invalidate(control, nullptr);
}

} // namespace

void set_control_services(const ControlServices& services) {
    g_services = services;
    set_control_redraw(services.invalidate ? redraw_control : nullptr);
}

} // namespace rt::plugins

using namespace rt;
using namespace rt::plugins;

// The platform's drawing context of a Graphics object; 0 for nil and other objects.
extern "C" int32_t VELTGraphicsDC(Object* graphics) {
    return graphics && g_services.graphics_dc ? int32_t(g_services.graphics_dc(graphics)) : 0;
}

// A Graphics (one reference, the caller's) drawing on the control in window
// coordinates; during its draw routine, on the paint context.
extern "C" Object* VELTGetControlGraphics(Object* control) {
    return control && g_services.graphics ? g_services.graphics(control) : nullptr;
}

extern "C" void VELTInvalidateControl(Object* control) {
    if (control && g_services.invalidate)
        g_services.invalidate(control, nullptr);
}

extern "C" void VELTInvalidateControlRect(Object* control, const void* area) {
    auto* rect = static_cast<const VELTRect*>(area);
    if (!control || !g_services.invalidate)
        return;
    if (!rect) {
        g_services.invalidate(control, nullptr);
        return;
    }
    platform::Rect r = {rect->left, rect->top, rect->right, rect->bottom};
    if (r.right > r.left && r.bottom > r.top)
        g_services.invalidate(control, &r);
}

extern "C" int32_t VELTGetWindowHandle(Object* control) {
    return control && g_services.window_native ? int32_t(g_services.window_native(control)) : 0;
}

extern "C" int32_t VELTGetControlHandle(Object* control) {
    return control && g_services.pane ? int32_t(g_services.pane(control)) : 0;
}

extern "C" int32_t GetControlHWND(Object* control) {
    return VELTGetControlHandle(control);
}

// The control's bounds in its window; false (and `bounds` untouched) for
// nil and objects that are not rectangle controls.
extern "C" bool PluginGetControlBounds(Object* control, void* out) {
    auto* bounds = static_cast<VELTRect*>(out);
    platform::Rect r;
    if (!control || !bounds || !g_services.bounds || !g_services.bounds(control, r))
        return false;
    *bounds = {r.top, r.left, r.bottom, r.right};
    return true;
}

extern "C" bool GetControlVisible(Object* control) {
    return control && g_services.visible && g_services.visible(control);
}

extern "C" void SetControlVisible(Object* control, bool visible) {
    if (control && g_services.set_visible)
        g_services.set_visible(control, visible);
}

// No tab panels hold controls here: a control is never hidden by one.
extern "C" bool GetTabPanelVisible(Object*) {
    return true;
}

// Panes already show their window's background under what a control
// draws, so a control has no special background to ask for.
extern "C" void VELTSetSpecialBackground(Object*, bool) {
}

// A system colour as 0x00RRGGBB; the window colour for numbers not listed.
extern "C" int32_t VELTSystemColor(int32_t index) {
    namespace theme = platform::theme;
    switch (index) {
    case VELT_COLOR_HIGHLIGHT:
        return int32_t(theme::selection);
    case VELT_COLOR_HIGHLIGHT_TEXT:
        return int32_t(theme::selection_text);
    case VELT_COLOR_BUTTON_FACE:
        return int32_t(theme::face);
    case VELT_COLOR_BUTTON_SHADOW:
        return int32_t(theme::shadow);
    case VELT_COLOR_GRAY_TEXT:
        return int32_t(theme::grey_text);
    case VELT_COLOR_BUTTON_TEXT:
        return int32_t(theme::text);
    case VELT_COLOR_BUTTON_HIGHLIGHT:
        return int32_t(theme::highlight);
    case VELT_COLOR_DARK_SHADOW:
        return int32_t(theme::dark_shadow);
    case VELT_COLOR_LIGHT:
        return int32_t(theme::light);
    default:
        return int32_t(theme::window_back);
    }
}

// True when the control is visible on screen in the active window (a
// control animating on idle pauses otherwise).
extern "C" bool VELTControlWindowActive(Object* control) {
    return control && g_services.shown_in_active_window &&
           g_services.shown_in_active_window(control);
}
