// Windows made from the fixture image's records: creation order, the
// control map, enclosing canvases, placement, resizing, closing and the
// modal pump.
#include "window_fixture.h"

#include "runtime/image/image.h"
#include "runtime/ui/description.h"
#include "runtime/ui/window_create.h"
#include "runtime/ui/window_state.h"

using namespace ui_fixture;
using rt::Object;

namespace {

// Each test starts with the image loaded and an empty log. TearDown closes every window first,
// then releases the references open() collected, since create hands the test a new reference for
// each window.
class Windows : public testing::Test {
  protected:
    void SetUp() override {
        fixture();
        clear_log();
    }
    void TearDown() override {
        close_all();
        for (Object* w : m_windows)
            RuntimeUnlockObject(w);
    }
    Object* open(WindowNumber n) {
        Object* w = create(n);
        if (w)
            m_windows.push_back(w);
        return w;
    }
    // The key is a runtime string released right after the lookup.
    Object* control(Object* window, const char* name) {
        rt::String* key = rt::make_string(name);
        Object* found = RuntimeControlFetch(window, key);
        RuntimeUnlockString(key);
        return found;
    }
    std::vector<Object*> m_windows;
};

// Controls open in the order of the window's record, the timer TMidle included, and the window's
// own Open comes last. The check below requires every logged entry to have slot_was_set.
TEST_F(Windows, CreationOpensTheControlsInRecordOrderThenTheWindowWithTheSlotSet) {
    Object* w = open(kMain);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fixture().slots[kMain], w);
    const std::vector<std::string> expected = {
        "Open CVbig",   "Open CVcard$0", "Open CVcard$1", "Open CVcorner",
        "Open CVafter", "Open CVoff",    "Open TMidle",   "Open Wmain",
    };
    EXPECT_EQ(log_texts(), expected);
    for (int i = 0; i < fixture().count; ++i)
        EXPECT_TRUE(fixture().log[i].slot_was_set) << i;
}

TEST_F(Windows, ControlsAreKeyedByNameOrNameDollarIndexIgnoringCase) {
    Object* w = open(kMain);
    ASSERT_NE(w, nullptr);
    // A control array answers only to Name$Index, so the bare "CVcard" and the absent index 2 find
    // nothing. CVbig, whose Index -2147483648 matches what controls without an Index show in
    // array_names, answers to its plain name. Case is ignored: "CVCARD$1" finds CVcard$1.
    struct Case {
        const char* key;
        const char* found; // the control's own key, or nullptr
    } cases[] = {
        {"CVbig", "CVbig"},       {"cvbig", "CVbig"},         {"CVcard$0", "CVcard$0"},
        {"CVCARD$1", "CVcard$1"}, {"CVcard", nullptr},        {"CVcard$2", nullptr},
        {"TMidle", "TMidle"},     {"NoSuchControl", nullptr},
    };
    for (const Case& c : cases) {
        Object* found = control(w, c.key);
        EXPECT_EQ(found ? name_of(found) : std::string("nil"), c.found ? c.found : "nil") << c.key;
    }
    // Seven controls: CVbig, two CVcard entries, CVcorner, CVafter, CVoff and TMidle. A null key
    // references nothing.
    EXPECT_EQ(windowControlCountGetter(w, 0), 7);
    Object* referenced = RuntimeControlReference(w, nullptr);
    EXPECT_EQ(referenced, nullptr);
}

// CVbig, at 0,0 and 300 x 200, holds every canvas, so CVcard$0 at 10,10 is inside it. CVcorner at
// 250,150 also lies within CVafter, which spans 200 to 300 and 100 to 200, but only a canvas
// earlier in the record counts. The timer TMidle gets no enclosing canvas even though it sits at
// 0,0.
TEST_F(Windows, ACanvasListedEarlierThatHoldsAControlEnclosesIt) {
    Object* w = open(kMain);
    ASSERT_NE(w, nullptr);
    auto enclosing = [&](const char* name) {
        return name_of(rt::ui::control_state(control(w, name))->enclosing_canvas);
    };
    EXPECT_EQ(enclosing("CVbig"), "nil");
    EXPECT_EQ(enclosing("CVcard$0"), "CVbig");
    // CVafter holds CVcorner too, but comes after it in the record.
    EXPECT_EQ(enclosing("CVcorner"), "CVbig");
    EXPECT_EQ(enclosing("TMidle"), "nil");
}

// Each name appears once, in record order, with the index of its first entry: CVcard appears once
// with index 0, and controls without an Index carry -2147483648.
TEST_F(Windows, EachDistinctControlNameIsRecordedOnce) {
    Object* w = open(kMain);
    std::vector<std::string> names;
    for (const rt::ui::ControlArrayName& a : rt::ui::window_state(w)->array_names)
        names.push_back(a.name + "/" + std::to_string(a.first_index));
    EXPECT_EQ(names, (std::vector<std::string>{"CVbig/-2147483648", "CVcard/0",
                                               "CVcorner/-2147483648", "CVafter/-2147483648",
                                               "CVoff/-2147483648", "TMidle/-2147483648"}));
}

// The window entries change the native window as well as the property.
TEST_F(Windows, WindowEntriesReachTheNativeWindow) {
    // pass() applies the pending window changes before the native window is read.
    Object* w = open(kPlain);
    pass();
    platform::WindowId native = native_of(w);
    rt::String* title = rt::make_string("Renamed");
    windowTitleSetter(w, 0, title);
    RuntimeUnlockString(title);
    EXPECT_EQ(platform::window_title(native), "Renamed");
    rt::String* back = windowTitleGetter(w, 0);
    EXPECT_EQ(rt::string_view_of(back), "Renamed");
    RuntimeUnlockString(back);
    // Position index 0 is the left and 3 the height. The width stays the record's 160, giving left
    // 200, width 160 and height 40.
    windowPosSetter(w, 0, 200);
    windowPosSetter(w, 3, 40);
    platform::Rect r = platform::window_rect(native);
    EXPECT_EQ(std::vector<int>({r.left, r.right - r.left, r.bottom - r.top}),
              std::vector<int>({200, 160, 40}));
    auto pixel = [&] {
        platform::DcId dc = platform::get_window_dc(native);
        platform::Color c = 0;
        platform::get_pixel(dc, {2, 2}, c);
        platform::release_dc(dc);
        return c & 0xFFFFFF;
    };
    // The record's BackColor 13421823 is 0xCCCCFF. No pass() runs between the setters and the
    // reads, so each entry must repaint the native window at once.
    EXPECT_EQ(pixel(), 0xCCCCFFu);
    windowBackColorSetter(w, 0, 0x336699);
    EXPECT_EQ(pixel(), 0x336699u);
    windowHasBackColorSetter(w, 0, false);
    EXPECT_EQ(pixel(), 0xC0C0C0u); // the button face
    RuntimeHideWindow(w);
    EXPECT_FALSE(platform::is_visible(native));
    RuntimeShowWindow(w);
    EXPECT_TRUE(platform::is_visible(native));
}

TEST_F(Windows, PropertiesGoThroughTheDeclarationsOfTheClassChain) {
    Object* w = open(kMain);
    rt::ui::WindowState* s = rt::ui::window_state(w);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mac_proc_id, 7); // stored as MacProcID, declared MacProcId
    EXPECT_TRUE(s->grow_icon);
    EXPECT_EQ(s->title, "Main");
    rt::ui::ControlState* off = rt::ui::control_state(control(w, "CVoff"));
    EXPECT_FALSE(off->enabled); // "false" is not "True"
    EXPECT_EQ(ctlPosGetter(control(w, "CVcorner"), 0), 250);
    EXPECT_EQ(ctlPosGetter(control(w, "CVcorner"), 3), 40);
    // TMidle's record sets no Period, so the 1000 comes from the declarations rather than from the
    // record.
    EXPECT_EQ(timerPeriodGetter(control(w, "TMidle"), 0), 1000);
}

// A document window with Placement 0 takes its kind's placement 4; a
// movable modal one is centred a quarter of the free height down.
TEST_F(Windows, PlacementFollowsTheKind) {
    Object* main = open(kMain);
    Object* dialog = open(kDialog);
    ASSERT_TRUE(main && dialog);
    EXPECT_EQ(windowPosGetter(main, 0), 30);
    EXPECT_EQ(windowPosGetter(main, 1), 80);
    EXPECT_EQ(windowPosGetter(main, 2), 300);
    // The expected values take the screen as 1024 x 768, which puts the 200 x 100 dialog at left
    // 412 and top 167.
    EXPECT_EQ(windowPosGetter(dialog, 0), (1024 - 200) / 2);
    EXPECT_EQ(windowPosGetter(dialog, 1), (768 - 100) / 4);
    platform::Rect r = platform::window_rect(native_of(dialog));
    EXPECT_EQ(r.left, (1024 - 200) / 2);
    EXPECT_EQ(r.bottom - r.top, 100);
    // The dialog is owned by the document window.
    EXPECT_EQ(platform::owner_window(native_of(dialog)), native_of(main));
}

TEST_F(Windows, ResizingMovesOrStretchesLockedControlsWithinTheSizeLimits) {
    Object* w = open(kMain);
    pass();
    platform::WindowId native = native_of(w);
    // Growing from 300 x 200 to 400 x 260 adds 100 and 60. CVbig stretches to 400 x 260, and
    // CVcorner moves from 250,150 to 350,210.
    platform::backend::input_resized(native, 400, 260);
    pass(3);
    EXPECT_EQ(windowPosGetter(w, 2), 400);
    EXPECT_EQ(windowPosGetter(w, 3), 260);
    struct Case {
        const char* name;
        int left, top, width, height;
    } cases[] = {
        {"CVbig", 0, 0, 400, 260},      // all four locks: grows
        {"CVcorner", 350, 210, 40, 40}, // right and bottom: moves
        {"CVcard$0", 10, 10, 40, 60},   // none: stays
    };
    for (const Case& c : cases) {
        Object* ctl = control(w, c.name);
        EXPECT_EQ((std::vector<int>{ctlPosGetter(ctl, 0), ctlPosGetter(ctl, 1),
                                    ctlPosGetter(ctl, 2), ctlPosGetter(ctl, 3)}),
                  (std::vector<int>{c.left, c.top, c.width, c.height}))
            << c.name;
        // The pane's native rectangle must match the control's new position, so the child window
        // moves too.
        platform::Rect pane = platform::window_rect(rt::ui::control_state(ctl)->pane);
        EXPECT_EQ(pane.left, c.left) << c.name;
        EXPECT_EQ(pane.right - pane.left, c.width) << c.name;
    }
    EXPECT_NE(std::find(log_texts().begin(), log_texts().end(), "Resized Wmain"),
              log_texts().end());
    // Beyond MaxWidth and below MinHeight the window is held at its limits.
    platform::backend::input_resized(native, 900, 20);
    pass(3);
    // The requested 900 x 20 is held to MaxWidth 600 and MinHeight 80. The height change is then
    // 80 - 200 = -120, so CVcorner's top goes from 150 to 30.
    EXPECT_EQ(windowPosGetter(w, 2), 600);
    EXPECT_EQ(windowPosGetter(w, 3), 80);
    platform::Rect r = platform::window_rect(native);
    EXPECT_EQ(r.right - r.left, 600);
    EXPECT_EQ(r.bottom - r.top, 80);
    // The anchored controls followed the size the window kept.
    EXPECT_EQ(ctlPosGetter(control(w, "CVbig"), 2), 600);
    EXPECT_EQ(ctlPosGetter(control(w, "CVcorner"), 1), 150 + 80 - 200);
}

// Full screen puts the window at 0 with the screen's 1024 x 768 and ignores width changes
// meanwhile. Leaving it restores the record's 160, after which a width of 50 reaches the native
// window.
TEST_F(Windows, FullScreenFillsTheScreenIgnoresSizeChangesAndRestores) {
    Object* w = open(kPlain);
    windowFullScreenSetter(w, 0, true);
    EXPECT_EQ(windowPosGetter(w, 0), 0);
    EXPECT_EQ(windowPosGetter(w, 2), 1024);
    EXPECT_EQ(windowPosGetter(w, 3), 768);
    windowPosSetter(w, 2, 50);
    EXPECT_EQ(windowPosGetter(w, 2), 1024);
    windowFullScreenSetter(w, 0, false);
    EXPECT_EQ(windowPosGetter(w, 2), 160);
    windowPosSetter(w, 2, 50);
    EXPECT_EQ(windowPosGetter(w, 2), 50);
    EXPECT_EQ(platform::window_rect(native_of(w)).right - platform::window_rect(native_of(w)).left,
              50);
}

TEST_F(Windows, CancelCloseKeepsTheWindowOtherwiseControlsCloseBeforeTheWindow) {
    Object* w = open(kMain);
    clear_log();
    // With cancel_close set, the close stops after CancelClose and the native window survives.
    fixture().cancel_close = true;
    RuntimeCloseWindow(w);
    EXPECT_EQ(log_texts(), (std::vector<std::string>{"CancelClose Wmain"}));
    EXPECT_NE(native_of(w), 0u);
    clear_log();
    fixture().cancel_close = false;
    // Held so that the log can still name them after the window let go.
    std::vector<Object*> controls = rt::ui::window_state(w)->controls.in_order();
    for (Object* c : controls)
        RuntimeLockObject(c);
    RuntimeCloseWindow(w);
    std::vector<std::string> log = log_texts();
    for (Object* c : controls) {
        EXPECT_EQ(rt::ui::control_state(c)->pane, 0u);
        RuntimeUnlockObject(c);
    }
    // Canvases close in record order before the window. TMidle logs no Close because its class
    // TMlog declares only Open and Action.
    const std::vector<std::string> expected = {
        "CancelClose Wmain", "Close CVbig",   "Close CVcard$0", "Close CVcard$1",
        "Close CVcorner",    "Close CVafter", "Close CVoff",    "Close Wmain",
    };
    EXPECT_EQ(log, expected);
    // After a completed close, the native window, the slot and the control count are all cleared.
    EXPECT_EQ(native_of(w), 0u);
    EXPECT_EQ(fixture().slots[kMain], nullptr);
    EXPECT_EQ(windowControlCountGetter(w, 0), 0);
}

// While a movable modal window is up, a click on the window behind it is
// refused; once the dialog is hidden the click goes through.
TEST_F(Windows, ClicksBehindAVisibleModalWindowAreRefused) {
    Object* main = open(kMain);
    Object* dialog = open(kDialog);
    // pass(3) lets the dialog become the active window before the check.
    pass(3);
    ASSERT_EQ(platform::active_window(), native_of(dialog));
    fixture().mouse_down_result = false;
    // Sends a press and a release at 20,30 on Wmain, then counts how many times that MouseDown was
    // logged.
    auto click = [&] {
        clear_log();
        platform::backend::input_mouse_button(native_of(main), {20, 30}, 0, true);
        platform::backend::input_mouse_button(native_of(main), {20, 30}, 0, false);
        pass(3);
        std::vector<std::string> log = log_texts();
        return std::count(log.begin(), log.end(), "MouseDown Wmain 20,30");
    };
    EXPECT_EQ(click(), 0);
    RuntimeHideWindow(dialog);
    pass();
    EXPECT_EQ(click(), 1);
}

// Wmodal is hidden in its record. RuntimeShowModal returns only once the TMclose timer's Action
// has run and hidden it, so that Action is the last log entry.
TEST_F(Windows, ShowModalReturnsOnceAHandlerHidesTheWindow) {
    Object* w = open(kModal);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(windowVisibleGetter(w, 0));
    RuntimeShowModal(w);
    EXPECT_FALSE(windowVisibleGetter(w, 0));
    EXPECT_NE(native_of(w), 0u); // hidden, not closed
    std::vector<std::string> log = log_texts();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Action TMclose");
}

// Damaged records and unknown classes give nil, clear the slot and leave no
// object behind.
TEST_F(Windows, ADamagedRecordCreatesNothing) {
    // One good description is built, and each case damages a copy of it or its written stream.
    rt::ui::WindowDescription good;
    good.class_number = 3; // Wmain
    good.properties = {{"Visible", "True"}};
    good.controls.push_back({4, {{"Name", "CV"}}});
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
    } cases[] = {
        {"truncated",
         [&] {
             auto s = rt::ui::write_window_description(good);
             // Dropping the last three bytes cuts the stream short.
             s.resize(s.size() - 3);
             return s;
         }()},
        {"unknown window class",
         [&] {
             auto d = good;
             d.class_number = 99;
             return rt::ui::write_window_description(d);
         }()},
        {"not a window class",
         [&] {
             auto d = good;
             d.class_number = 4; // CVboard
             return rt::ui::write_window_description(d);
         }()},
        {"unknown control class",
         [&] {
             auto d = good;
             // -1 names no class at all.
             d.controls[0].class_number = -1;
             return rt::ui::write_window_description(d);
         }()},
    };
    for (const Case& c : cases) {
        Object* before = rt::newest_live_object();
        int windows = rt::ui::open_window_count();
        // The slot starts non-null, so the check below proves a refused record clears it. An
        // unchanged newest_live_object shows that no object was left behind.
        Object* slot = before;
        Object* w = rt::ui::create_window_from_record(c.stream.data(), c.stream.size(), &slot);
        EXPECT_EQ(w, nullptr) << c.what;
        EXPECT_EQ(slot, nullptr) << c.what;
        EXPECT_EQ(rt::newest_live_object(), before) << c.what;
        EXPECT_EQ(rt::ui::open_window_count(), windows) << c.what;
    }
    // Every record cut short of its end is refused.
    std::vector<uint8_t> whole = rt::ui::write_window_description(good);
    // Every length from 0 up to one byte short of the whole stream must be refused without leaving
    // an object.
    for (size_t n = 0; n < whole.size(); ++n) {
        Object* before = rt::newest_live_object();
        Object* slot = nullptr;
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
        EXPECT_EQ(rt::ui::create_window_from_record(cut.data(), cut.size(), &slot), nullptr) << n;
        EXPECT_EQ(rt::newest_live_object(), before) << n;
    }
    // A record address outside the image's data is refused the same way.
    Object* slot = nullptr;
    // Eight bytes on the stack, not part of the image's data.
    uint8_t outside[8] = {4, 0, 0, 0, 0, 3, 0, 0};
    EXPECT_EQ(RuntimeCreateWindow(outside, &slot), nullptr);
}

} // namespace
