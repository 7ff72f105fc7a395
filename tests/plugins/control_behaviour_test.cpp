// Controls of a plug-in class in a window: the lamp plug-in's routines are
// called in order (made, drawn, pressed, dragged, released, destroyed), get
// window coordinates, draw on their pane, and a press the routine refuses
// reaches the window; description texts reach the lamp's properties
// converted by type, bad ones included.
#include "fixture_image.h"
#include "platform/backend.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using rt::Object;

// Runs a built image whose manifest puts two Lamp plug-in controls in a Wlamps window, then drives
// it with mouse input posted through the platform backend and checks the lamp plug-in's log, the
// pixels on its pane and the values its properties hold. The fixture loads the image, calls its
// entry to get the Lamps block, creates the window and pumps messages with pass; log and clear_log
// reach the plug-in's global LampLog and LampClear routines. The manifest's description texts,
// including malformed and unknown ones, are what the property test reads back. Tests that close
// the window themselves null the pointer, so TearDown does not close it a second time.
const std::string kManifest = R"(
[project]
entry = "lamp_main"

[[plugin]]
name = "lamp.so"
library = ")" LAMP_PLUGIN R"("

[[class]]
name = "Window"
builtin = true
[[class]]
name = "Lamp"
builtin = true
[[class]]
name = "Wlamps"
super = "Window"
size = 20
events = [{ name = "MouseDown", code = "Wlamps_MouseDown" }]

[[item]]
kind = "picture"
source = ")" PICTURE_PNG R"("

[[window]]
name = "Wlamps"
class = "Wlamps"
properties = [["Title", "Lamps"], ["Left", 0], ["Top", 0], ["Width", 120], ["Height", 40],
  ["Frame", 0], ["Visible", true]]
[[window.control]]
class = "Lamp"
properties = [["Name", "LPone"], ["Left", 10], ["Top", 10], ["Width", 40], ["Height", 20],
  ["Lit", "True"], ["Label", "one"], ["Level", "-2147483648"], ["Tint", "16711680"],
  ["Glyph", "1"], ["Fixed", "9"], ["NoSuchProperty", "5"]]
[[window.control]]
class = "Lamp"
properties = [["Name", "LPtwo"], ["Left", 60], ["Top", 10], ["Width", 40], ["Height", 20],
  ["Lit", "true"], ["Label", ""], ["Level", "  +12abc"], ["Tint", "abc"], ["Glyph", "99"]]
)";

// Matches the block the image's entry returns: the window class record, the slot
// RuntimeCreateWindow fills, and the click count and last coordinates the window's MouseDown
// leaves; field order must follow the image's layout.
struct Lamps {
    const void* record;
    Object* window;
    int window_clicks;
    int last_x, last_y;
};

void no_op(void*) {
}

// Runs the given number of rounds, each draining pending messages and then running one loop
// iteration, with a do-nothing periodic task of period 1 registered meanwhile; windows are
// repainted at the end so pixel reads see the latest drawing.
void pass(int times = 2) {
    rt::PeriodicTask* keep_turning = rt::add_periodic_task(no_op, nullptr, 1);
    for (int i = 0; i < times; ++i) {
        platform::Message m;
        while (platform::peek_message(m)) {
            if (m.kind != platform::msg::quit)
                platform::dispatch_message(m);
        }
        rt::run_loop_iteration();
    }
    rt::remove_periodic_task(keep_turning);
    platform::backend::update_all_windows();
}

struct ControlBehaviour : testing::Test {
    fixture::TempFolder data_home;
    fixture::Loaded image;
    Lamps* lamps = nullptr;
    Object* window = nullptr;
    platform::WindowId native = 0;

    void SetUp() override {
        // Points XDG_DATA_HOME at a temporary folder so anything written under the user data
        // directory stays inside it.
        setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
        rt::install_runtime_modules();
        rt::plugins::reset_plugin_registry();
        image = fixture::load(FIXTURE_LAMP_IMAGE, kManifest);
        ASSERT_TRUE(image.entry);
        lamps = reinterpret_cast<Lamps* (*)()>(image.entry)();
        // Parks the cursor at 3000,3000, outside the 120 by 40 window at 0,0, so no lamp lies
        // under the pointer before a test moves it.
        platform::set_cursor_pos({3000, 3000});
        window = RuntimeCreateWindow(lamps->record, &lamps->window);
        ASSERT_TRUE(window);
        native = rt::ui::window_state(window)->native;
        // The extra passes let the create and draw calls happen before any test reads the log.
        pass(3);
    }
    void TearDown() override {
        if (window) {
            RuntimeCloseWindow(window);
            RuntimeUnlockObject(window);
        }
        pass();
    }

    static std::string log() {
        void* routine = nullptr;
        EXPECT_TRUE(rt::plugins::resolve_plugin_member("", "LampLog", routine));
        rt::String* s = reinterpret_cast<rt::String* (*)()>(routine)();
        std::string text = rt::to_std_string(s);
        RuntimeUnlockString(s);
        return text;
    }
    static void clear_log() {
        void* routine = nullptr;
        EXPECT_TRUE(rt::plugins::resolve_plugin_member("", "LampClear", routine));
        reinterpret_cast<void (*)()>(routine)();
    }
    Object* lamp(const char* name) {
        rt::String* key = rt::make_string(name);
        Object* found = RuntimeControlFetch(window, key);
        RuntimeUnlockString(key);
        return found;
    }
    // Input is posted relative to the window frame: the client point is mapped to the screen and
    // the frame's origin subtracted; for example, client 20,15 with the client area at screen 2,24
    // and the frame at 0,0 gives 22,39.
    platform::Point frame_point(int32_t x, int32_t y) {
        platform::Point screen = platform::client_to_screen(native, {x, y});
        platform::Rect frame = platform::window_rect(native);
        return {screen.x - frame.left, screen.y - frame.top};
    }
    // Press and release are posted in separate passes, so the plug-in logs the press, a drag at
    // the same point, and then the release.
    void click(int32_t x, int32_t y) {
        platform::backend::input_mouse_move(native, frame_point(x, y));
        platform::backend::input_mouse_button(native, frame_point(x, y), 0, true);
        pass();
        platform::backend::input_mouse_button(native, frame_point(x, y), 0, false);
        pass();
    }
};

TEST_F(ControlBehaviour, RoutinesAreCalledInOrderWithWindowCoordinates) {
    std::string made = log();
    // rfind starting at 0 checks that the log begins with this text, so both lamps were created
    // and drawn before anything else was logged.
    EXPECT_EQ(made.rfind("create create draw", 0), 0u) << made;
    EXPECT_EQ(made.find("destroy"), std::string::npos) << made;

    // Left half of LPone: taken, tracked and released there.
    clear_log();
    click(20, 15);
    EXPECT_EQ(log(), "down 20,15 drag 20,15 up 20,15");
    EXPECT_EQ(lamps->window_clicks, 0);

    // Right half: refused, so the window's MouseDown gets it.
    clear_log();
    // x 45 lies in the right half of LPone, which spans 10 to 50; the window receives the press at
    // the same window coordinate.
    click(45, 15);
    EXPECT_EQ(log(), "down 45,15 refused");
    EXPECT_EQ(lamps->window_clicks, 1);
    EXPECT_EQ(lamps->last_x, 45);

    clear_log();
    // Closing the window destroys both lamps, and the null keeps TearDown from closing it again.
    RuntimeCloseWindow(window);
    RuntimeUnlockObject(window);
    window = nullptr;
    pass();
    EXPECT_EQ(log(), "destroy destroy");
}

// The draw routine's Graphics takes window coordinates and draws on the
// lamp's own pane.
TEST_F(ControlBehaviour, TheDrawRoutinePaintsThePane) {
    // LPone's control handle is its own native pane, so 0,0 and 39,19 are the corners of the 40 by
    // 20 lamp, both expected in its Tint of 0xFF0000.
    platform::WindowId pane = platform::WindowId(VELTGetControlHandle(lamp("LPone")));
    ASSERT_NE(pane, 0u);
    platform::DcId dc = platform::get_window_dc(pane);
    platform::Color c = 0;
    EXPECT_TRUE(platform::get_pixel(dc, {0, 0}, c));
    EXPECT_EQ(c & 0xFFFFFF, 0xFF0000u);
    EXPECT_TRUE(platform::get_pixel(dc, {39, 19}, c));
    EXPECT_EQ(c & 0xFFFFFF, 0xFF0000u);
    platform::release_dc(dc);
}

// Description texts converted by the property's type: Integer and Color
// wrap and stop at the first non-digit, Boolean is "True" in any case, a
// Picture is a project item (nil when there is none); read-only and unknown
// names are passed over.
TEST_F(ControlBehaviour, DescriptionTextsReachThePropertiesByType) {
    const rt::plugins::PluginClass* cls = rt::plugins::find_plugin_class("Lamp");
    ASSERT_TRUE(cls);
    // Calls a property's getter directly with its stored parameter and reads the result as a
    // 32-bit word, whatever the property's type.
    auto word = [&](const char* control, const char* property) {
        const rt::plugins::PluginProperty* p = rt::plugins::find_plugin_property(cls, property);
        EXPECT_TRUE(p) << property;
        return reinterpret_cast<uint32_t (*)(Object*, int32_t)>(p->getter)(lamp(control),
                                                                           p->parameter);
    };
    struct Case {
        const char* control;
        const char* property;
        uint32_t expected;
    };
    // "-2147483648" wraps to 0x80000000; "  +12abc" passes the spaces and sign and stops at "a",
    // giving 12; "abc" has no digits, so Tint is 0; "True" and "true" both give 1; Fixed was given
    // 9 but keeps 7.
    const Case kCases[] = {
        {"LPone", "Level", 0x80000000u},
        {"LPtwo", "Level", 12},
        {"LPone", "Lit", 1},
        {"LPtwo", "Lit", 1},
        {"LPone", "Tint", 0xFF0000},
        {"LPtwo", "Tint", 0},
        {"LPone", "Fixed", 7},
    };
    // Expected values of 0 or 1 are compared on the low byte only, all others on the full word.
    for (const Case& c : kCases)
        EXPECT_EQ(word(c.control, c.property) & (c.expected <= 1 ? 0xFFu : ~0u), c.expected)
            << c.control << "." << c.property;

    // Glyph "1" names project item 1, the manifest's picture, which comes back as an object
    // reference that the test then unlocks.
    uint32_t glyph = word("LPone", "Glyph");
    EXPECT_EQ(glyph, uint32_t(reinterpret_cast<uintptr_t>(rt::project_item(1))));
    RuntimeUnlockObject(reinterpret_cast<Object*>(uintptr_t(glyph)));
    EXPECT_EQ(word("LPtwo", "Glyph"), 0u) << "no item 99";

    // Each Label comes back as a String the caller unlocks; the empty description gives an empty
    // String.
    for (auto [control, text] : {std::pair{"LPone", "one"}, std::pair{"LPtwo", ""}}) {
        auto* s = reinterpret_cast<rt::String*>(uintptr_t(word(control, "Label")));
        EXPECT_EQ(rt::to_std_string(s), text);
        RuntimeUnlockString(s);
    }
}

// The Strings and objects the runtime's field setters keep are dropped
// when the control goes (the plug-in never sees them released).
TEST_F(ControlBehaviour, ReferencesKeptByFieldSettersGoWithTheControl) {
    const rt::plugins::PluginClass* cls = rt::plugins::find_plugin_class("Lamp");
    const rt::plugins::PluginProperty* label = rt::plugins::find_plugin_property(cls, "Label");
    ASSERT_TRUE(label && label->kept_by_runtime);
    Object* picture = rt::project_item(1);
    int32_t picture_refs = picture->refs; // LPone's Glyph among them
    rt::String* text = rt::make_string("kept");
    reinterpret_cast<void (*)(Object*, int32_t, rt::String*)>(label->setter)(
        lamp("LPone"), label->parameter, text);
    // One reference is the test's own, the other is the one the setter kept.
    EXPECT_EQ(text->refs, 2);
    RuntimeCloseWindow(window);
    RuntimeUnlockObject(window);
    window = nullptr;
    pass();
    // Closing the window drops the Label's kept String and LPone's reference to the Glyph picture,
    // one reference each.
    EXPECT_EQ(text->refs, 1);
    EXPECT_EQ(picture->refs, picture_refs - 1);
    RuntimeUnlockString(text);
}

} // namespace
