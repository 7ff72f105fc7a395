// Services compiled code calls from inside its loops: the background task,
// the time bases and the stack check.
#include "runtime/core/core.h"

#include <gtest/gtest.h>

namespace {

int g_runs = 0;
void count_run(void*) {
    ++g_runs;
}

// A clock that moves only when the test says so.
uint32_t g_now = 1000;
uint32_t test_clock() {
    return g_now;
}
void advance_clock(uint32_t ms) {
    g_now += ms;
}

// Installs test_clock, so time moves only through advance_clock. TearDown passes nullptr back to
// set_millisecond_clock after each test.
class TestClock : public testing::Test {
  protected:
    void SetUp() override { rt::set_millisecond_clock(test_clock); }
    void TearDown() override { rt::set_millisecond_clock(nullptr); }
};

// A period of 0 still runs the task at most once per millisecond. Once the task is removed,
// further background calls do not run it.
TEST_F(TestClock, RunsDueTasksAtMostOncePerMillisecond) {
    rt::PeriodicTask* task = rt::add_periodic_task(count_run, nullptr, 0);
    g_runs = 0;
    advance_clock(1);
    RuntimeBackgroundTask();
    RuntimeBackgroundTask(); // the same millisecond
    EXPECT_EQ(g_runs, 1);
    advance_clock(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 2);
    rt::remove_periodic_task(task);
    advance_clock(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 2);
}

TEST_F(TestClock, ATaskWaitsForItsPeriodInTicks) {
    // At 60 ticks a second, 6 ticks is 100 ms. After 50 ms the task has not run; at 110 ms it has.
    rt::PeriodicTask* task = rt::add_periodic_task(count_run, nullptr, 6); // 100 ms
    g_runs = 0;
    advance_clock(50);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 0);
    advance_clock(60);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 1);
    rt::remove_periodic_task(task);
}

// The argument is the address of the task's own handle, so the task can remove itself while it is
// running.
void remove_itself(void* task) {
    rt::remove_periodic_task(*static_cast<rt::PeriodicTask**>(task));
}

TEST_F(TestClock, ATaskMayRemoveItselfWhileRunning) {
    static rt::PeriodicTask* task;
    task = rt::add_periodic_task(remove_itself, &task, 0);
    advance_clock(1);
    RuntimeBackgroundTask();
    advance_clock(1);
    RuntimeBackgroundTask();
    EXPECT_FALSE(rt::has_periodic_tasks());
}

// Ticks are milliseconds times 0.06, truncated, so 1000 ms adds 60 ticks. Microseconds are
// milliseconds times 1000, so they move in steps of 1000.
TEST_F(TestClock, TicksAreSixtiethsAndMicrosecondsHaveMillisecondSteps) {
    uint32_t ms = g_now;
    EXPECT_EQ(RuntimeTicks(), int32_t(double(ms) * 0.06));
    EXPECT_DOUBLE_EQ(RuntimeMicroseconds(), double(ms) * 1000.0);
    advance_clock(1000);
    EXPECT_EQ(RuntimeTicks(), int32_t(double(ms + 1000) * 0.06));
}

} // namespace
