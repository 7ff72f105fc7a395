// Events from the platform to the fixture image's handlers: clicks, capture
// and drags, enter/exit/move, painting, keys and timers on the headless
// clock.
#include "window_fixture.h"

#include "runtime/ui/mouse.h"
#include "runtime/ui/ui_classes.h"
#include "runtime/ui/window_state.h"

using namespace ui_fixture;
using rt::Object;
namespace backend = platform::backend;

namespace {

class Events : public testing::Test {
  protected:
    void SetUp() override {
        fixture();
        // The cursor starts away from every window, as the poll last saw it.
        platform::set_cursor_pos({2000, 2000});
        pass();
        m_window = create(m_which);
        ASSERT_NE(m_window, nullptr);
        pass(2); // shown and painted
        clear_log();
    }
    void TearDown() override {
        close_all();
        RuntimeUnlockObject(m_window);
    }
    platform::WindowId top() { return native_of(m_window); }
    void down(int x, int y, int button = 0) {
        backend::input_mouse_button(top(), {x, y}, button, true);
    }
    void up(int x, int y, int button = 0) {
        backend::input_mouse_button(top(), {x, y}, button, false);
    }
    void move(int x, int y) { backend::input_mouse_move(top(), {x, y}); }
    // The log without the poll's enter, exit and move events.
    std::vector<std::string> clicks() {
        std::vector<std::string> out;
        for (const std::string& e : log_texts()) {
            if (e.rfind("MouseEnter", 0) && e.rfind("MouseExit", 0) && e.rfind("MouseMove", 0))
                out.push_back(e);
        }
        return out;
    }
    Object* control(const char* name) {
        rt::String* key = rt::make_string(name);
        Object* found = RuntimeControlFetch(m_window, key);
        RuntimeUnlockString(key);
        return found;
    }

    WindowNumber m_which = kMain;
    Object* m_window = nullptr;
};

// The canvas whose MouseDown returned true gets MouseDrag on every pass,
// moved or not and wherever the cursor is, then MouseUp; nothing else sees
// the mouse meanwhile.
TEST_F(Events, ATrueMouseDownCapturesTheMouseUntilRelease) {
    down(20, 30);
    pass();
    EXPECT_TRUE(rt::ui::mouse_captured());
    pass(2);
    move(200, 150);
    pass();
    move(-5, 400);
    pass();
    up(-5, 400);
    pass();
    EXPECT_FALSE(rt::ui::mouse_captured());
    const std::vector<std::string> expected = {
        "MouseDown CVcard$0 10,20",   "MouseDrag CVcard$0 10,20",   "MouseDrag CVcard$0 10,20",
        "MouseDrag CVcard$0 190,140", "MouseDrag CVcard$0 -15,390", "MouseDrag CVcard$0 -15,390",
        "MouseUp CVcard$0 -15,390",
    };
    EXPECT_EQ(clicks(), expected);
}

// A false MouseDown is offered on to the canvases below and the window; no
// one is captured and no MouseDrag or MouseUp follows.
TEST_F(Events, AFalseMouseDownGoesOnToThePanesBelowAndTheWindow) {
    fixture().mouse_down_result = false;
    down(20, 30);
    pass(2);
    up(20, 30);
    pass();
    const std::vector<std::string> expected = {
        "MouseDown CVcard$0 10,20",
        "MouseDown CVbig 20,30",
        "MouseDown Wmain 20,30",
    };
    EXPECT_EQ(clicks(), expected);
    EXPECT_FALSE(rt::ui::mouse_captured());
}

TEST_F(Events, AWindowWhoseMouseDownReturnsTrueGetsTheDragAndRelease) {
    fixture().mouse_down_result = false;
    fixture().window_mouse_down_result = true;
    down(20, 30);
    pass(2);
    up(25, 35);
    pass();
    const std::vector<std::string> expected = {
        "MouseDown CVcard$0 10,20", "MouseDown CVbig 20,30", "MouseDown Wmain 20,30",
        "MouseDrag Wmain 20,30",    "MouseDrag Wmain 25,35", "MouseUp Wmain 25,35",
    };
    EXPECT_EQ(clicks(), expected);
}

TEST_F(Events, ADisabledCanvasNeverTakesAClick) {
    fixture().mouse_down_result = false;
    down(130, 20);
    pass();
    up(130, 20);
    pass();
    EXPECT_EQ(clicks(),
              (std::vector<std::string>{"MouseDown CVbig 130,20", "MouseDown Wmain 130,20"}));
}

TEST_F(Events, ClicksRecordModifiersAndRightButtons) {
    fixture().mouse_down_result = false;
    backend::input_key(platform::key::left_control, true, false);
    backend::input_key(platform::key::left_shift, true, false);
    pass();
    down(20, 30, 1);
    pass();
    up(20, 30, 1);
    backend::input_key(platform::key::left_shift, false, false);
    backend::input_key(platform::key::left_control, false, false);
    pass(2);
    const rt::ui::MouseState& mouse = rt::ui::mouse_state();
    EXPECT_EQ(mouse.modifiers, rt::ui::kClickControl | rt::ui::kClickShift);
    EXPECT_TRUE(mouse.right_click);
}

// Moving over the window: the window is entered, each canvas under the
// cursor is entered and moved over; leaving a canvas exits it.
TEST_F(Events, TheMousePollEntersMovesAndExitsCanvases) {
    move(20, 30);
    pass();
    move(70, 30);
    pass();
    const std::vector<std::string> expected = {
        "MouseEnter CVbig",         "MouseMove CVbig 20,30",    "MouseEnter CVcard$0",
        "MouseMove CVcard$0 10,20", "MouseExit CVcard$0",       "MouseMove CVbig 70,30",
        "MouseEnter CVcard$1",      "MouseMove CVcard$1 10,20",
    };
    EXPECT_EQ(log_texts(), expected);
}

TEST_F(Events, ADoubleClickIsRememberedAsSuch) {
    fixture().mouse_down_result = false;
    platform::send_message(top(), platform::msg::left_double, 0, 0, 20, 30);
    EXPECT_TRUE(rt::ui::mouse_state().double_click);
    EXPECT_EQ(clicks().back(), "MouseDown Wmain 20,30");
    platform::send_message(top(), platform::msg::left_down, 0, 0, 20, 30);
    EXPECT_FALSE(rt::ui::mouse_state().double_click);
}

// A canvas draws its backdrop first, then raises Paint: the picture service
// sees the log as it was before the Paint handler wrote to it.
TEST_F(Events, ACanvasDrawsItsBackdropThenPaints) {
    static std::vector<int> drawn_at;
    static std::vector<int> clip;
    drawn_at.clear();
    rt::ui::GraphicsServices services;
    services.draw_picture = [](rt::Object*, platform::DcId, int32_t, int32_t, int32_t w,
                               int32_t h) {
        drawn_at.push_back(fixture().count);
        clip = {w, h};
    };
    rt::ui::set_graphics_services(services);
    rt::Object* picture = rt::new_object(rt::object_class());
    rt::Object* canvas = control("CVcard$1");
    canvasBackdropSetter(canvas, 0, picture);
    clear_log();
    drawn_at.clear();
    RuntimeControlRefresh(canvas);
    rt::ui::set_graphics_services({});
    EXPECT_EQ(drawn_at, std::vector<int>{0});
    EXPECT_EQ(clip, (std::vector<int>{40, 60}));
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"Paint CVcard$1"}));
    canvasBackdropSetter(canvas, 0, nullptr);
    EXPECT_EQ(picture->refs, 1); // the canvas let go of it
    RuntimeUnlockObject(picture);
}

TEST_F(Events, RefreshPaintsTheCanvasAtOnce) {
    RuntimeControlRefresh(control("CVcard$1"));
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"Paint CVcard$1"}));
    clear_log();
    ControlVisibleSetter(control("CVcard$1"), 0, false);
    RuntimeControlRefresh(control("CVcard$1"));
    EXPECT_TRUE(log_texts().empty());
}

TEST_F(Events, KeysReachTheWindowsKeyDown) {
    platform::set_active_window(top());
    backend::input_key('A', true, false);
    backend::input_key('A', false, false);
    pass(3);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"KeyDown Wmain"}));
}

// A key that matches an accelerator is consumed before KeyDown.
TEST_F(Events, AcceleratorsTakeTheirShortcutBeforeKeyDown) {
    static int runs = 0;
    runs = 0;
    int context = 0;
    rt::ui::add_accelerator(
        "ctrl+n", [](void*) { return ++runs > 0; }, &context);
    platform::set_active_window(top());
    backend::input_key(platform::key::left_control, true, false);
    backend::input_key('N', true, false);
    backend::input_key('N', false, false);
    backend::input_key(platform::key::left_control, false, false);
    pass(4);
    rt::ui::remove_accelerators(&context);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log_texts().empty());
    backend::input_key('N', true, false);
    backend::input_key('N', false, false);
    pass(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"KeyDown Wmain"}));
}

// Over the window (and its canvases) the window's MouseCursor shows; once
// it is nil the arrow does.
TEST_F(Events, TheWindowsCursorIsShownOverIt) {
    platform::CursorId cross = platform::system_cursor(platform::SystemCursor::cross);
    platform::CursorId arrow = platform::system_cursor(platform::SystemCursor::arrow);
    rt::Object* cursor = rt::new_object(rt::ui::mouse_cursor_class());
    *reinterpret_cast<platform::CursorId*>(reinterpret_cast<char*>(cursor) + 16) = cross;
    formMouseCursorSetter(m_window, 0, cursor);
    move(30, 40);
    pass();
    EXPECT_EQ(platform::current_cursor(), cross);
    move(150, 150);
    pass();
    EXPECT_EQ(platform::current_cursor(), cross);
    formMouseCursorSetter(m_window, 0, nullptr);
    move(31, 40);
    pass();
    EXPECT_EQ(platform::current_cursor(), arrow);
    EXPECT_EQ(cursor->refs, 1);
    RuntimeUnlockObject(cursor);
}

class Timers : public Events {
  protected:
    Timers() { m_which = kTimers; }
    // Runs passes while the virtual clock moves `ms` on.
    void run_for(uint32_t ms) {
        for (uint32_t t = 0; t < ms; t += 10) {
            platform::headless::advance_clock(10);
            pass();
        }
    }
    // Passes until `ms` virtual milliseconds have gone since `start`.
    void run_until(uint32_t start, uint32_t ms) {
        do {
            platform::headless::advance_clock(1);
            pass();
        } while (rt::millisecond_count() - start < ms);
    }
    int count(const std::string& text) {
        std::vector<std::string> log = log_texts();
        return int(std::count(log.begin(), log.end(), text));
    }
};

TEST_F(Timers, ASingleTimerFiresOnceAndIsOffInsideItsAction) {
    run_for(300);
    EXPECT_EQ(count("Action TMsingle"), 1);
    for (int i = 0; i < fixture().count; ++i) {
        if (name_of(fixture().log[i].object) == "TMsingle") {
            EXPECT_EQ(fixture().log[i].a, 0); // Mode as the handler read it
        }
    }
    EXPECT_EQ(timerModeGetter(control("TMsingle"), 0), 0);
}

TEST_F(Timers, AMultipleTimerFiresEveryPeriod) {
    run_for(300);
    int fired = count("Action TMmulti");
    EXPECT_GE(fired, 5); // reading the headless clock moves it on a little
    EXPECT_LE(fired, 7);
    timerModeSetter(control("TMmulti"), 0, 0);
    clear_log();
    run_for(200);
    EXPECT_EQ(count("Action TMmulti"), 0);
}

TEST_F(Timers, PeriodsBelowOneAreOneAndAPeriodWithModeOffOnlyStores) {
    Object* silent = control("TMsilent");
    EXPECT_EQ(timerPeriodGetter(silent, 0), 1);
    timerPeriodSetter(silent, 0, 0);
    EXPECT_EQ(timerPeriodGetter(silent, 0), 1);
    Object* single = control("TMsingle");
    timerModeSetter(single, 0, 0);
    timerPeriodSetter(single, 0, 20);
    run_for(100);
    EXPECT_EQ(count("Action TMsingle"), 0);
}

// An armed single timer keeps its start: a longer period moves the expiry
// to start + new period; one shorter than the time gone fires at once.
TEST_F(Timers, ChangingThePeriodReArmsForWhatRemains) {
    timerModeSetter(control("TMmulti"), 0, 0);
    Object* single = control("TMsingle");
    uint32_t start = rt::millisecond_count();
    timerModeSetter(single, 0, 1);
    run_until(start, 60);
    timerPeriodSetter(single, 0, 200);
    run_until(start, 190);
    EXPECT_EQ(count("Action TMsingle"), 0);
    run_until(start, 215);
    EXPECT_EQ(count("Action TMsingle"), 1);
    clear_log();
    start = rt::millisecond_count();
    timerModeSetter(single, 0, 1);
    run_until(start, 50);
    timerPeriodSetter(single, 0, 10);
    run_until(start, 55);
    EXPECT_EQ(count("Action TMsingle"), 1);
}

class PlainWindow : public Events {
  protected:
    PlainWindow() { m_which = kPlain; }
};

TEST_F(PlainWindow, PaintingDrawsTheWindowThenItsCanvas) {
    formRefresh(m_window);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"Paint Wplain", "Paint CVpad"}));
}

// The window shows its back colour; its snapshot is kept for a look.
TEST_F(PlainWindow, TheSnapshotShowsTheBackColour) {
    pass(2);
    // Beside the canvas, and inside it: a canvas with nothing to draw shows
    // its window's background.
    platform::WindowId pane = rt::ui::control_state(control("CVpad"))->pane;
    for (platform::WindowId target : {top(), pane}) {
        platform::DcId dc = platform::get_window_dc(target);
        platform::Color c = 0;
        EXPECT_TRUE(platform::get_pixel(dc, {5, 5}, c));
        EXPECT_EQ(c & 0xFFFFFF, 0xCCCCFFu) << (target == pane ? "canvas" : "window");
        platform::release_dc(dc);
    }
    std::string error;
    EXPECT_TRUE(platform::headless::snapshot(top(), SNAPSHOT_DIR "/plain-window.png", error))
        << error;
}

} // namespace
