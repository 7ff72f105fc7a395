// The message box the sdl backend shows: which answer each way of closing
// it gives, for both kinds of box. The user acts from a timer that fires
// while the box runs its own message loop.
#include "platform/controls/message_dialog.h"
#include "ui_fixture.h"

using namespace platform;
namespace ctl = platform::controls;

namespace {

class MessageDialogTest : public UiTest {
  public:
    // This finds a button of the open box by its exact caption. It returns 0 when no box is open
    // or no child matches.
    WindowId button(const char* text) {
        for (WindowId c : child_windows(ctl::message_dialog_window())) {
            if (ctl::control_text(c) == text)
                return c;
        }
        return 0;
    }
    // Down and up are sent with no drain in between, because the box's own message loop handles
    // them while `run_message_dialog` is running.
    void press_key(uint32_t vk) {
        backend::input_key(vk, true, false);
        backend::input_key(vk, false, false);
    }
};

struct Case {
    const char* name;
    MessageBoxStyle style;
    std::function<void(MessageDialogTest&)> act;
    MessageBoxResult expected;
};

} // namespace

TEST_F(MessageDialogTest, EachWayOfAnsweringGivesItsButton) {
    using R = MessageBoxResult;
    // `info` has only OK, so every answer gives ok. `error` has OK and Cancel with Cancel as the
    // default, so Return, Escape and the close box all give cancel.
    const MessageBoxStyle info = MessageBoxStyle::information_ok,
                          error = MessageBoxStyle::error_ok_cancel;
    const std::vector<Case> cases = {
        {"info: Return", info, [](MessageDialogTest& t) { t.press_key(key::enter); }, R::ok},
        {"info: Escape", info, [](MessageDialogTest& t) { t.press_key(key::escape); }, R::ok},
        {"info: click OK", info,
         [](MessageDialogTest& t) {
             t.click(t.button("OK"), {10, 10});
         },
         R::ok},
        {"info: close box", info,
         [](MessageDialogTest&) { backend::input_close_request(ctl::message_dialog_window()); },
         R::ok},
        {"error: Return takes Cancel, the default", error,
         [](MessageDialogTest& t) { t.press_key(key::enter); }, R::cancel},
        {"error: Escape", error, [](MessageDialogTest& t) { t.press_key(key::escape); }, R::cancel},
        {"error: click OK", error,
         [](MessageDialogTest& t) {
             t.click(t.button("OK"), {10, 10});
         },
         R::ok},
        {"error: click Cancel", error,
         [](MessageDialogTest& t) {
             t.click(t.button("Cancel"), {10, 10});
         },
         R::cancel},
        {"error: Tab to OK, Return", error,
         [](MessageDialogTest& t) {
             // Moving the focus straight to OK makes Return press OK instead of the default
             // Cancel.
             set_focus(t.button("OK"));
             t.press_key(key::enter);
         },
         R::ok},
        {"error: close box", error,
         [](MessageDialogTest&) { backend::input_close_request(ctl::message_dialog_window()); },
         R::cancel},
    };
    for (const Case& c : cases) {
        // The timer callback runs inside the box's loop. Capturing `c` by reference works because
        // `run_message_dialog` returns before the loop goes on to the next case.
        on_timer = [this, &c] {
            ASSERT_NE(ctl::message_dialog_window(), 0u) << c.name;
            c.act(*this);
        };
        // The box's loop blocks until an answer. The 10 ms timer is the only way each case gets to
        // act while the box is open.
        set_timer(top, 99, 10);
        const MessageBoxResult got = ctl::run_message_dialog(
            top, "Deal again?\r\nThe cards are shuffled first.", "Quillmoor", c.style);
        EXPECT_EQ(got, c.expected) << c.name;
        // Once an answer is returned, the box window no longer exists.
        EXPECT_EQ(ctl::message_dialog_window(), 0u) << c.name;
    }
}

TEST_F(MessageDialogTest, TheBoxSitsOverItsOwnerWithItsCaption) {
    on_timer = [this] {
        WindowId box = ctl::message_dialog_window();
        EXPECT_EQ(owner_window(box), top);
        EXPECT_EQ(window_title(box), "Careful");
        const Rect b = window_rect(box), o = window_rect(top);
        // The box is centred on its owner within 1 pixel, which allows for rounding when the sizes
        // are halved.
        EXPECT_NEAR((b.left + b.right) / 2, (o.left + o.right) / 2, 1);
        EXPECT_NEAR((b.top + b.bottom) / 2, (o.top + o.bottom) / 2, 1);
        std::string error;
        update_window(box);
        ASSERT_TRUE(
            headless::snapshot(box, std::string(SNAPSHOT_OUT_DIR) + "/message-box.png", error))
            << error;
        // Escape ends the box's loop; without it `run_message_dialog` would never return.
        press_key(key::escape);
    };
    set_timer(top, 99, 10);
    ctl::run_message_dialog(top, "This move counts as cheating. Make it anyway?", "Careful",
                            MessageBoxStyle::error_ok_cancel);
}
