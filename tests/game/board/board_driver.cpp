/*
 * Turns test actions into input and main-loop work on the headless platform. Mouse and key helpers
 * look up a runtime window's native id and post events through the backend, and pass() drains
 * platform messages and runs periodic tasks in the runtime's own order. The *_while_busy,
 * release_if_busy and watch helpers schedule periodic tasks so that input reaches the game while
 * it busy-waits inside an event; each keeps its state in statics shared with its callback. The
 * pixel readers copy a canvas from its window or read a picture's offscreen bitmap, masking colors
 * to 0xRRGGBB.
 */
#include "board_driver.h"

#include "platform/backend.h"
#include "platform/draw/draw.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/graphics/graphics.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/objects/string.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <cstring>

namespace boardtest {
namespace {

namespace backend = platform::backend;

rt::Object* object(Handle h) {
    return static_cast<rt::Object*>(h);
}

// Gives 0 when the object has no window state; open() and visible() read 0 as a window that is not
// open.
platform::WindowId native_of(Handle window) {
    rt::ui::WindowState* w = rt::ui::window_state(object(window));
    return w ? w->native : 0;
}

// Client coordinates to the frame coordinates input takes (below the band
// of a menu bar).
platform::Point frame_point(platform::WindowId native, int32_t x, int32_t y) {
    // Only y moves. With a band of 20, client point (5, 10) becomes frame point (5, 30).
    return {x, y + platform::frame_band(native)};
}

// A task that does nothing; pass() keeps one registered for the length of its loop.
void no_op(void*) {
}

// State for release_now, which must outlive the call that schedules it. done stops a second
// release, because a task with period 1 can be called again before it is removed.
struct Release {
    Handle window;
    int32_t x, y;
    std::function<void()> during;
    rt::PeriodicTask* task;
    bool done;
};

void release_now(void* context) {
    // during runs first, still inside the busy event, and only then does the button come up.
    Release& r = *static_cast<Release*>(context);
    if (r.done)
        return;
    r.done = true;
    if (r.during)
        r.during();
    mouse_up(r.window, r.x, r.y);
}

} // namespace

void pass(int times) {
    // Each pass applies pending window changes, tracks the mouse, handles queued messages and then
    // runs the periodic tasks. A quit message ends the draining without being dispatched, and a
    // message the keyboard filter takes is not dispatched either.
    rt::PeriodicTask* keep_turning = rt::add_periodic_task(no_op, nullptr, 1);
    rt::RuntimeHooks& hooks = rt::runtime_hooks();
    for (int i = 0; i < times; ++i) {
        hooks.apply_pending_window_changes();
        hooks.track_mouse();
        platform::Message m;
        while (platform::peek_message(m)) {
            if (m.kind == platform::msg::quit)
                break;
            if (!hooks.filter_keyboard(&m))
                platform::dispatch_message(m);
            // Draining stops after a timer or a left-button-up message, so the periodic tasks run
            // once after each such event before the next one is handled.
            if (m.kind == platform::msg::timer || m.kind == platform::msg::left_up)
                break;
        }
        rt::run_periodic_tasks();
    }
    rt::remove_periodic_task(keep_turning);
}

void advance(uint32_t ms) {
    platform::headless::advance_clock(ms);
    // Three passes give the timers that fell due the chance to run, along with whatever they post.
    pass(3);
}

void mouse_down(Handle window, int32_t x, int32_t y) {
    platform::WindowId n = native_of(window);
    // Button 0 goes down (true) at the frame point; mouse_up sends the same with false.
    backend::input_mouse_button(n, frame_point(n, x, y), 0, true);
}

void mouse_up(Handle window, int32_t x, int32_t y) {
    platform::WindowId n = native_of(window);
    backend::input_mouse_button(n, frame_point(n, x, y), 0, false);
}

void mouse_move(Handle window, int32_t x, int32_t y) {
    platform::WindowId n = native_of(window);
    backend::input_mouse_move(n, frame_point(n, x, y));
}

void key(uint32_t virtual_key, bool down) {
    backend::input_key(virtual_key, down, false);
}

void type_key(Handle window, uint32_t virtual_key) {
    // The window gets focus first so the key lands there. The text event carries the key code with
    // 0x20 set, so code 0x41 sends text 0x61, between the key's down and up.
    backend::input_focus(native_of(window), true);
    key(virtual_key, true);
    backend::input_text(virtual_key | 0x20);
    key(virtual_key, false);
}

void release_while_busy(Handle window, int32_t x, int32_t y, std::function<void()> during) {
    // Static because the task keeps its address after this call returns. Each call overwrites it
    // and then removes the previous call's task, so at most one of these tasks stays registered.
    static Release r;
    r = Release{window, x, y, std::move(during), nullptr, false};
    r.task = rt::add_periodic_task(release_now, &r, 1);
    // Removed once it has run: the next pass after the busy event.
    static rt::PeriodicTask* previous = nullptr;
    if (previous)
        rt::remove_periodic_task(previous);
    previous = r.task;
}

namespace {
struct Press {
    Handle window;
    int32_t x, y, after;
    bool done;
};
void press_now(void* context) {
    Press& p = *static_cast<Press*>(context);
    // Counts down once per run: with after_tasks 3, the first two runs return and the third
    // presses. A value of 1 or less presses on the first run.
    if (p.done || --p.after > 0)
        return;
    p.done = true;
    mouse_down(p.window, p.x, p.y);
}
} // namespace

void press_while_busy(Handle window, int32_t x, int32_t y, int32_t after_tasks) {
    // One static press and one task. A new call removes the earlier task before overwriting the
    // state it points at.
    static Press p;
    static rt::PeriodicTask* task = nullptr;
    if (task)
        rt::remove_periodic_task(task);
    p = Press{window, x, y, after_tasks, false};
    task = rt::add_periodic_task(press_now, &p, 1);
}

namespace {
struct BusyRelease {
    Handle window;
    int32_t x, y, after;
    bool done;
};
// Starts as done, so the task does nothing until release_if_busy arms it.
BusyRelease g_busy_release{nullptr, 0, 0, 0, true};
rt::PeriodicTask* g_busy_release_task = nullptr;

void release_when_due(void*) {
    BusyRelease& r = g_busy_release;
    if (r.done || --r.after > 0)
        return;
    r.done = true;
    mouse_up(r.window, r.x, r.y);
}

std::function<void()> g_watcher;
rt::PeriodicTask* g_watch_task = nullptr;

void run_watcher(void*) {
    if (g_watcher)
        g_watcher();
}
} // namespace

void release_if_busy(Handle window, int32_t x, int32_t y, int32_t after_tasks) {
    // A single task is registered the first time and never removed. Each call rearms the shared
    // state, replacing any release still pending.
    g_busy_release = BusyRelease{window, x, y, after_tasks, false};
    if (!g_busy_release_task)
        g_busy_release_task = rt::add_periodic_task(release_when_due, nullptr, 1);
}

void disarm_release() {
    // Only marks the release done; the task stays registered and idles.
    g_busy_release.done = true;
}

void watch(std::function<void()> each) {
    // Replaces the callback; the one task registered on the first call keeps running whichever
    // callback is current.
    g_watcher = std::move(each);
    if (!g_watch_task)
        g_watch_task = rt::add_periodic_task(run_watcher, nullptr, 1);
}

void stop_watching() {
    if (g_watch_task)
        rt::remove_periodic_task(g_watch_task);
    g_watch_task = nullptr;
    g_watcher = nullptr;
}

std::vector<std::string> take_message_boxes() {
    return platform::headless::take_message_box_log();
}

uint32_t clock_ms() {
    return platform::tick_count_ms();
}

bool visible(Handle window) {
    platform::WindowId n = native_of(window);
    return n && platform::is_visible(n);
}

bool open(Handle window) {
    return native_of(window) != 0;
}

Handle front_window() {
    return rt::ui::front_window();
}

uint32_t canvas_pixel(Handle canvas, int32_t x, int32_t y) {
    rt::ui::ControlState* c = rt::ui::control_state(object(canvas));
    // Reads from the window device context of the control's pane, which is the canvas as drawn on
    // screen, and releases the context before returning. Masking drops the top byte, leaving
    // 0xRRGGBB.
    platform::DcId dc = platform::get_window_dc(c->pane);
    platform::Color color = 0xDEADBEEF;
    platform::get_pixel(dc, {x, y}, color);
    platform::release_dc(dc);
    return color & 0xFFFFFF;
}

uint32_t picture_pixel(Handle picture, int32_t x, int32_t y) {
    platform::Color color = 0xDEADBEEF;
    platform::bitmap_pixel(rt::graphics::offscreen_bitmap(object(picture)), x, y, color);
    return color & 0xFFFFFF;
}

namespace {
// A 32-bit bitmap's pixels as 0xRRGGBB, row by row, read straight from its
// memory (a pixel at a time through the platform is slow for whole boards);
// other depths a pixel at a time.
std::vector<uint32_t> bitmap_pixels(platform::BitmapId bitmap) {
    platform::BitmapInfo info;
    // Returns an empty vector when the bitmap's info cannot be read.
    if (!platform::bitmap_info(bitmap, info))
        return {};
    std::vector<uint32_t> out(size_t(info.width) * size_t(info.height));
    for (int32_t y = 0; y < info.height; ++y) {
        uint32_t* row = out.data() + size_t(y) * size_t(info.width);
        if (info.bits_per_pixel == 32) {
            // Source rows start stride bytes apart, and stride can be larger than width * 4, so
            // only width * 4 bytes of each row are copied. With width 3 and stride 16, row y
            // starts at pixels + 16y and 12 bytes are copied.
            std::memcpy(row, info.pixels + size_t(y) * size_t(info.stride), size_t(info.width) * 4);
            for (int32_t x = 0; x < info.width; ++x)
                row[x] &= 0xFFFFFF;
            continue;
        }
        for (int32_t x = 0; x < info.width; ++x) {
            platform::Color color = 0xDEADBEEF;
            platform::bitmap_pixel(bitmap, x, y, color);
            row[x] = color & 0xFFFFFF;
        }
    }
    return out;
}
} // namespace

// The canvas as shown: copied from its window into a bitmap of its size.
std::vector<uint32_t> canvas_pixels(Handle canvas) {
    rt::ui::ControlState* c = rt::ui::control_state(object(canvas));
    // The copy has the control's bounds size and is taken from the pane's origin. Both device
    // contexts are released before the bitmap is read, and the bitmap is destroyed once its pixels
    // are in the vector.
    const int32_t w = c->bounds.width(), h = c->bounds.height();
    std::string error;
    platform::BitmapId copy = platform::create_bitmap(w, h, 32, nullptr, 0, error);
    platform::DcId to = platform::create_bitmap_dc(copy);
    platform::DcId from = platform::get_window_dc(c->pane);
    platform::bit_blt(to, {0, 0}, from, {0, 0, w, h}, platform::RasterOp::copy);
    platform::release_dc(from);
    platform::release_dc(to);
    std::vector<uint32_t> out = bitmap_pixels(copy);
    platform::destroy_bitmap(copy);
    return out;
}

std::vector<uint32_t> picture_pixels(Handle picture) {
    return bitmap_pixels(rt::graphics::offscreen_bitmap(object(picture)));
}

bool captured() {
    // Any window holding the mouse capture counts, not only the board.
    return platform::capture_window() != 0;
}

void repaint(Handle window) {
    platform::WindowId n = native_of(window);
    // Invalidating the whole window, then updating it, makes the window paint at once rather than
    // on a later pass.
    platform::invalidate(n);
    platform::update_window(n);
}

void install_modules() {
    rt::install_runtime_modules();
}

void update_menus() {
    // The update hook may be unset, in which case nothing runs.
    if (auto update = rt::ui::menu_services().update_menus)
        update();
}

namespace {
template <typename Getter> bool menu_state(const std::string& name, Getter getter) {
    // The name String is released right after the lookup. The getter is called only when an item
    // was found, so an unknown name reads as false, and the item reference is then released in
    // both cases.
    rt::String* text = rt::make_string(name);
    rt::Object* item = RuntimeMenuReference(text);
    RuntimeUnlockString(text);
    const bool value = item && getter(item, 0);
    RuntimeUnlockObject(item);
    return value;
}
} // namespace

bool menu_enabled(const std::string& name) {
    return menu_state(name, menuItemEnabledGetter);
}

bool menu_checked(const std::string& name) {
    return menu_state(name, menuItemCheckedGetter);
}

void shortcut(Handle window, uint32_t letter) {
    // The window gets focus, then Control goes down, the letter is pressed and released, and
    // Control comes up, in the order the keys would be struck by hand.
    backend::input_focus(native_of(window), true);
    key(platform::key::left_control, true);
    key(letter, true);
    key(letter, false);
    key(platform::key::left_control, false);
}

bool snapshot(Handle window, const std::string& path, std::string& error) {
    return platform::headless::snapshot(native_of(window), path, error);
}

} // namespace boardtest
