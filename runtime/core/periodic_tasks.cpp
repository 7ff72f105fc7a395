// The periodic task list that the loop and RuntimeBackgroundTask run, and
// the background task itself.
#include "runtime/core/core.h"

#include <algorithm>
#include <memory>

namespace rt {
namespace {

std::vector<std::unique_ptr<PeriodicTask>> g_tasks;
int g_running = 0; // nesting of run_periodic_tasks; removal is deferred while > 0
uint32_t g_last_background_ms = 0;
bool g_background_ran = false;

void compact() {
    std::erase_if(g_tasks, [](const auto& t) { return t->run == nullptr; });
}

} // namespace

PeriodicTask* add_periodic_task(void (*run)(void*), void* context, int32_t period_ticks) {
    g_tasks.push_back(
        std::make_unique<PeriodicTask>(PeriodicTask{run, context, period_ticks, RuntimeTicks()}));
    return g_tasks.back().get();
}

void remove_periodic_task(PeriodicTask* task) {
    for (auto& t : g_tasks) {
        if (t.get() == task)
            t->run = nullptr;
    }
    if (g_running == 0)
        compact();
}

bool has_periodic_tasks() {
    return std::any_of(g_tasks.begin(), g_tasks.end(), [](const auto& t) { return t->run; });
}

// Each task that is due runs; its last run becomes the tick count after it
// returned. Tasks added meanwhile wait for the next pass.
void run_periodic_tasks() {
    ++g_running;
    size_t count = g_tasks.size();
    for (size_t i = 0; i < count && i < g_tasks.size(); ++i) {
        PeriodicTask* task = g_tasks[i].get();
        if (task->run && RuntimeTicks() >= task->last_run_tick + task->period_ticks) {
            task->run(task->context);
            task->last_run_tick = RuntimeTicks();
        }
    }
    if (--g_running == 0)
        compact();
}

} // namespace rt

// Lets periodic tasks run at most once per millisecond; takes no messages,
// but answers a termination request.
extern "C" void RuntimeBackgroundTask() {
    rt::termination_safe_point();
    uint32_t now = rt::millisecond_count();
    if (rt::g_background_ran && now == rt::g_last_background_ms)
        return;
    rt::g_background_ran = true;
    rt::g_last_background_ms = now;
    rt::run_periodic_tasks();
    rt::g_last_background_ms = rt::millisecond_count();
}
