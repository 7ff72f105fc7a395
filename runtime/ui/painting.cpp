// Painting windows and panes: the backdrop first, then the Paint handler
// with a Graphics object from the graphics module; refreshing at once.
#include "runtime/objects/objects.h"
#include "runtime/ui/events.h"
#include "runtime/ui/plugin_controls.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

GraphicsServices g_graphics;

uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}

void raise_paint(Object* object, platform::DcId dc, platform::Point origin, int32_t width,
                 int32_t height) {
    if (!has_handler(object, Event::Paint))
        return;
    Object* g = g_graphics.new_graphics ? g_graphics.new_graphics(dc, origin, width, height, false)
                                        : nullptr;
    raise_event(object, Event::Paint, word_of(g));
    RuntimeUnlockObject(g);
}

} // namespace

void set_graphics_services(const GraphicsServices& services) {
    g_graphics = services;
}

const GraphicsServices& graphics_services() {
    return g_graphics;
}

void paint_window(WindowState& w) {
    show_pending_windows();
    platform::PaintInfo info;
    if (!platform::begin_paint(w.native, info))
        return;
    if (!w.closing) {
        platform::set_text_align(info.dc,
                                 platform::TextAlign::left | platform::TextAlign::baseline);
        int32_t width = w.content.width(), height = w.content.height();
        if (w.backdrop && g_graphics.draw_picture)
            g_graphics.draw_picture(w.backdrop, info.dc, 0, 0, width, height);
        RuntimeLockObject(w.self);
        raise_paint(w.self, info.dc, {0, 0}, width, height);
        RuntimeUnlockObject(w.self);
    }
    if (WindowState* again = window_state(w.self); again && again->native)
        platform::end_paint(again->native, info);
}

// A canvas shows its backdrop clipped to its own size under what Paint
// draws; a control of a plug-in class is drawn by its plug-in first. A
// hidden control draws nothing.
void paint_pane(ControlState& c) {
    platform::WindowId pane = c.pane;
    platform::PaintInfo info;
    if (!platform::begin_paint(pane, info))
        return;
    WindowState* w = window_state(c.window);
    if (c.visible && w && !w->closing) {
        int32_t width = c.bounds.width(), height = c.bounds.height();
        if (c.backdrop && g_graphics.draw_picture)
            g_graphics.draw_picture(c.backdrop, info.dc, 0, 0, width, height);
        Object* control = RuntimeLockObject(c.self);
        draw_plugin_control(control, info.dc);
        raise_paint(control, info.dc, {0, 0}, width, height);
        RuntimeUnlockObject(control);
    }
    if (platform::is_window(pane))
        platform::end_paint(pane, info);
}

void repaint_control(ControlState& c) {
    if (!c.visible || !c.pane || !platform::is_visible(c.pane))
        return;
    platform::invalidate(c.pane);
    platform::update_window(c.pane);
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

extern "C" void formRefresh(Object* window) {
    if (WindowState* w = window_state(window))
        repaint_window(*w);
}

extern "C" void RuntimeControlRefresh(Object* control) {
    if (ControlState* c = control_state(control))
        repaint_control(*c);
}

// A Graphics object on the window's client area, nil without the graphics
// module or a native window.
extern "C" Object* windowGraphicsGetter(Object* window, int32_t) {
    WindowState* w = window_state(window);
    if (!w || !w->native || !g_graphics.new_graphics)
        return nullptr;
    platform::DcId dc = platform::get_window_dc(w->native);
    return g_graphics.new_graphics(dc, {0, 0}, w->content.width(), w->content.height(), true);
}

extern "C" Object* canvasGraphicsGetter(Object* canvas, int32_t) {
    ControlState* c = rect_control_state(canvas);
    if (!c || !c->pane || !g_graphics.new_graphics)
        return nullptr;
    platform::DcId dc = platform::get_window_dc(c->pane);
    return g_graphics.new_graphics(dc, {0, 0}, c->bounds.width(), c->bounds.height(), true);
}
