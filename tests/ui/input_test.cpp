// The mouse, keyboard and screen entries, the face names of control text,
// the menu bar seam and the end of the last window.
#include "window_fixture.h"

#include "runtime/ui/window_state.h"

using namespace ui_fixture;
namespace backend = platform::backend;

namespace {

TEST(InputEntries, ScreensExistOnlyInRange) {
    rt::Object* screen = getScreen(0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screenWidthGetter(screen, 0), 1024);
    EXPECT_EQ(screenHeightGetter(screen, 0), 768);
    EXPECT_GT(screenDepthGetter(screen, 0), 0);
    RuntimeUnlockObject(screen);
    EXPECT_EQ(getScreen(1), nullptr);
    EXPECT_EQ(getScreen(-1), nullptr);
    EXPECT_EQ(screenWidthGetter(nullptr, 0), 0);
}

// Mac key codes below 128, platform keys above ((code >> 16) - 1).
TEST(InputEntries, AsyncKeysTranslateMacintoshCodes) {
    fixture();
    rt::Object* keyboard = getKeyboardObject();
    struct Case {
        uint32_t held;
        int32_t code;
        bool down;
    } cases[] = {
        {'A', 0x00, true},
        {'A', 0x01, false},
        {'S', 0x01, true},
        {'M', 0x2E, true},
        {platform::key::escape, 0x35, true},
        {platform::key::up, 0x7E, true},
        {platform::key::f1 + 4, 0x60, true},
        {platform::key::numpad0 + 8, 0x5B, true},
        {'Q', ('Q' + 1) << 16, true},
        {'Q', 0x0A, false}, // unlisted
    };
    for (const Case& c : cases) {
        backend::input_key(c.held, true, false);
        EXPECT_EQ(keyboardAsyncKeyDown(keyboard, c.code), c.down) << std::hex << c.code;
        backend::input_key(c.held, false, false);
        EXPECT_FALSE(keyboardAsyncKeyDown(keyboard, c.code)) << std::hex << c.code;
    }
    backend::input_key(platform::key::right_shift, true, false);
    EXPECT_TRUE(asyncModifierKeyGetter(keyboard, 512));
    EXPECT_FALSE(asyncModifierKeyGetter(keyboard, 4096));
    EXPECT_FALSE(asyncModifierKeyGetter(keyboard, 7));
    backend::input_key(platform::key::right_shift, false, false);
    EXPECT_FALSE(asyncModifierKeyGetter(keyboard, 512));
    RuntimeUnlockObject(keyboard);
}

TEST(InputEntries, TheSystemObjectReportsThePrimaryButton) {
    fixture();
    rt::Object* system = getSystemObject();
    ASSERT_NE(system, nullptr);
    rt::Object* w = create(kPlain);
    pass();
    EXPECT_FALSE(getMouseDown(system));
    backend::input_mouse_button(native_of(w), {5, 5}, 0, true);
    EXPECT_TRUE(getMouseDown(system));
    platform::Rect r = platform::window_rect(native_of(w));
    EXPECT_EQ(getMouseX(system), r.left + 5);
    backend::input_mouse_button(native_of(w), {5, 5}, 0, false);
    EXPECT_FALSE(getMouseDown(system));
    pass(2);
    close_all();
    RuntimeUnlockObject(w);
    RuntimeUnlockObject(system);
}

// The first document window takes the bar; a dialog and a second document
// window do not; once the holder closes, the next document window takes it.
TEST(MenuBar, TheFirstDocumentWindowTakesIt) {
    fixture(); // installs the modules, whose menus would replace the services below
    static std::vector<platform::WindowId> holders;
    rt::ui::MenuServices menus;
    menus.attach_menu_bar = [](platform::WindowId native) {
        holders.push_back(native);
        return true;
    };
    rt::ui::set_menu_services(menus);
    rt::Object* main = create(kMain);
    rt::Object* dialog = create(kDialog);
    rt::Object* plain = create(kPlain);
    EXPECT_EQ(holders, std::vector<platform::WindowId>{native_of(main)});
    RuntimeCloseWindow(main);
    rt::Object* again = create(kPlain);
    EXPECT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders.back(), native_of(again));
    rt::ui::set_menu_services({});
    close_all();
    for (rt::Object* w : {main, dialog, plain, again})
        RuntimeUnlockObject(w);
}

// The loop ends when no window is left; hidden windows still count.
TEST(MainLoop, TheLastClosedWindowEndsIt) {
    fixture();
    auto exists = rt::runtime_hooks().any_window_exists;
    ASSERT_NE(exists, nullptr);
    rt::Object* w = create(kPlain);
    RuntimeHideWindow(w);
    EXPECT_TRUE(exists());
    backend::input_close_request(native_of(w));
    pass(2);
    EXPECT_FALSE(exists());
    EXPECT_EQ(fixture().slots[kPlain], nullptr);
    RuntimeUnlockObject(w);
}

} // namespace
