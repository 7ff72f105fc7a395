/*
 * Checks timers on the headless virtual clock: the message loop is pumped, and the id and time
 * stamp of each timer message are collected and compared with the period arithmetic. Setting,
 * killing, restarting and destroying the window are each checked for their effect on later ticks.
 */
#include "platform_fixture.h"

using namespace platform;

namespace {
// (timer id, virtual time) of the first `count` timer messages.
std::vector<std::pair<uint32_t, uint32_t>> timer_ticks(int count) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    // Capped at 1000 messages, and a quit ends the loop, so a missing timer cannot hang the test;
    // every message is still dispatched.
    for (int i = 0; i < 1000 && int(out.size()) < count; ++i) {
        Message m = wait_message();
        if (m.kind == msg::quit)
            break;
        if (m.kind == msg::timer)
            out.push_back({m.wparam, m.time_ms});
        dispatch_message(m);
    }
    return out;
}
} // namespace

TEST_F(HeadlessTest, TimersFireFromTheQueueOnTheVirtualClock) {
    WindowId w = make_window({0, 0, 10, 10});
    drain();
    uint32_t start = backend::core_ticks();
    ASSERT_TRUE(set_timer(w, 1, 50));
    ASSERT_TRUE(set_timer(w, 2, 120));
    auto ticks = timer_ticks(5);
    // Ticks land exactly on multiples of the period: timer 1 every 50 ms, and timer 2 at 120 ms
    // between timer 1's ticks at 100 and 150.
    std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {1, start + 50}, {1, start + 100}, {2, start + 120}, {1, start + 150}, {1, start + 200}};
    EXPECT_EQ(ticks, expected);
}

TEST_F(HeadlessTest, LateTimerGivesOneMessageNotABacklog) {
    WindowId w = make_window({0, 0, 10, 10});
    drain();
    set_timer(w, 3, 10);
    headless::advance_clock(100);
    Message m;
    ASSERT_TRUE(peek_message(m));
    EXPECT_EQ(m.kind, msg::timer);
    dispatch_message(m);
    // Ten periods late still yields one message, not ten.
    bool another = peek_message(m) && m.kind == msg::timer;
    EXPECT_FALSE(another);
}

TEST_F(HeadlessTest, KilledTimerAndDestroyedWindowStopTimers) {
    WindowId w = make_window({0, 0, 10, 10});
    WindowId keep = make_window({0, 0, 10, 10});
    drain();
    set_timer(w, 1, 10);
    set_timer(keep, 9, 30);
    EXPECT_TRUE(kill_timer(w, 1));
    EXPECT_FALSE(kill_timer(w, 1));
    set_timer(w, 2, 10);
    destroy_window(w);
    auto ticks = timer_ticks(2);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].first, 9u);
    EXPECT_EQ(ticks[1].first, 9u);
}

TEST_F(HeadlessTest, SettingAnExistingTimerRestartsIt) {
    WindowId w = make_window({0, 0, 10, 10});
    drain();
    uint32_t start = backend::core_ticks();
    set_timer(w, 1, 100);
    headless::advance_clock(60);
    set_timer(w, 1, 100);
    auto ticks = timer_ticks(1);
    ASSERT_EQ(ticks.size(), 1u);
    // Reset at 60 ms, the 100 ms timer fires at 160, not at 100.
    EXPECT_EQ(ticks[0].second, start + 160);
}
