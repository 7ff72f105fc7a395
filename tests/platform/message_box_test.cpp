/*
 * Tests the headless message box: it returns a queued answer when one is queued and the style
 * offers that button, otherwise ok, and logs each box as "caption|text" for take_message_box_log
 * to hand back and clear.
 */
#include "platform_fixture.h"

using namespace platform;

// A queued cancel against information_ok still yields ok. Every call, queued or not, adds one log
// entry, so the log size equals the case count.
TEST_F(HeadlessTest, MessageBoxesAnswerFromTheQueueOrWithOk) {
    struct Case {
        MessageBoxStyle style;
        bool queued;
        MessageBoxResult answer;
        MessageBoxResult expected;
    };
    const Case cases[] = {
        {MessageBoxStyle::information_ok, false, MessageBoxResult::ok, MessageBoxResult::ok},
        {MessageBoxStyle::information_ok, true, MessageBoxResult::cancel,
         MessageBoxResult::ok}, // no Cancel button
        {MessageBoxStyle::error_ok_cancel, false, MessageBoxResult::ok, MessageBoxResult::ok},
        {MessageBoxStyle::error_ok_cancel, true, MessageBoxResult::cancel,
         MessageBoxResult::cancel},
        {MessageBoxStyle::error_ok_cancel, true, MessageBoxResult::ok, MessageBoxResult::ok},
    };
    for (const Case& c : cases) {
        if (c.queued)
            headless::queue_message_box_answer(c.answer);
        EXPECT_EQ(message_box(0, "text", "caption", c.style), c.expected);
    }
    EXPECT_EQ(headless::take_message_box_log().size(), std::size(cases));
}

// An empty caption logs as "|text". is_enabled(owner) after the boxes shows the owner is enabled
// again once message_box returns.
TEST_F(HeadlessTest, MessageBoxLogsCaptionAndTextAndFreesItsOwner) {
    WindowId owner = make_window({0, 0, 50, 50});
    bool enabled_during = true;
    WindowSpec spec;
    message_box(owner, "Failed Assertion: 4", "", MessageBoxStyle::error_ok_cancel);
    message_box(owner, "Hello", "Message", MessageBoxStyle::information_ok);
    EXPECT_EQ(headless::take_message_box_log(),
              (std::vector<std::string>{"|Failed Assertion: 4", "Message|Hello"}));
    // Taking the log empties it.
    EXPECT_TRUE(headless::take_message_box_log().empty());
    EXPECT_TRUE(is_enabled(owner));
    (void)enabled_during;
    // An owner that no longer exists is no reason to fail.
    destroy_window(owner);
    EXPECT_EQ(message_box(owner, "x", "y", MessageBoxStyle::information_ok), MessageBoxResult::ok);
}
