// Figures of another process, read from /proc, for the benchmarks that
// start a program and watch it.
#pragma once

#include <sys/types.h>

namespace bench_support {

// The kibibytes of a line of /proc/PID/status ("VmHWM:" is the peak
// resident memory); -1 when there is no such line.
long status_kib(pid_t pid, const char* key);

// User plus system CPU time of the process, in clock ticks; -1 when it
// cannot be read.
long cpu_ticks(pid_t pid);

} // namespace bench_support
