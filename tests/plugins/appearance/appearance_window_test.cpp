// The appearance window: bevelkit installed from a fixture image, its eight
// controls made from a window description, drawn by the plug-in on the
// headless platform and driven with the mouse; the control entries with
// good and bad arguments.
#include "../../image/fixture_image.h"
#include "platform/backend.h"
#include "platform/menus/menus.h"
#include "platform/platform.h"
#include "runtime/core/core.h"
#include "runtime/graphics/graphics.h"
#include "runtime/modules.h"
#include "runtime/objects/objects.h"
#include "runtime/plugins/plugins.h"
#include "runtime/ui/ui.h"
#include "runtime/ui/window_state.h"

#include "png_reader.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using test_support::read_rgb;

using rt::Object;

struct Appearance {
    const void* record;
    Object* window;
    char log[256];
    int length;
    int last_x, last_y;
    bool answer;
};

constexpr platform::Color kShadow = 0x808080, kHighlight = 0xFFFFFF, kFace = 0xC0C0C0;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The program's manifest, made to load in-process: the fixture's entry,
// the icon and the library by absolute path.
std::string manifest() {
    std::ifstream file(APPEARANCE_DIR "/appearance.toml");
    std::stringstream text;
    text << file.rdbuf();
    std::string m =
        replaced(text.str(), "entry = \"appearance_main\"", "entry = \"appearance_fixture\"");
    m = replaced(m, "source = \"icon.png\"", "source = \"" APPEARANCE_DIR "/icon.png\"");
    return replaced(m, "name = \"bevelkit.so\"",
                    "name = \"bevelkit.so\"\nlibrary = \"" BEVELKIT "\"");
}

Appearance& fixture() {
    static Appearance* loaded = [] {
        static fixture::TempFolder data_home;
        setenv("XDG_DATA_HOME", data_home.path().c_str(), 1);
        rt::install_runtime_modules();
        static fixture::Loaded image = fixture::load(FIXTURE_APPEARANCE, manifest());
        return reinterpret_cast<Appearance* (*)()>(image.entry)();
    }();
    return *loaded;
}

void no_op(void*) {
}

// Passes of the main loop: pending windows shown, queued messages handled,
// the mouse tracked, periodic tasks run, invalid areas painted.
void pass(int times = 1) {
    rt::PeriodicTask* keep_turning = rt::add_periodic_task(no_op, nullptr, 1);
    for (int i = 0; i < times; ++i) {
        // A pass takes one message; the rest of the queue goes first.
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

// Key input goes through the loop's own passes, one message each, so that
// the runtime's keyboard filter (accelerators) sees it.
void key_passes(int messages) {
    rt::PeriodicTask* keep_turning = rt::add_periodic_task(no_op, nullptr, 1);
    for (int i = 0; i < messages + 1; ++i)
        rt::run_loop_iteration();
    rt::remove_periodic_task(keep_turning);
    platform::backend::update_all_windows();
}

template <typename F> F member(const char* cls, const char* name) {
    void* routine = nullptr;
    EXPECT_TRUE(rt::plugins::resolve_plugin_member(cls, name, routine)) << cls << "!" << name;
    return reinterpret_cast<F>(routine);
}

class AppearanceWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Appearance& f = fixture();
        f.length = 0;
        f.answer = true;
        platform::set_cursor_pos({3000, 3000});
        m_window = RuntimeCreateWindow(f.record, &f.window);
        ASSERT_NE(m_window, nullptr);
        m_native = rt::ui::window_state(m_window)->native;
        pass(3);
    }
    void TearDown() override {
        if (m_window)
            RuntimeCloseWindow(m_window);
        RuntimeUnlockObject(m_window);
        pass();
    }

    Object* control(const char* name) {
        rt::String* key = rt::make_string(name);
        Object* found = RuntimeControlFetch(m_window, key);
        RuntimeUnlockString(key);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A pixel of the window as shown, its panes included (from a snapshot).
    platform::Color pixel(int32_t x, int32_t y) {
        // One file per process: ctest runs these tests side by side.
        const std::string path =
            SNAPSHOT_DIR "/appearance-pixels-" + std::to_string(getpid()) + ".png";
        std::string error;
        EXPECT_TRUE(platform::headless::snapshot(m_native, path, error)) << error;
        int32_t width = 0, height = 0;
        std::vector<uint8_t> rgb = read_rgb(path, width, height);
        std::remove(path.c_str());
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << x << "," << y << " lies outside the window";
            return 0xDEADBEEF;
        }
        const uint8_t* at = &rgb[size_t(y * width + x) * 3];
        return platform::rgb(at[0], at[1], at[2]);
    }
    // Mouse input at client coordinates of the window.
    platform::Point frame_point(int32_t x, int32_t y) {
        platform::Point screen = platform::client_to_screen(m_native, {x, y});
        platform::Rect frame = platform::window_rect(m_native);
        return {screen.x - frame.left, screen.y - frame.top};
    }
    void down(int32_t x, int32_t y) {
        platform::backend::input_mouse_move(m_native, frame_point(x, y));
        platform::backend::input_mouse_button(m_native, frame_point(x, y), 0, true);
        pass();
    }
    void move(int32_t x, int32_t y) {
        platform::backend::input_mouse_move(m_native, frame_point(x, y));
        pass();
    }
    void up(int32_t x, int32_t y) {
        platform::backend::input_mouse_button(m_native, frame_point(x, y), 0, false);
        pass(2);
    }
    void click(int32_t x, int32_t y) {
        down(x, y);
        up(x, y);
    }
    std::string log() { return std::string(fixture().log, size_t(fixture().length)); }

    Object* m_window = nullptr;
    platform::WindowId m_native = 0;
};

// A separator 4 high and 471 wide at (10, 150) is horizontal: the shadow
// line on row 152 (the middle of 150 and 154), the highlight line on 153,
// both from x = 10 to 480. One 4 wide and 120 high at (340, 10) is
// vertical: columns 342 and 343 from y = 10 to 129.
TEST_F(AppearanceWindow, SeparatorsDrawTwoLinesThroughTheirMiddle) {
    struct Case {
        const char* what;
        int32_t x, y;
        platform::Color expected;
    };
    const Case kCases[] = {
        {"horizontal: shadow, first pixel", 10, 152, kShadow},
        {"horizontal: shadow, last pixel", 480, 152, kShadow},
        {"horizontal: highlight", 200, 153, kHighlight},
        {"horizontal: highlight, last pixel", 480, 153, kHighlight},
        {"horizontal: above the lines", 200, 151, kFace},
        {"horizontal: top row", 200, 150, kFace},
        {"horizontal: right of the end", 481, 152, kFace},
        {"vertical: shadow, top", 342, 10, kShadow},
        {"vertical: shadow, bottom", 342, 129, kShadow},
        {"vertical: highlight", 343, 60, kHighlight},
        {"vertical: left of the lines", 341, 60, kFace},
        {"vertical: right of the lines", 344, 60, kFace},
        {"vertical: below the end", 342, 130, kFace},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(pixel(c.x, c.y), c.expected) << c.what;
}

// The whole window against a reference reviewed by eye.
// QUILLMOOR_UPDATE_REFERENCES=1 rewrites it (look at it before committing).
TEST_F(AppearanceWindow, SnapshotMatchesTheReference) {
    const std::string snapshot = SNAPSHOT_DIR "/appearance-window.png";
    const std::string reference = APPEARANCE_DIR "/appearance-window.png";
    std::string error;
    ASSERT_TRUE(platform::headless::snapshot(m_native, snapshot, error)) << error;
    if (std::getenv("QUILLMOOR_UPDATE_REFERENCES"))
        ASSERT_TRUE(platform::headless::snapshot(m_native, reference, error)) << error;
    int32_t width = 0, height = 0, reference_width = 0, reference_height = 0;
    std::vector<uint8_t> seen = read_rgb(snapshot, width, height);
    std::vector<uint8_t> expected = read_rgb(reference, reference_width, reference_height);
    ASSERT_EQ(reference_width, width) << reference;
    ASSERT_EQ(reference_height, height);
    // Glyph edges may differ a little between FreeType versions; everything
    // else must match exactly.
    int differing = 0;
    for (size_t i = 0; i < seen.size(); i += 3) {
        int diff = 0;
        for (int k = 0; k < 3; ++k)
            diff = std::max(diff, std::abs(int(seen[i + k]) - int(expected[i + k])));
        differing += diff > 0;
    }
    EXPECT_LE(differing, 60) << "see " << snapshot;
}

// The description's texts reach the plug-in's properties converted by type;
// the getters and setters the image binds through "!" imports read and
// change them.
TEST_F(AppearanceWindow, PropertiesFromTheDescriptionAndThroughTheAccessors) {
    using IntGet = int32_t (*)(Object*, int32_t);
    using IntSet = void (*)(Object*, int32_t, int32_t);
    struct Case {
        const char* control;
        const char* cls;
        const char* property;
        int32_t from_description;
        int32_t set_to;
    };
    const Case kCases[] = {
        {"BBtoggle", "BevelButton", "Bevel", 1, 2},
        {"BBtoggle", "BevelButton", "ButtonType", 1, 0},
        {"BBicon", "BevelButton", "CaptionPlacement", 3, 1},
        {"BBicon", "BevelButton", "HasMenu", 1, 2},
        {"BBon", "BevelButton", "TextSize", 0, 14},
        {"PAsouth", "PopupArrow", "Facing", 3, 1},
        {"PAsmall", "PopupArrow", "Facing", 6, -5},
        {"DTclosed", "DisclosureTriangle", "Facing", 0, 1},
    };
    for (const Case& c : kCases) {
        Object* o = control(c.control);
        std::string get = std::string(c.property) + ".get", set = std::string(c.property) + ".set";
        auto getter = member<IntGet>(c.cls, get.c_str());
        auto setter = member<IntSet>(c.cls, set.c_str());
        ASSERT_TRUE(getter && setter) << c.property;
        // The accessors' parameter is what resolution gave the property.
        const rt::plugins::PluginProperty* p =
            rt::plugins::find_plugin_property(rt::plugins::find_plugin_class(c.cls), c.property);
        ASSERT_TRUE(p);
        EXPECT_EQ(getter(o, p->parameter), c.from_description) << c.control << "." << c.property;
        setter(o, p->parameter, c.set_to);
        EXPECT_EQ(getter(o, p->parameter), c.set_to) << c.control << "." << c.property;
    }

    using BoolGet = bool (*)(Object*, int32_t);
    const rt::plugins::PluginProperty* value =
        rt::plugins::find_plugin_property(rt::plugins::find_plugin_class("BevelButton"), "Value");
    auto value_of = reinterpret_cast<BoolGet>(value->getter);
    EXPECT_FALSE(value_of(control("BBtoggle"), value->parameter));
    EXPECT_TRUE(value_of(control("BBon"), value->parameter));

    using StringGet = rt::String* (*)(Object*, int32_t);
    const rt::plugins::PluginProperty* caption =
        rt::plugins::find_plugin_property(rt::plugins::find_plugin_class("BevelButton"), "Caption");
    rt::String* text =
        reinterpret_cast<StringGet>(caption->getter)(control("BBtoggle"), caption->parameter);
    EXPECT_EQ(rt::to_std_string(text), "&Toggle");
    RuntimeUnlockString(text);

    // Picture properties take the project item the description names.
    using ObjectGet = Object* (*)(Object*, int32_t);
    for (auto [name, cls, property] : {std::tuple{"BBicon", "BevelButton", "Icon"},
                                       std::tuple{"IWicon", "ImageWell", "Image"}}) {
        const rt::plugins::PluginProperty* p =
            rt::plugins::find_plugin_property(rt::plugins::find_plugin_class(cls), property);
        ASSERT_TRUE(p) << property;
        Object* picture = reinterpret_cast<ObjectGet>(p->getter)(control(name), p->parameter);
        EXPECT_EQ(picture, rt::project_item(1)) << name;
        RuntimeUnlockObject(picture);
    }
}

// A property flagged to redraw repaints the control: opening the triangle
// turns it to point down, so its lowest rows fill.
TEST_F(AppearanceWindow, RedrawingPropertiesRepaintTheControl) {
    const rt::plugins::PluginProperty* value = rt::plugins::find_plugin_property(
        rt::plugins::find_plugin_class("DisclosureTriangle"), "Value");
    ASSERT_TRUE(value);
    auto set = reinterpret_cast<void (*)(Object*, int32_t, bool)>(value->setter);
    // DTclosed at (160, 100), 12 x 12: a triangle of 6 rows round (165,
    // 105). Pointing right its tip is column 168; pointing down its widest
    // row is 103, from 160 to 170, outlined in black.
    EXPECT_EQ(pixel(168, 105), 0x000000u) << "the closed triangle's tip";
    EXPECT_EQ(pixel(169, 103), kFace) << "right of a right-pointing triangle";
    set(control("DTclosed"), value->parameter, true);
    pass();
    EXPECT_EQ(pixel(169, 103), 0x000000u) << "the open triangle's widest row";
    EXPECT_EQ(pixel(165, 104), kShadow) << "its grey inside";
    EXPECT_EQ(pixel(165, 108), 0x000000u) << "its tip";
}

// Clicks reach the plug-in's routines, which raise the application's events
// in order: Action after a release inside, nothing after one outside.
TEST_F(AppearanceWindow, ClicksRaiseTheControlsEventsInOrder) {
    const rt::plugins::PluginProperty* value =
        rt::plugins::find_plugin_property(rt::plugins::find_plugin_class("BevelButton"), "Value");
    auto value_of = reinterpret_cast<bool (*)(Object*, int32_t)>(value->getter);
    Object* toggle = control("BBtoggle");

    click(40, 20);
    EXPECT_EQ(log(), "A");
    EXPECT_TRUE(value_of(toggle, value->parameter)) << "ButtonType 1 toggles";
    click(40, 20);
    EXPECT_EQ(log(), "AA");
    EXPECT_FALSE(value_of(toggle, value->parameter));

    // Pressed, dragged off and released outside: no Action, no change.
    down(40, 20);
    EXPECT_NE(pixel(12, 12), kHighlight) << "drawn pressed";
    move(40, 60);
    EXPECT_EQ(pixel(10, 10), kHighlight) << "drawn released while the mouse is outside";
    up(40, 60);
    EXPECT_EQ(log(), "AA");
    EXPECT_FALSE(value_of(toggle, value->parameter));

    click(165, 105); // the closed triangle
    EXPECT_EQ(log(), "AAT");
    down(165, 105);
    move(100, 200);
    up(100, 200);
    EXPECT_EQ(log(), "AAT") << "released off the triangle";
}

// The image well hands the mouse to the application's handlers in control
// coordinates; a MouseDown answering false gets no drag or release.
TEST_F(AppearanceWindow, TheImageWellPassesTheMouseToTheApplication) {
    down(240, 80);
    EXPECT_EQ(log().substr(0, 1), "w");
    EXPECT_EQ(fixture().last_x, 10);
    EXPECT_EQ(fixture().last_y, 10);
    move(250, 90);
    up(250, 90);
    std::string seen = log();
    ASSERT_GE(seen.size(), 3u) << seen;
    EXPECT_EQ(seen.front(), 'w');
    EXPECT_EQ(seen.back(), 'u');
    EXPECT_EQ(seen.substr(1, seen.size() - 2).find_first_not_of('g'), std::string::npos) << seen;
    EXPECT_EQ(fixture().last_x, 20);
    EXPECT_EQ(fixture().last_y, 20);

    fixture().length = 0;
    fixture().answer = false;
    click(240, 80);
    EXPECT_EQ(log(), "w");
}

// Holding the upper half fires Up at once, then again after more than 25
// periods of 16 ms; moving to the lower half stops it; the lower half
// fires Down.
TEST_F(AppearanceWindow, LittleArrowsRepeatWhileHeld) {
    down(316, 15);
    EXPECT_EQ(log(), "U");
    platform::headless::advance_clock(200);
    move(316, 16);
    EXPECT_EQ(log(), "U") << "still inside the initial delay";
    platform::headless::advance_clock(300);
    move(316, 15);
    platform::headless::advance_clock(20);
    move(316, 16);
    EXPECT_EQ(log(), "UUU");
    move(316, 28); // the lower half
    platform::headless::advance_clock(100);
    move(316, 29);
    EXPECT_EQ(log(), "UUU");
    up(316, 29);
    click(316, 28);
    EXPECT_EQ(log(), "UUUD");
}

// The bevel button with rows opens its menu on a press instead of tracking
// (choosing from it is checked end to end on the sdl backend, where a user
// can reach the menu). A release that is not on a row dismisses it: MenuValue
// keeps its value, no Action fires, and the press is over.
TEST_F(AppearanceWindow, ADismissedBevelButtonMenuChangesNothing) {
    const rt::plugins::PluginProperty* menu_value = rt::plugins::find_plugin_property(
        rt::plugins::find_plugin_class("BevelButton"), "MenuValue");
    ASSERT_TRUE(menu_value);
    auto value_of = reinterpret_cast<int32_t (*)(Object*, int32_t)>(menu_value->getter);
    Object* button = control("BBicon");
    EXPECT_EQ(value_of(button, menu_value->parameter), 2);
    platform::backend::input_mouse_move(m_native, frame_point(140, 30));
    platform::backend::input_mouse_button(m_native, frame_point(140, 30), 0, true);
    platform::backend::input_mouse_button(m_native, frame_point(140, 30), 0, false);
    pass(3);
    EXPECT_EQ(value_of(button, menu_value->parameter), 2);
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(rt::runtime_hooks().mouse_captured());
    EXPECT_FALSE(platform::menus::menu_open());
}

// The chasing arrows turn on idle while their window is active, and not
// while it is hidden.
TEST_F(AppearanceWindow, ChasingArrowsTurnOnlyWhileShown) {
    Object* arrows = control("CAbusy");
    auto* frame =
        static_cast<int32_t*>(PluginInstanceData(arrows, rt::find_builtin_class("ChasingArrows")));
    ASSERT_TRUE(frame);
    platform::set_active_window(m_native);
    pass();
    int32_t before = *frame;
    for (int i = 0; i < 3; ++i) {
        platform::headless::advance_clock(100);
        pass();
    }
    EXPECT_NE(*frame, before) << "active: turning";
    RuntimeHideWindow(m_window);
    pass();
    before = *frame;
    for (int i = 0; i < 3; ++i) {
        platform::headless::advance_clock(100);
        pass();
    }
    EXPECT_EQ(*frame, before) << "hidden: still";
}

// The control entries answer for controls and refuse everything else.
TEST_F(AppearanceWindow, ControlEntriesWithGoodAndBadArguments) {
    Object* wide = control("SPwide");
    VELTRect r = {-1, -1, -1, -1};
    ASSERT_TRUE(PluginGetControlBounds(wide, &r));
    EXPECT_EQ(r.top, 150);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.bottom, 154);
    EXPECT_EQ(r.right, 481);
    EXPECT_EQ(uint32_t(VELTGetWindowHandle(wide)), m_native);
    EXPECT_NE(VELTGetControlHandle(wide), 0);
    EXPECT_EQ(GetControlHWND(wide), VELTGetControlHandle(wide));
    EXPECT_TRUE(GetControlVisible(wide));
    SetControlVisible(wide, false);
    EXPECT_FALSE(GetControlVisible(wide));
    pass();
    EXPECT_EQ(pixel(200, 152), kFace) << "a hidden separator leaves the window's face";
    SetControlVisible(wide, true);
    pass();
    EXPECT_EQ(pixel(200, 152), kShadow);

    Object* g = VELTGetControlGraphics(wide);
    ASSERT_TRUE(g);
    EXPECT_NE(VELTGraphicsDC(g), 0);
    // Window coordinates: this fills the separator's left end, not the
    // window's corner.
    graphicsForeColorSetter(g, 0, RuntimeRGB(255, 0, 0));
    RuntimeGraphicsFillRect(g, 10, 150, 2, 2);
    RuntimeUnlockObject(g);
    EXPECT_EQ(pixel(10, 150), 0xFF0000u);
    EXPECT_EQ(pixel(1, 1), kFace);
    const VELTRect left_end = {150, 10, 152, 12};
    VELTInvalidateControlRect(wide, &left_end);
    pass();
    EXPECT_EQ(pixel(10, 150), kFace) << "repainted";

    // nil, a window and a Picture are no controls; a rectangle that is
    // empty or turned over asks for nothing.
    Object* not_controls[] = {nullptr, m_window, rt::project_item(1)};
    for (Object* o : not_controls) {
        VELTRect untouched = {7, 7, 7, 7};
        EXPECT_FALSE(PluginGetControlBounds(o, &untouched));
        EXPECT_EQ(untouched.top, 7);
        EXPECT_EQ(VELTGetControlGraphics(o), nullptr);
        EXPECT_EQ(VELTGetWindowHandle(o), 0);
        EXPECT_EQ(VELTGetControlHandle(o), 0);
        EXPECT_FALSE(GetControlVisible(o));
        VELTSetControlAccelerator(o, 'A');
        EXPECT_FALSE(VELTControlWindowActive(o));
        SetControlVisible(o, true);
        VELTInvalidateControl(o);
        VELTInvalidateControlRect(o, &left_end);
        EXPECT_EQ(VELTGraphicsDC(o), 0);
    }
    EXPECT_FALSE(PluginGetControlBounds(wide, nullptr));
    const VELTRect turned = {160, 480, 150, 10};
    VELTInvalidateControlRect(wide, &turned);
    VELTInvalidateControlRect(wide, nullptr);
    pass();
    EXPECT_EQ(pixel(200, 152), kShadow);
}

} // namespace

// Alt and the letter after "&" in a bevel button's caption push it as a
// click would, while its window is active and it is shown and enabled; the
// caption set through its accessor moves the accelerator.
TEST_F(AppearanceWindow, AltAndTheCaptionsLetterPushTheBevelButton) {
    namespace key = platform::key;
    Object* toggle = control("BBtoggle");
    const rt::plugins::PluginProperty* caption =
        rt::plugins::find_plugin_property(rt::plugins::find_plugin_class("BevelButton"), "Caption");
    const rt::plugins::PluginProperty* value =
        rt::plugins::find_plugin_property(rt::plugins::find_plugin_class("BevelButton"), "Value");
    auto set_caption = [&](const char* text) {
        rt::String* s = rt::make_string(text);
        reinterpret_cast<void (*)(Object*, int32_t, rt::String*)>(caption->setter)(
            toggle, caption->parameter, s);
        RuntimeUnlockString(s);
    };
    auto value_of = [&] {
        return reinterpret_cast<bool (*)(Object*, int32_t)>(value->getter)(toggle,
                                                                           value->parameter);
    };
    auto press = [&](bool alt, uint32_t letter) {
        if (alt)
            platform::backend::input_key(key::left_alt, true, false);
        platform::backend::input_key(letter, true, false);
        platform::backend::input_key(letter, false, false);
        if (alt)
            platform::backend::input_key(key::left_alt, false, false);
        key_passes(alt ? 4 : 2);
    };
    platform::set_active_window(m_native);
    pass();

    struct Step {
        const char* what;
        const char* caption; // nullptr: leave it
        bool alt;
        char letter;
        bool visible, enabled;
        const char* log;
        bool value;
    };
    const Step steps[] = {
        {"Alt+T pushes (ButtonType 1 toggles)", nullptr, true, 'T', true, true, "A", true},
        {"again: toggled back", nullptr, true, 'T', true, true, "AA", false},
        {"T without Alt does nothing", nullptr, false, 'T', true, true, "AA", false},
        {"Alt+X: no button has it", nullptr, true, 'X', true, true, "AA", false},
        {"caption \"&Xylo\": Alt+T no longer", "&Xylo", true, 'T', true, true, "AA", false},
        {"... Alt+X now", nullptr, true, 'X', true, true, "AAA", true},
        {"\"A&&B\" has none", "A&&B", true, 'B', true, true, "AAA", true},
        {"\"Mi&x 2\" is Alt+X", "Mi&x 2", true, 'X', true, true, "AAAA", false},
        {"hidden: nothing", nullptr, true, 'X', false, true, "AAAA", false},
        {"disabled: nothing", nullptr, true, 'X', true, false, "AAAA", false},
        {"shown and enabled again", "&Toggle", true, 'T', true, true, "AAAAA", true},
    };
    for (const Step& s : steps) {
        if (s.caption)
            set_caption(s.caption);
        ControlVisibleSetter(toggle, 0, s.visible);
        controlEnabledSetter(toggle, 0, s.enabled);
        pass();
        press(s.alt, uint32_t(s.letter));
        EXPECT_EQ(log(), s.log) << s.what;
        EXPECT_EQ(value_of(), s.value) << s.what;
    }

    // A press while Alt and the letter are held (their key-down pushed it
    // once already) is pushed at once, not at its release; the release adds
    // nothing.
    platform::backend::input_key(key::left_alt, true, false);
    platform::backend::input_key('T', true, false);
    key_passes(2);
    EXPECT_EQ(log(), "AAAAAA") << "the key-down";
    down(40, 20);
    EXPECT_EQ(log(), "AAAAAAA") << "pushed on the press";
    EXPECT_TRUE(value_of());
    platform::backend::input_key('T', false, false);
    platform::backend::input_key(key::left_alt, false, false);
    key_passes(2);
    up(40, 20);
    EXPECT_EQ(log(), "AAAAAAA") << "nothing more at the release";
    EXPECT_TRUE(value_of());
}

// The caption is the button's to keep: what a description set is replaced
// and dropped, and the last one goes with the button (checked by the
// references of a String set through the accessor).
TEST_F(AppearanceWindow, TheBevelButtonKeepsItsCaptionsReference) {
    const rt::plugins::PluginProperty* caption =
        rt::plugins::find_plugin_property(rt::plugins::find_plugin_class("BevelButton"), "Caption");
    auto set = reinterpret_cast<void (*)(Object*, int32_t, rt::String*)>(caption->setter);
    rt::String* text = rt::make_string("&Kept");
    set(control("BBtoggle"), caption->parameter, text);
    EXPECT_EQ(text->refs, 2);
    set(control("BBtoggle"), caption->parameter, nullptr);
    EXPECT_EQ(text->refs, 1);
    set(control("BBtoggle"), caption->parameter, text);
    RuntimeCloseWindow(m_window);
    pass();
    EXPECT_EQ(text->refs, 1) << "dropped when the button went";
    RuntimeUnlockString(text);
}
