// The window operations the application calls: show, hide, close, the modal
// pump, and the window property entries.
#include "runtime/ui/ui.h"

#include "runtime/core/core.h"
#include "runtime/objects/objects.h"
#include "runtime/ui/accessors.h"
#include "runtime/ui/events.h"
#include "runtime/ui/window_kinds.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

// Object and string pointers travel through 32-bit property words as their low 32 bits; pointer_of
// turns such a word back into a pointer.
uint32_t word_of(const void* p) {
    return uint32_t(reinterpret_cast<uintptr_t>(p));
}
template <typename T> T* pointer_of(uint32_t word) {
    return reinterpret_cast<T*>(uintptr_t(word));
}

// Getters build a fresh String from the stored text on every call.
String* new_text(const std::string& text) {
    return make_string(text);
}

// Locks the new value before unlocking the old one, so storing the object already held never drops
// its count to zero in between.
void replace_object(Object*& field, Object* value) {
    Object* old = field;
    field = RuntimeLockObject(value);
    RuntimeUnlockObject(old);
}

// visible is recorded even without a native window, so the wish survives until one exists;
// full-screen is reapplied each time the window is shown.
void show(WindowState& w) {
    w.visible = true;
    if (!w.native)
        return;
    w.shown_mark = true;
    platform::show_window(w.native, true);
    platform::bring_to_front(w.native);
    if (w.full_screen)
        set_full_screen(w, true);
}

// The native window is hidden only when it is currently visible; the flags are cleared in every
// case.
void hide(WindowState& w) {
    w.visible = false;
    w.shown_mark = false;
    if (w.native && platform::is_visible(w.native))
        platform::show_window(w.native, false);
}

} // namespace

// Fields are picked by name, so the result is in left, top, right, bottom order whatever order
// Bounds16 stores them in.
platform::Rect to_rect(const Bounds16& b) {
    return {b.left, b.top, b.right, b.bottom};
}

void apply_content_rect(WindowState& w) {
    if (w.native)
        platform::set_window_rect(w.native, to_rect(w.content));
}

// Marks the whole window dirty and then requests the update straight away, rather than waiting for
// the next paint pass.
void repaint_window(WindowState& w) {
    if (!w.native)
        return;
    platform::invalidate(w.native);
    platform::update_window(w.native);
}

// Full-screen mode fills the screen that overlaps the window most; leaving
// it restores the rectangle saved on entry.
void set_full_screen(WindowState& w, bool on) {
    if (on) {
        if (!w.full_screen)
            w.saved_full = w.content;
        w.full_screen = true;
        int best = 0;
        int64_t best_area = -1;
        platform::Rect r = to_rect(w.content);
        for (int i = 0; i < platform::screen_count(); ++i) {
            platform::ScreenInfo s;
            if (!platform::screen_info(i, s))
                continue;
            platform::Rect overlap = r.intersected(s.bounds);
            int64_t area = overlap.is_empty() ? 0 : int64_t(overlap.width()) * overlap.height();
            if (area > best_area)
                best = i, best_area = area;
        }
        platform::ScreenInfo s;
        if (platform::screen_info(best, s)) {
            const platform::Rect& b = s.bounds;
            // The brace order here is top, left, bottom, right.
            w.content = {int16_t(b.top), int16_t(b.left), int16_t(b.bottom), int16_t(b.right)};
        }
    } else {
        if (w.full_screen)
            w.content = w.saved_full;
        w.full_screen = false;
    }
    // Runs in both branches, so the native window always matches content afterwards.
    apply_content_rect(w);
}

uint32_t window_pos_getter(Object* window, int32_t selector) {
    WindowState* w = window_state(window);
    return w ? w->content.part(selector) : 0;
}

// Position writes are ignored in full-screen mode. The word is cut to 16 bits, so 70000 becomes
// 4464, and the native rect changes only when set_part reports true.
void window_pos_setter(Object* window, int32_t selector, uint32_t word) {
    WindowState* w = window_state(window);
    if (!w || w->full_screen)
        return;
    if (w->content.set_part(selector, int16_t(int32_t(word))))
        apply_content_rect(*w);
}

// Booleans come back as 0 or 1, strings as new Strings, and objects as locked references the
// caller must unlock. Min and max sizes are sign-extended, so a stored -1 reads as 0xFFFFFFFF.
uint32_t window_field_getter(Object* window, int32_t field) {
    WindowState* w = window_state(window);
    if (!w)
        return 0;
    switch (field) {
    case kWinVisible:
        return w->visible;
    case kWinPlacement:
        return uint32_t(w->placement);
    case kWinTitle:
        return word_of(new_text(w->title));
    case kWinFullScreen:
        return w->full_screen;
    case kWinMenuBarVisible:
        return w->menu_bar_visible;
    case kWinCloseBox:
        return w->close_box;
    case kWinGrowIcon:
        return w->grow_icon;
    case kWinZoomIcon:
        return w->zoom_icon;
    case kWinFrame:
        return uint32_t(w->frame);
    case kWinBackdrop:
        return word_of(RuntimeLockObject(w->backdrop));
    case kWinHasBackColor:
        return w->has_back_color;
    case kWinBackColor:
        return w->back_color;
    case kWinBalloonHelp:
        return word_of(new_text(w->balloon_help));
    case kWinMinWidth:
        return uint32_t(int32_t(w->min_width));
    case kWinMinHeight:
        return uint32_t(int32_t(w->min_height));
    case kWinMaxWidth:
        return uint32_t(int32_t(w->max_width));
    case kWinMaxHeight:
        return uint32_t(int32_t(w->max_height));
    case kWinMacProcId:
        return uint32_t(w->mac_proc_id);
    case kWinMouseCursor:
        return word_of(RuntimeLockObject(w->mouse_cursor));
    case kWinControlCount:
        return uint32_t(w->controls.size());
    case kWinFloaterProcess:
        return word_of(new_text(w->floater_process));
    case kWinMouseX:
    case kWinMouseY: {
        // The cursor position is in screen coordinates and is converted to window coordinates only
        // when a native window exists.
        platform::Point p = platform::cursor_pos();
        if (w->native)
            p = platform::screen_to_client(w->native, p);
        return uint32_t(field == kWinMouseX ? p.x : p.y);
    }
    case kWinHWND:
        return w->native;
    default:
        return 0;
    }
}

void window_field_setter(Object* window, int32_t field, uint32_t value) {
    WindowState* w = window_state(window);
    if (!w)
        return;
    // The word is read as a String only for the three text fields; for every other field it is
    // never treated as a pointer.
    std::string_view text =
        field == kWinTitle || field == kWinBalloonHelp || field == kWinFloaterProcess
            ? string_view_of(pointer_of<String>(value))
            : std::string_view{};
    switch (field) {
    case kWinVisible:
        // Booleans test only the low byte, so 0x100 counts as false.
        value & 0xFF ? show(*w) : hide(*w);
        break;
    case kWinPlacement:
        w->placement = int32_t(value);
        break;
    case kWinTitle:
        w->title = std::string(text);
        if (w->native)
            platform::set_window_title(w->native, w->title);
        break;
    case kWinFullScreen:
        set_full_screen(*w, value & 0xFF);
        break;
    case kWinMenuBarVisible:
        w->menu_bar_visible = value & 0xFF;
        if (w->native && w->has_menu_bar && menu_services().show_menu_bar)
            menu_services().show_menu_bar(w->native, w->menu_bar_visible);
        break;
    case kWinCloseBox:
        w->close_box = value & 0xFF;
        break;
    case kWinGrowIcon:
        w->grow_icon = value & 0xFF;
        break;
    case kWinZoomIcon:
        w->zoom_icon = value & 0xFF;
        break;
    case kWinFrame:
        w->frame = int32_t(value);
        break;
    case kWinBackdrop:
        replace_object(w->backdrop, pointer_of<Object>(value));
        repaint_window(*w);
        break;
    case kWinHasBackColor:
        w->has_back_color = value & 0xFF;
        if (w->native) {
            // Turning the back colour off restores a white background rather than the last colour
            // set.
            platform::set_window_background(w->native, w->has_back_color
                                                           ? platform::Color(w->back_color)
                                                           : platform::rgb(255, 255, 255));
            repaint_window(*w);
        }
        break;
    case kWinBackColor:
        // Only the low 24 bits are kept; the new colour shows at once only while HasBackColor is
        // on.
        w->back_color = value & 0xFFFFFF;
        if (w->native && w->has_back_color) {
            platform::set_window_background(w->native, platform::Color(w->back_color));
            repaint_window(*w);
        }
        break;
    case kWinBalloonHelp:
        w->balloon_help = std::string(text);
        break;
    case kWinMinWidth:
        w->min_width = int16_t(value);
        break;
    case kWinMinHeight:
        w->min_height = int16_t(value);
        break;
    case kWinMaxWidth:
        w->max_width = int16_t(value);
        break;
    case kWinMaxHeight:
        w->max_height = int16_t(value);
        break;
    case kWinMacProcId:
        w->mac_proc_id = int32_t(value);
        break;
    case kWinMouseCursor:
        // The cursor is handed to formMouseCursorSetter instead of being stored here.
        formMouseCursorSetter(window, 0, pointer_of<Object>(value));
        break;
    case kWinFloaterProcess:
        w->floater_process = std::string(text);
        break;
    // Read-only and unknown fields are silently ignored.
    default:
        break;
    }
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

// Objects that are not windows, or null, are ignored.
extern "C" void RuntimeShowWindow(Object* window) {
    if (WindowState* w = window_state(window))
        show(*w);
}

extern "C" void RuntimeHideWindow(Object* window) {
    if (WindowState* w = window_state(window))
        hide(*w);
}

// CancelClose may keep the window; otherwise Close runs and it goes.
extern "C" void RuntimeCloseWindow(Object* window) {
    // Nothing happens for a window without a native handle or one already closing, so a second
    // close during Close is a no-op.
    WindowState* w = window_state(window);
    if (!w || !w->native || w->closing)
        return;
    if (window_cancels_close(window))
        return;
    close_window(window);
}

// Shows the window and runs the loop one pass at a time until the window is
// hidden or closed (typically by one of its own handlers).
extern "C" void RuntimeShowModal(Object* window) {
    // The lock keeps the window object alive while its own handlers close it. The state is looked
    // up again on each pass because closing may free it.
    WindowState* w = window_state(window);
    if (!w || !w->native)
        return;
    RuntimeLockObject(window);
    show(*w);
    // A quit request also ends the modal loop, even while the window is still up.
    while (!quit_requested()) {
        w = window_state(window);
        if (!w || !w->native || !w->visible || w->closing)
            break;
        run_loop_iteration();
    }
    RuntimeUnlockObject(window);
}

// The selector argument is ignored by these field wrappers; the fixed field id picks the property.
extern "C" void windowTitleSetter(Object* window, int32_t, String* title) {
    window_field_setter(window, kWinTitle, word_of(title));
}
// Returns a new String on each call.
extern "C" String* windowTitleGetter(Object* window, int32_t) {
    return pointer_of<String>(window_field_getter(window, kWinTitle));
}
extern "C" int32_t windowPosGetter(Object* window, int32_t selector) {
    return int32_t(window_pos_getter(window, selector));
}
extern "C" void windowPosSetter(Object* window, int32_t selector, int32_t value) {
    window_pos_setter(window, selector, uint32_t(value));
}
extern "C" void windowHasBackColorSetter(Object* window, int32_t, bool value) {
    window_field_setter(window, kWinHasBackColor, value);
}
extern "C" bool windowHasBackColorGetter(Object* window, int32_t) {
    return window_field_getter(window, kWinHasBackColor);
}
extern "C" void windowBackColorSetter(Object* window, int32_t, int32_t color) {
    window_field_setter(window, kWinBackColor, uint32_t(color));
}
extern "C" int32_t windowBackColorGetter(Object* window, int32_t) {
    return int32_t(window_field_getter(window, kWinBackColor));
}
extern "C" void windowBackdropSetter(Object* window, int32_t, Object* picture) {
    window_field_setter(window, kWinBackdrop, word_of(picture));
}
// Returns a locked reference, as window_field_getter does for objects.
extern "C" Object* windowBackdropGetter(Object* window, int32_t) {
    return pointer_of<Object>(window_field_getter(window, kWinBackdrop));
}
extern "C" void windowFullScreenSetter(Object* window, int32_t, bool value) {
    window_field_setter(window, kWinFullScreen, value);
}
extern "C" bool windowFullScreenGetter(Object* window, int32_t) {
    return window_field_getter(window, kWinFullScreen);
}
extern "C" void windowVisibleSetter(Object* window, int32_t, bool value) {
    window_field_setter(window, kWinVisible, value);
}
extern "C" bool windowVisibleGetter(Object* window, int32_t) {
    return window_field_getter(window, kWinVisible);
}
extern "C" void windowBalloonHelpSetter(Object* window, int32_t, String* text) {
    window_field_setter(window, kWinBalloonHelp, word_of(text));
}
extern "C" void windowMenuBarVisibleSetter(Object* window, int32_t, bool value) {
    window_field_setter(window, kWinMenuBarVisible, value);
}
// The count is the number of entries in the window's control map.
extern "C" int32_t windowControlCountGetter(Object* window, int32_t) {
    return int32_t(window_field_getter(window, kWinControlCount));
}
