// Time bases: ticks of 1/60 second and microseconds of millisecond resolution.
#include "runtime/core/core.h"

#include "platform/platform.h"

namespace rt {
namespace {

MillisecondClock g_clock = nullptr;

} // namespace

void set_millisecond_clock(MillisecondClock clock) {
    g_clock = clock;
}

uint32_t millisecond_count() {
    return g_clock ? g_clock() : platform::tick_count_ms();
}

} // namespace rt

// Compiled code reads the clock inside its busy loops, so each read is also
// where a termination request is answered.
extern "C" int32_t RuntimeTicks() {
    rt::termination_safe_point();
    return int32_t(double(rt::millisecond_count()) * 0.06);
}

extern "C" double RuntimeMicroseconds() {
    rt::termination_safe_point();
    return double(rt::millisecond_count()) * 1000.0;
}
