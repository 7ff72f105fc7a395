// Push buttons and check boxes under scripted mouse and keyboard input: which
// notifications the parent gets, and that check boxes never toggle themselves.
#include "ui_fixture.h"

using namespace platform;
namespace ctl = platform::controls;

namespace {

// Control id that the parent's clicked notifications carry.
constexpr uint32_t button_id = 7;

// One scripted input: a mouse action at a point relative to the control, or a space key change
// that goes to the focused control.
struct Step {
    enum Kind { press, move, release, space_down, space_up } kind;
    Point at;
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    bool enabled;
    // Clicked notifications the parent must get, for both push buttons and check boxes.
    size_t clicks; // notifications expected
};

// The control is 80 x 24 at (10, 10) of the dialog.
const std::vector<ClickCase> click_cases = {
    {"press and release inside", {{Step::press, {40, 12}}, {Step::release, {40, 12}}}, true, 1},
    {"release outside cancels",
     {{Step::press, {40, 12}}, {Step::move, {200, 12}}, {Step::release, {200, 12}}},
     true,
     0},
    {"leave and come back",
     {{Step::press, {40, 12}},
      {Step::move, {-20, -5}},
      {Step::move, {5, 5}},
      {Step::release, {5, 5}}},
     true,
     1},
    {"disabled ignores clicks", {{Step::press, {40, 12}}, {Step::release, {40, 12}}}, false, 0},
    {"space while focused", {{Step::space_down, {}}, {Step::space_up, {}}}, true, 1},
    {"disabled ignores space", {{Step::space_down, {}}, {Step::space_up, {}}}, false, 0},
    {"two clicks, two notifications",
     {{Step::press, {40, 12}},
      {Step::release, {40, 12}},
      {Step::press, {41, 12}},
      {Step::release, {41, 12}}},
     true,
     2},
};

class ButtonTest : public UiTest {
  protected:
    // Sets enabled state and focus, then drains the queue and clears the notes so that only the
    // steps' own notifications are counted.
    void run(WindowId control, const ClickCase& c) {
        enable_window(control, c.enabled);
        set_focus(control);
        drain();
        notes.clear();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::press:
                press(control, s.at);
                break;
            case Step::move:
                move(control, s.at);
                break;
            case Step::release:
                release(control, s.at);
                break;
            case Step::space_down:
                // Key input goes through the backend and is pumped at once.
                backend::input_key(key::space, true, false);
                drain();
                break;
            case Step::space_up:
                backend::input_key(key::space, false, false);
                drain();
                break;
            }
        }
    }
};

} // namespace

TEST_F(ButtonTest, PushButtonNotifiesOnlyForCompletedClicks) {
    for (const ClickCase& c : click_cases) {
        std::string error;
        WindowId b =
            ctl::create_push_button(spec({10, 10, 90, 34}, "&OK", button_id), false, error);
        ASSERT_NE(b, 0u) << error;
        run(b, c);
        // Only a press and release that both land inside the control count: moving out and back
        // before releasing still clicks, and a disabled control never notifies.
        EXPECT_EQ(notes, std::vector<Note>(c.clicks, command(button_id, ctl::notify::clicked)))
            << c.name;
        destroy_window(b);
    }
}

TEST_F(ButtonTest, CheckBoxNotifiesButLeavesTheMarkToItsParent) {
    for (const ClickCase& c : click_cases) {
        std::string error;
        WindowId b = ctl::create_check_box(spec({10, 10, 90, 34}, "&Sound", button_id), error);
        ASSERT_NE(b, 0u) << error;
        run(b, c);
        EXPECT_EQ(notes, std::vector<Note>(c.clicks, command(button_id, ctl::notify::clicked)))
            << c.name;
        // The box notifies but never changes its own mark; the parent sets it.
        EXPECT_FALSE(ctl::is_checked(b)) << c.name;
        destroy_window(b);
    }
}

TEST_F(ButtonTest, CheckMarkFollowsTheParent) {
    std::string error;
    WindowId b = ctl::create_check_box(spec({10, 10, 90, 34}, "Sound", button_id), error);
    EXPECT_TRUE(ctl::set_check(b, true));
    EXPECT_TRUE(ctl::is_checked(b));
    EXPECT_TRUE(ctl::set_check(b, false));
    EXPECT_FALSE(ctl::is_checked(b));
    drain();
    // set_check changes the mark without sending the parent any notification.
    EXPECT_TRUE(notes.empty()); // setting the mark is not a click
}

TEST_F(ButtonTest, ProgrammaticClickNotifiesUnlessDisabled) {
    std::string error;
    // The true argument makes this the default button.
    WindowId b = ctl::create_push_button(spec({10, 10, 90, 34}, "Go", button_id), true, error);
    EXPECT_TRUE(ctl::is_default_button(b));
    EXPECT_TRUE(ctl::click(b));
    enable_window(b, false);
    // A disabled button still accepts the call, but only the first click produced a notification.
    EXPECT_TRUE(ctl::click(b));
    EXPECT_EQ(notes, std::vector<Note>{command(button_id, ctl::notify::clicked)});
}

TEST_F(ButtonTest, FocusMovesWithClicksAndIsReported) {
    // Turns on recording of set_focus and kill_focus notifications alongside the clicks.
    record_focus = true;
    std::string error;
    WindowId a = ctl::create_push_button(spec({10, 10, 90, 34}, "A", 1), false, error);
    WindowId b = ctl::create_check_box(spec({10, 50, 90, 70}, "B", 2), error);
    drain();
    click(a, {5, 5});
    click(b, {5, 5});
    const std::vector<Note> expected = {
        command(1, ctl::notify::set_focus),  command(1, ctl::notify::clicked),
        command(1, ctl::notify::kill_focus), command(2, ctl::notify::set_focus),
        command(2, ctl::notify::clicked),
    };
    // Clicking b takes focus from a before b reports its own focus and click.
    EXPECT_EQ(notes, expected);
}

TEST_F(ButtonTest, BadHandlesAndTextsAreRefused) {
    std::string error;
    // An empty spec and a negative width are both refused.
    EXPECT_EQ(ctl::create_push_button(ctl::ControlSpec{}, false, error), 0u);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ctl::create_check_box(spec({0, 0, -5, 10}, "x", 1), error), 0u);
    WindowId b = ctl::create_push_button(spec({10, 10, 90, 34}, "Go", 1), false, error);
    EXPECT_FALSE(ctl::set_control_text(b, std::string_view("a\0b", 3)));
    // Text with an embedded NUL is refused, and the old text is kept.
    EXPECT_EQ(ctl::control_text(b), "Go");
    destroy_window(b);
    EXPECT_FALSE(ctl::set_control_text(b, "gone"));
    EXPECT_FALSE(ctl::click(b));
    EXPECT_FALSE(ctl::set_check(b, true));
    // top is the fixture's window, not a control, so the control query refuses it.
    EXPECT_FALSE(ctl::is_control(top));
}
