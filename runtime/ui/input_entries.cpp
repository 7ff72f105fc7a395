// The mouse, keyboard, screen and cursor entries the application polls.
#include "runtime/objects/objects.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/windows.h"

namespace rt::ui {
namespace {

namespace key = platform::key;

// Macintosh virtual key codes 0-127 as platform virtual keys; 0 = none.
constexpr uint8_t kMacKeys[128] = {
    'A',
    'S',
    'D',
    'F',
    'H',
    'G',
    'Z',
    'X', // 00-07
    'C',
    'V',
    0,
    'B',
    'Q',
    'W',
    'E',
    'R', // 08-0F
    'Y',
    'T',
    '1',
    '2',
    '3',
    '4',
    '6',
    '5', // 10-17
    0xBB,
    '9',
    '7',
    0xBD,
    '8',
    '0',
    0xDD,
    'O', // 18-1F
    'U',
    0xDB,
    'I',
    'P',
    key::enter,
    'L',
    'J',
    0xDE, // 20-27
    'K',
    0xBA,
    0xDC,
    0xBC,
    0xBF,
    'N',
    'M',
    0xBE, // 28-2F
    key::tab,
    key::space,
    0xC0,
    key::backspace,
    0,
    key::escape,
    0,
    key::left_super, // 30-37
    key::left_shift,
    key::caps_lock,
    key::left_alt,
    key::left_control,
    key::right_shift,
    key::right_alt,
    key::right_control,
    0, // 38-3F
    0,
    key::decimal,
    0,
    key::multiply,
    0,
    key::add,
    0,
    key::num_lock, // 40-47
    0,
    0,
    0,
    key::divide,
    key::enter,
    0,
    key::subtract,
    0, // 48-4F
    0,
    0xBB,
    key::numpad0,
    key::numpad0 + 1,
    key::numpad0 + 2,
    key::numpad0 + 3,
    key::numpad0 + 4,
    key::numpad0 + 5, // 50-57
    key::numpad0 + 6,
    key::numpad0 + 7,
    0,
    key::numpad0 + 8,
    key::numpad0 + 9,
    0,
    0,
    0, // 58-5F
    key::f1 + 4,
    key::f1 + 5,
    key::f1 + 6,
    key::f1 + 2,
    key::f1 + 7,
    key::f1 + 8,
    0,
    key::f1 + 10, // 60-67
    0,
    key::print_screen,
    0,
    key::scroll_lock,
    0,
    key::f1 + 9,
    0,
    key::f1 + 11, // 68-6F
    0,
    key::pause,
    key::insert,
    key::home,
    key::page_up,
    key::del,
    key::f1 + 3,
    key::end, // 70-77
    key::f1 + 1,
    key::page_down,
    key::f1,
    key::left,
    key::right,
    key::down,
    key::up,
    0, // 78-7F
};

// The 32-bit word right after the Object header: getScreen stores a screen index there and
// getArrowCursor a system cursor id.
int32_t& object_word(Object* object) {
    return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(object) + sizeof(Object));
}

// Refuses objects that are not screens before using their word as an index; the platform is asked
// afresh on each call.
bool screen_of(Object* screen, platform::ScreenInfo& out) {
    if (!object_isa(screen, screen_class()))
        return false;
    return platform::screen_info(object_word(screen), out);
}

} // namespace

// Codes 0-127 are Macintosh key codes; above, (code >> 16) - 1 is the
// platform virtual key.
uint32_t virtual_key_of_code(int32_t code) {
    // Example: code 0x00420000 is above 127, so the key is (0x42) - 1 = 0x41; a negative code
    // gives 0.
    if (code >= 0 && code < 128)
        return kMacKeys[code];
    if (code > 127)
        return (uint32_t(code) >> 16) - 1;
    return 0;
}

} // namespace rt::ui

using namespace rt;
using namespace rt::ui;

extern "C" Object* getArrowCursor() {
    Object* cursor = new_object(mouse_cursor_class());
    // The new cursor object holds the platform's arrow cursor id in its word.
    object_word(cursor) = int32_t(platform::system_cursor(platform::SystemCursor::arrow));
    return cursor;
}

// Stores the cursor and shows it at once when the mouse is over the window.
extern "C" void formMouseCursorSetter(Object* window, int32_t, Object* cursor) {
    WindowState* w = window_state(window);
    if (!w)
        return;
    Object* old = w->mouse_cursor;
    // The new cursor is locked before the old one is unlocked, so assigning the same cursor twice
    // does not release it in between.
    w->mouse_cursor = RuntimeLockObject(cursor);
    RuntimeUnlockObject(old);
    // A null or non-cursor object gives id 0, which is shown as the arrow below.
    uint32_t id =
        cursor && object_isa(cursor, mouse_cursor_class()) ? uint32_t(object_word(cursor)) : 0;
    // Changes the visible cursor only when the window under the pointer belongs to this window's
    // top level; otherwise it is just stored.
    platform::WindowId under = platform::window_at(platform::cursor_pos());
    if (w->native && under && platform::top_level_of(under) == w->native)
        platform::set_cursor(id ? id : platform::system_cursor(platform::SystemCursor::arrow));
}

extern "C" bool getMouseDown(Object*) {
    // Reads the left button's current state, not the queued mouse events.
    return platform::async_key_down(platform::key::mouse_left);
}

extern "C" int32_t getMouseX(Object*) {
    return platform::cursor_pos().x;
}
extern "C" int32_t getMouseY(Object*) {
    return platform::cursor_pos().y;
}

extern "C" Object* getKeyboardObject() {
    return new_object(keyboard_class());
}
extern "C" Object* getSystemObject() {
    return new_object(system_class());
}

extern "C" bool keyboardAsyncKeyDown(Object*, int32_t code) {
    // A code that maps to 0 returns false without asking the platform.
    uint32_t vk = virtual_key_of_code(code);
    return vk && platform::async_key_down(vk);
}

extern "C" bool asyncModifierKeyGetter(Object*, int32_t selector) {
    // Each selector picks one modifier: 512 Shift, 4096 Control, 2048 Alt, 256 either Super key;
    // any other selector is false.
    switch (selector) {
    case 512:
        return platform::async_key_down(platform::key::shift);
    case 4096:
        return platform::async_key_down(platform::key::control);
    case 2048:
        return platform::async_key_down(platform::key::alt);
    case 256:
        return platform::async_key_down(platform::key::left_super) ||
               platform::async_key_down(platform::key::right_super);
    default:
        return false;
    }
}

extern "C" Object* getScreen(int32_t index) {
    // Out-of-range indexes give nullptr; only the index is stored, so the getters below read
    // current screen data each time.
    if (index < 0 || index >= platform::screen_count())
        return nullptr;
    Object* screen = new_object(screen_class());
    object_word(screen) = index;
    return screen;
}

extern "C" int32_t screenWidthGetter(Object* screen, int32_t) {
    platform::ScreenInfo s;
    // Non-screen objects, and screens the platform cannot describe, report 0.
    return screen_of(screen, s) ? s.bounds.width() : 0;
}

extern "C" int32_t screenHeightGetter(Object* screen, int32_t) {
    platform::ScreenInfo s;
    return screen_of(screen, s) ? s.bounds.height() : 0;
}

extern "C" int32_t screenDepthGetter(Object* screen, int32_t) {
    platform::ScreenInfo s;
    return screen_of(screen, s) ? s.depth : 0;
}
