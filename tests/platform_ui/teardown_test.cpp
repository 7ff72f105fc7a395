// A parent may destroy a control from inside the control's own notification
// (a dialog closing on its button, say). Each control must come through
// that: the window goes away and nothing runs on the dead control.
#include "ui_fixture.h"

using namespace platform;
namespace ctl = platform::controls;

namespace {

class TeardownTest : public UiTest {
  public:
    WindowId doomed = 0;
    // The host procedure compares this with a command's lparam or with a scroll request's wparam,
    // so it must be set before the case's input arrives.
    int32_t doom_on = -1; // the notification (command code) or scroll request that destroys it

    void SetUp() override {
        UiTest::SetUp();
        WindowSpec spec;
        spec.parent = top;
        spec.rect = {0, 0, 320, 240};
        spec.styles = style::visible;
        // It matches a command by its notification code and a scroll by its request code,
        // whichever child sent it. The is_window check makes a second matching report, after the
        // control is already gone, do nothing more.
        spec.proc = [this](const Message& m) {
            const bool hit = (m.kind == msg::command && m.lparam == doom_on) ||
                             (m.kind == msg::scroll && int32_t(m.wparam) == doom_on);
            if (hit && is_window(doomed))
                destroy_window(doomed);
            // The message still goes to the default procedure after the destruction, so the
            // control's own handling continues with a window that no longer exists, which is what
            // the test puts it through.
            return default_window_proc(m);
        };
        std::string error;
        // The host is a child of the fixture's dialog, so the controls' reports come here and not
        // to UiTest::record.
        host = create_window(spec, error);
    }
    // This is a member with an initializer, so it is 0 from construction, before SetUp assigns it.
    WindowId host = 0;
};

} // namespace

TEST_F(TeardownTest, ControlsSurviveBeingDestroyedByTheirParent) {
    // make creates the control, doom_on chooses the report that destroys it, and act supplies the
    // input that should cause that report.
    struct Case {
        const char* name;
        std::function<WindowId(TeardownTest&)> make;
        int32_t doom_on;
        std::function<void(TeardownTest&)> act;
    };
    // Every control is a child of the host with the same rectangle and id 9, so the test never
    // tells the destroyed control apart by id.
    auto s = [](TeardownTest& t, const char* text) {
        ctl::ControlSpec c;
        c.parent = t.host;
        c.rect = {10, 10, 130, 32};
        c.text = text;
        c.id = 9;
        return c;
    };
    // All make lambdas capture this by reference, so it holds the error of the creation that just
    // failed when the assertion prints it.
    std::string e;
    const std::vector<Case> cases = {
        {"button on click",
         [&](TeardownTest& t) { return ctl::create_push_button(s(t, "Close"), false, e); },
         ctl::notify::clicked,
         [](TeardownTest& t) {
             t.click(t.doomed, {5, 5});
         }},
        {"button on Space",
         [&](TeardownTest& t) { return ctl::create_push_button(s(t, "Close"), false, e); },
         ctl::notify::clicked,
         [](TeardownTest& t) {
             set_focus(t.doomed);
             t.key(key::space);
         }},
        {"check box on click",
         [&](TeardownTest& t) { return ctl::create_check_box(s(t, "Close"), e); },
         ctl::notify::clicked,
         [](TeardownTest& t) {
             t.click(t.doomed, {5, 5});
         }},
        {"combo on close-up",
         [&](TeardownTest& t) {
             // Two items give Down somewhere to move from the first.
             WindowId c = ctl::create_combo_box(s(t, ""), e);
             ctl::combo_add(c, "a");
             ctl::combo_add(c, "b");
             return c;
         },
         ctl::notify::closed_up,
         [](TeardownTest& t) {
             // The click drops the list, Down moves in it and Enter closes it, which is where the
             // closed_up report comes from.
             t.click(t.doomed, {5, 5});
             t.key(key::down);
             t.key(key::enter);
         }},
        {"combo on change",
         [&](TeardownTest& t) {
             WindowId c = ctl::create_combo_box(s(t, ""), e);
             ctl::combo_add(c, "a");
             ctl::combo_add(c, "b");
             return c;
         },
         ctl::notify::selection_changed,
         [](TeardownTest& t) {
             set_focus(t.doomed);
             t.key(key::down);
         }},
        {"scroll bar on a line request",
         [&](TeardownTest& t) {
             WindowId b = ctl::create_scroll_bar(s(t, ""), false, e);
             // A range of 0 to 5 starts the bar at 0 with room below it, so the line and page
             // requests have somewhere to move.
             ctl::set_scroll_range(b, 0, 5);
             return b;
         },
         int32_t(ctl::scroll::line_down),
         [](TeardownTest& t) {
             // The point is taken as one on the line-down arrow, so the press itself issues the
             // request.
             t.click(t.doomed, {115, 5});
         }},
        {"scroll bar on a key",
         [&](TeardownTest& t) {
             WindowId b = ctl::create_scroll_bar(s(t, ""), false, e);
             ctl::set_scroll_range(b, 0, 5);
             return b;
         },
         int32_t(ctl::scroll::page_down),
         [](TeardownTest& t) {
             set_focus(t.doomed);
             t.key(key::page_down);
         }},
        {"scroll bar on the thumb's release",
         [&](TeardownTest& t) {
             WindowId b = ctl::create_scroll_bar(s(t, ""), false, e);
             ctl::set_scroll_range(b, 0, 5);
             return b;
         },
         int32_t(ctl::scroll::thumb_position),
         [](TeardownTest& t) {
             // The press lands on the thumb and the drag ends further along, so the release sends
             // thumb_position.
             t.press(t.doomed, {28, 5});
             t.release(t.doomed, {60, 5});
         }},
        // Focus given by a click: the platform's click handling must not use
        // the window after the focus change destroyed it.
        {"button on focus",
         [&](TeardownTest& t) { return ctl::create_push_button(s(t, "Close"), false, e); },
         ctl::notify::set_focus,
         [](TeardownTest& t) {
             // The press gives the button focus and the set_focus report destroys it before the
             // press is handled to the end.
             t.click(t.doomed, {5, 5});
         }},
    };
    for (const Case& c : cases) {
        // Every case makes a new control in the same host; only doomed and doom_on change between
        // cases.
        doomed = c.make(*this);
        ASSERT_NE(doomed, 0u) << c.name << ": " << e;
        doom_on = c.doom_on;
        // This handles what the creation queued, so only the case's input can trigger the
        // destruction.
        drain();
        c.act(*this);
        drain();
        EXPECT_FALSE(is_window(doomed)) << c.name;
        EXPECT_FALSE(ctl::is_control(doomed)) << c.name;
        // A press on the destroyed control may have captured the mouse; the capture must not
        // outlive the window.
        EXPECT_EQ(capture_window(), 0u) << c.name;
    }
}
