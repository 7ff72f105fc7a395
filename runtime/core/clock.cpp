// Time bases: ticks of 1/60 second and microseconds of millisecond resolution.
#include "runtime/core/core.h"

#include "platform/platform.h"

extern "C" int32_t RuntimeTicks() { return int32_t(double(platform::tick_count_ms()) * 0.06); }

extern "C" double RuntimeMicroseconds() { return double(platform::tick_count_ms()) * 1000.0; }
