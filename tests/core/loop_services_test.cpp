// Services compiled code calls from inside its loops: the background task,
// the time bases and the stack check.
#include "platform/platform.h"
#include "runtime/core/core.h"

#include <gtest/gtest.h>

namespace {

int g_runs = 0;
void count_run(void*) { ++g_runs; }

TEST(BackgroundTask, RunsDueTasksAtMostOncePerMillisecond) {
    rt::PeriodicTask* task = rt::add_periodic_task(count_run, nullptr, 0);
    g_runs = 0;
    platform::headless::advance_clock(1);
    RuntimeBackgroundTask();
    RuntimeBackgroundTask(); // the same millisecond
    EXPECT_EQ(g_runs, 1);
    platform::headless::advance_clock(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 2);
    rt::remove_periodic_task(task);
    platform::headless::advance_clock(1);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 2);
}

TEST(BackgroundTask, ATaskWaitsForItsPeriodInTicks) {
    rt::PeriodicTask* task = rt::add_periodic_task(count_run, nullptr, 6); // 100 ms
    g_runs = 0;
    platform::headless::advance_clock(50);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 0);
    platform::headless::advance_clock(60);
    RuntimeBackgroundTask();
    EXPECT_EQ(g_runs, 1);
    rt::remove_periodic_task(task);
}

void remove_itself(void* task) { rt::remove_periodic_task(*static_cast<rt::PeriodicTask**>(task)); }

TEST(BackgroundTask, ATaskMayRemoveItselfWhileRunning) {
    static rt::PeriodicTask* task;
    task = rt::add_periodic_task(remove_itself, &task, 0);
    platform::headless::advance_clock(1);
    RuntimeBackgroundTask();
    platform::headless::advance_clock(1);
    RuntimeBackgroundTask();
    EXPECT_FALSE(rt::has_periodic_tasks());
}

TEST(TimeBases, TicksAreSixtiethsAndMicrosecondsHaveMillisecondSteps) {
    uint32_t ms = platform::tick_count_ms();
    EXPECT_EQ(RuntimeTicks(), int32_t(double(ms) * 0.06));
    EXPECT_DOUBLE_EQ(RuntimeMicroseconds(), double(ms) * 1000.0);
    platform::headless::advance_clock(1000);
    EXPECT_EQ(RuntimeTicks(), int32_t(double(ms + 1000) * 0.06));
}

} // namespace
