// Termination requests: SIGTERM, SIGINT and SIGHUP become the quit message
// at the queue's next safe point, wake a blocked wait through the pipe a
// backend watches, and keep message boxes from waiting for an answer.
#include "platform_fixture.h"

#include <csignal>
#include <poll.h>

using namespace platform;

namespace {

const int kRequestSignals[] = {SIGTERM, SIGINT, SIGHUP};

bool wake_fd_readable() {
    pollfd p{backend::termination_wake_fd(), POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

} // namespace

TEST_F(HeadlessTest, EachSignalBecomesTheQuitMessageCarryingIt) {
    for (int signal_number : kRequestSignals) {
        SCOPED_TRACE(strsignal(signal_number));
        platform::shutdown();
        std::string error;
        ASSERT_TRUE(initialize(error)) << error;
        WindowId w = make_window({0, 0, 50, 50});
        drain();
        ASSERT_TRUE(set_timer(w, 1, 10));
        ASSERT_TRUE(post_message(w, msg::user));
        EXPECT_EQ(termination_signal(), 0);
        EXPECT_FALSE(wake_fd_readable());

        ASSERT_EQ(raise(signal_number), 0);
        EXPECT_EQ(termination_signal(), signal_number);
        EXPECT_TRUE(wake_fd_readable()); // what a blocked backend wait sees

        // The message already queued still comes first; then the quit, not the timer.
        Message m = wait_message();
        EXPECT_EQ(m.kind, msg::user);
        m = wait_message();
        EXPECT_EQ(m.kind, msg::quit);
        EXPECT_EQ(m.lparam, signal_number);
        EXPECT_FALSE(wake_fd_readable());
        m = wait_message(); // every later loop ends too
        EXPECT_EQ(m.kind, msg::quit);
        EXPECT_EQ(m.lparam, signal_number);
    }
}

TEST_F(HeadlessTest, AClockReadIsASafePointForAProgramThatTakesNoMessages) {
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_FALSE(quit_posted());
    tick_count_ms();
    EXPECT_TRUE(quit_posted());
}

TEST_F(HeadlessTest, WhileEndingMessageBoxesAnswerTheirDefaultWithoutAsking) {
    headless::take_message_box_log();
    headless::queue_message_box_answer(MessageBoxResult::ok);
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_EQ(message_box(0, "Save?", "Quit", MessageBoxStyle::error_ok_cancel),
              MessageBoxResult::cancel);
    EXPECT_EQ(message_box(0, "Bye", "Message", MessageBoxStyle::information_ok),
              MessageBoxResult::ok);
    EXPECT_TRUE(headless::take_message_box_log().empty()); // the backend was never asked
}

namespace {
void marker_handler(int) {
}
} // namespace

TEST(Termination, ShutdownGivesTheSignalsBackAndForgetsTheRequest) {
    setenv("QUILLMOOR_PLATFORM", "headless", 1);
    unsetenv("QUILLMOOR_SCRIPT");
    for (int signal_number : kRequestSignals)
        std::signal(signal_number, marker_handler);
    std::string error;
    ASSERT_TRUE(initialize(error)) << error;
    ASSERT_EQ(raise(SIGTERM), 0);
    platform::shutdown();
    EXPECT_EQ(termination_signal(), 0);
    for (int signal_number : kRequestSignals) {
        struct sigaction now = {};
        sigaction(signal_number, nullptr, &now);
        EXPECT_EQ(now.sa_handler, marker_handler) << strsignal(signal_number);
        std::signal(signal_number, SIG_DFL);
    }
}
