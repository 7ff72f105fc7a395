/*
 * Tests how the headless platform routes mouse and key input: backend::input_* calls inject
 * events, drain() dispatches them, and the procedures made by InputTest::window append each mouse,
 * key and character message to `seen`. Mouse coordinates arrive relative to the receiving window,
 * so each expected point is the injected point minus that window's offset. Tests drain and clear
 * `seen` after creating windows so creation messages stay out of the comparison, then drain again
 * after injecting, because input is queued rather than delivered at once.
 */
#include "platform_fixture.h"

#include <memory>

using namespace platform;

namespace {
// One recorded message: receiver, kind and x, y. The defaulted == lets whole vectors be compared
// with EXPECT_EQ. For key messages x holds the modifier bits, as
// KeyMessagesCarryTheModifiersOfTheirMoment shows.
struct Seen {
    WindowId window;
    uint32_t kind;
    int32_t x, y;
    bool operator==(const Seen&) const = default;
};

// Windows whose procedures record mouse and key messages.
class InputTest : public HeadlessTest {
  protected:
    // Appended to by every window's procedure in dispatch order; tests clear it just before the
    // input they check.
    std::vector<Seen> seen;

    // Creates a window (parent 0 for top level) whose procedure records input messages and then
    // passes every message to default_window_proc, so the platform's default handling still runs.
    WindowId window(WindowId parent, Rect r, uint32_t styles = style::visible) {
        WindowSpec spec;
        spec.parent = parent;
        spec.rect = r;
        spec.styles = styles;
        // Captures `this`, so the recorded messages land in the fixture's own `seen`.
        spec.proc = [this](const Message& m) {
            // The mouse_move..wheel range includes the button messages, as the left_down and
            // left_up expectations below rely on; the three keyboard kinds are added by name.
            if ((m.kind >= msg::mouse_move && m.kind <= msg::wheel) || m.kind == msg::key_down ||
                m.kind == msg::key_up || m.kind == msg::char_input)
                seen.push_back({m.window, m.kind, m.x, m.y});
            return default_window_proc(m);
        };
        std::string error;
        return create_window(spec, error);
    }

    // A press then a release at the same point, given in the client coordinates of `top`; button 0
    // produces the left_* messages.
    void click(WindowId top, Point p, int button = 0) {
        backend::input_mouse_button(top, p, button, true);
        backend::input_mouse_button(top, p, button, false);
    }
};
} // namespace

// The child starts at {50,40}, so {60,45} arrives as {10,5}. {5,5} lies on the disabled child, so
// `top` gets it unchanged; {190,10} is outside both children.
TEST_F(InputTest, ClicksGoToTheDeepestWindowInItsCoordinates) {
    WindowId top = window(0, {100, 100, 300, 300});
    WindowId child = window(top, {50, 40, 150, 140});
    // `off` matters only because its rect covers {5,5}; the (void) cast below keeps it from
    // counting as unused.
    WindowId off = window(top, {0, 0, 10, 10}, style::visible | style::disabled);
    drain();
    seen.clear();
    click(top, {60, 45});  // inside the child
    click(top, {5, 5});    // disabled child: its parent takes it
    click(top, {190, 10}); // the top itself
    drain();
    std::vector<Seen> expected = {
        {child, msg::left_down, 10, 5}, {child, msg::left_up, 10, 5},
        {top, msg::left_down, 5, 5},    {top, msg::left_up, 5, 5},
        {top, msg::left_down, 190, 10}, {top, msg::left_up, 190, 10},
    };
    EXPECT_EQ(seen, expected);
    (void)off;
}

// With capture on the child at {50,50}, a move at {10,20} in `top` reaches the child as {-40,-30},
// a point outside its own rect. The release is injected without a press and still goes to the
// child.
TEST_F(InputTest, CaptureGetsTheMouseEverywhere) {
    WindowId top = window(0, {0, 0, 200, 200});
    WindowId child = window(top, {50, 50, 100, 100});
    drain();
    set_capture(child);
    seen.clear();
    backend::input_mouse_move(top, {10, 20});
    backend::input_mouse_button(top, {10, 20}, 0, false);
    drain();
    std::vector<Seen> expected = {{child, msg::mouse_move, -40, -30},
                                  {child, msg::left_up, -40, -30}};
    EXPECT_EQ(seen, expected);
    release_capture();
    // capture_window gives 0 once capture is released.
    EXPECT_EQ(capture_window(), 0u);
}

// Each case clicks at {10,10}, advances the headless clock by gap_ms and presses again. Only the
// same button, soon and near, gives left_double: 100 ms and a 2-pixel offset pass, while 600 ms or
// a 20-pixel horizontal move do not.
TEST_F(InputTest, DoubleClickNeedsTheSameButtonSoonAndClose) {
    struct Case {
        const char* what;
        uint32_t gap_ms;
        Point second;
        int second_button;
        uint32_t expected;
    };
    const Case cases[] = {
        {"quick and close", 100, {12, 12}, 0, msg::left_double},
        {"too slow", 600, {10, 10}, 0, msg::left_down},
        {"too far", 100, {30, 10}, 0, msg::left_down},
        {"other button", 100, {10, 10}, 1, msg::right_down},
    };
    for (const Case& c : cases) {
        WindowId top = window(0, {0, 0, 100, 100});
        drain();
        click(top, {10, 10});
        drain();
        headless::advance_clock(c.gap_ms);
        seen.clear();
        backend::input_mouse_button(top, c.second, c.second_button, true);
        drain();
        // ASSERT ends the whole test if no message was recorded, so seen[0] below is never read
        // from an empty vector.
        ASSERT_FALSE(seen.empty()) << c.what;
        EXPECT_EQ(seen[0].kind, c.expected) << c.what;
        // Destroying the window and advancing 1000 ms keeps this case's clicks from pairing with
        // the next case's first click.
        destroy_window(top);
        headless::advance_clock(1000);
    }
}

// Three presses with no releases and no clock advance: the second pairs with the first into a
// double click, and the third pairs with nothing, so it is a plain down again.
TEST_F(InputTest, ThirdClickStartsOver) {
    WindowId top = window(0, {0, 0, 100, 100});
    drain();
    seen.clear();
    for (int i = 0; i < 3; ++i)
        backend::input_mouse_button(top, {5, 5}, 0, true);
    drain();
    std::vector<uint32_t> kinds;
    for (const Seen& s : seen)
        kinds.push_back(s.kind);
    EXPECT_EQ(kinds, (std::vector<uint32_t>{msg::left_down, msg::left_double, msg::left_down}));
}

// After the owner is disabled, its clicks reach no procedure, and the second top-level window is
// expected to be the active one.
TEST_F(InputTest, OwnerOfAModalWindowTakesNoClicks) {
    WindowId owner = window(0, {0, 0, 200, 200});
    WindowId dialog = window(0, {50, 50, 150, 150});
    enable_window(owner, false);
    drain();
    seen.clear();
    click(owner, {10, 10});
    drain();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(active_window(), dialog);
}

// The procedure answers mouse_activate with mouse_activate_refuse; the click must then produce no
// left_down and leave `other` active.
TEST_F(InputTest, RefusedActivationDiscardsTheClick) {
    WindowSpec spec;
    spec.rect = {0, 0, 100, 100};
    // The window outlives this body (the fixture destroys it), so its
    // procedure must not refer to this body's locals.
    auto downs = std::make_shared<int>(0);
    spec.proc = [downs](const Message& m) {
        if (m.kind == msg::mouse_activate)
            return mouse_activate_refuse;
        *downs += m.kind == msg::left_down;
        return default_window_proc(m);
    };
    std::string error;
    WindowId refusing = create_window(spec, error);
    WindowId other = window(0, {0, 0, 50, 50});
    drain();
    ASSERT_EQ(active_window(), other);
    click(refusing, {10, 10});
    drain();
    EXPECT_EQ(*downs, 0);
    EXPECT_EQ(active_window(), other);
}

// Shift and A go down before any window has focus, so both key_down reach `top`; the click focuses
// the field, so both key_up reach it. async_key_down reflects each input_key call at once, before
// drain dispatches anything.
TEST_F(InputTest, KeysGoToTheFocusAndShowInTheAsyncState) {
    WindowId top = window(0, {0, 0, 100, 100});
    WindowId field = window(top, {0, 0, 50, 20}, style::visible | style::focusable);
    drain();
    seen.clear();
    backend::input_key(key::left_shift, true, false);
    backend::input_key('A', true, false);
    EXPECT_TRUE(async_key_down('A'));
    EXPECT_TRUE(async_key_down(key::shift)); // either side counts for the generic code
    // Masking with shift|control checks that shift is set and control is clear.
    EXPECT_EQ(modifier_state() & (mod::shift | mod::control), mod::shift);
    click(top, {5, 5}); // focuses the field
    backend::input_key('A', false, false);
    backend::input_key(key::left_shift, false, false);
    EXPECT_FALSE(async_key_down(key::shift));
    drain();
    // Coordinates are zeroed because key messages carry modifiers in x, and those differ between
    // the downs and the ups.
    std::vector<Seen> keys;
    for (const Seen& s : seen)
        if (s.kind == msg::key_down || s.kind == msg::key_up)
            keys.push_back({s.window, s.kind, 0, 0});
    std::vector<Seen> expected = {{top, msg::key_down, 0, 0},
                                  {top, msg::key_down, 0, 0},
                                  {field, msg::key_up, 0, 0},
                                  {field, msg::key_up, 0, 0}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(focus_window(), field);
}

// Each key message holds the modifiers as they were at its input_key call, not at dispatch:
// control is released before drain, yet both downs carry mod::control in x and both ups carry 0.
TEST_F(InputTest, KeyMessagesCarryTheModifiersOfTheirMoment) {
    WindowId top = window(0, {0, 0, 100, 100});
    drain();
    seen.clear();
    backend::input_key(key::left_control, true, false);
    backend::input_key('Q', true, false);
    backend::input_key(key::left_control, false, false); // released before handling
    backend::input_key('Q', false, false);
    drain();
    std::vector<Seen> keys;
    for (const Seen& s : seen)
        if (s.kind == msg::key_down || s.kind == msg::key_up)
            keys.push_back(s);
    std::vector<Seen> expected = {{top, msg::key_down, int32_t(mod::control), 0},
                                  {top, msg::key_down, int32_t(mod::control), 0},
                                  {top, msg::key_up, 0, 0},
                                  {top, msg::key_up, 0, 0}};
    EXPECT_EQ(keys, expected);
}

// cursor_pos is in screen coordinates: window origin {100,50} plus client point {10,20} gives
// {110,70}.
TEST_F(InputTest, MouseButtonsShowInTheAsyncStateAndCursorPosition) {
    WindowId top = window(0, {100, 50, 300, 250});
    drain();
    backend::input_mouse_button(top, {10, 20}, 0, true);
    EXPECT_TRUE(async_key_down(key::mouse_left));
    EXPECT_EQ(cursor_pos(), (Point{110, 70}));
    backend::input_mouse_button(top, {10, 20}, 0, false);
    EXPECT_FALSE(async_key_down(key::mouse_left));
}

// Creation fails for a 16x16 image, for a hotspot {40,0} beyond the 32-pixel width and for the
// arbitrary mask id 4242. Destroying the current cursor falls back to the system arrow, a system
// cursor cannot be destroyed and a destroyed cursor cannot be set.
TEST_F(InputTest, CursorsFromBitmapsMustBeThirtyTwoSquare) {
    std::string error;
    BitmapId small = create_bitmap(16, 16, 32, nullptr, 0, error);
    BitmapId image = create_bitmap(32, 32, 32, nullptr, 0, error);
    BitmapId mask = create_bitmap(32, 32, 1, nullptr, 0, error);
    EXPECT_EQ(create_cursor(small, mask, {0, 0}, error), 0u);
    EXPECT_EQ(create_cursor(image, mask, {40, 0}, error), 0u);
    EXPECT_EQ(create_cursor(image, 4242, {0, 0}, error), 0u);
    CursorId c = create_cursor(image, mask, {16, 16}, error);
    ASSERT_NE(c, 0u) << error;
    EXPECT_TRUE(set_cursor(c));
    EXPECT_EQ(current_cursor(), c);
    EXPECT_TRUE(destroy_cursor(c));
    EXPECT_EQ(current_cursor(), system_cursor(SystemCursor::arrow));
    EXPECT_FALSE(destroy_cursor(system_cursor(SystemCursor::wait)));
    EXPECT_FALSE(set_cursor(c));
    for (BitmapId b : {small, image, mask})
        destroy_bitmap(b);
}
