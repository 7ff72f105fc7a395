// The entries controls of plug-in classes call: their drawing context,
// window and pane handles, bounds, visibility, redraw requests and the
// system colours, all in window coordinates. The window and graphics
// modules answer through the services the assembly point connected.
#include "runtime/plugins/registry.h"

#include "platform/controls/theme.h"
#include "platform/menus/menus.h"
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

// A pop-up menu of `count` rows (NUL-terminated texts; "-" is a separator)
// at (x, y) of the control's window, the row `checked` checked; the rows'
// commands are 1000 and up. The chosen row, or -1 when the menu was
// dismissed or cannot be shown. Called from a mouse-down routine, the press
// ends with the menu.
extern "C" int32_t VELTPopupMenu(Object* control, const void* rows, int32_t count, int32_t checked,
                                 int32_t x, int32_t y) {
    namespace menus = platform::menus;
    constexpr uint32_t kFirstCommand = 1000;
    constexpr int32_t kMostRows = 4096;
    auto* texts = static_cast<const char* const*>(rows);
    platform::WindowId owner =
        control && g_services.window_native ? g_services.window_native(control) : 0;
    if (!owner || !texts || count <= 0 || count > kMostRows)
        return -1;
    menus::MenuId menu = menus::create_menu();
    for (int32_t i = 0; i < count; ++i) {
        menus::MenuItem item;
        item.text = texts[i] ? texts[i] : "";
        item.command = kFirstCommand + uint32_t(i);
        if (item.text == "-")
            item.flags |= menus::item_flag::separator;
        if (i == checked)
            item.flags |= menus::item_flag::checked;
        menus::append_item(menu, item);
    }
    uint32_t chosen =
        menus::track_popup_menu(menu, owner, platform::client_to_screen(owner, {x, y}));
    menus::destroy_menu(menu);
    if (g_services.popup_consumed_release)
        g_services.popup_consumed_release();
    if (chosen < kFirstCommand || chosen >= kFirstCommand + uint32_t(count))
        return -1;
    return int32_t(chosen - kFirstCommand);
}
