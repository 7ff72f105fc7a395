// Whole-process figures of platform-demo under an X display:
//   * milliseconds from exec to its window being mapped (seen as a MapNotify
//     on the root window, so it counts everything up to the first picture),
//   * its peak resident memory (VmHWM) once it has settled,
//   * the CPU time it uses over 5 idle seconds (it should be none).
//
//   demo_process_bench PLATFORM_DEMO [RUNS]
#include "process_stats.h"

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Starts the demo and waits (at most 10 s) for one of its windows to map.
// Returns milliseconds, or -1.
double start_and_wait_mapped(Display* d, const char* demo, pid_t& pid) {
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    const auto t0 = Clock::now();
    pid = fork();
    if (pid == 0) {
        setenv("QUILLMOOR_PLATFORM", "sdl", 1);
        std::freopen("/dev/null", "w", stdout);
        execl(demo, demo, static_cast<char*>(nullptr));
        _exit(127);
    }
    const int fd = ConnectionNumber(d);
    while (Clock::now() - t0 < std::chrono::seconds(10)) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify)
                return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 10000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: demo_process_bench PLATFORM_DEMO [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "demo_process_bench: no display\n");
        return 2;
    }
    std::vector<double> mapped;
    long rss = 0, idle_ticks = 0;
    for (int i = 0; i < runs; ++i) {
        pid_t pid = 0;
        const double ms = start_and_wait_mapped(d, argv[1], pid);
        if (ms < 0) {
            std::fprintf(stderr, "demo_process_bench: the window never mapped\n");
            kill(pid, SIGKILL);
            return 1;
        }
        mapped.push_back(ms);
        if (i == 0) {
            sleep(1); // settle: first paint done, nothing left to do
            rss = bench_support::status_kib(pid, "VmHWM:");
            const long before = bench_support::cpu_ticks(pid);
            sleep(5);
            idle_ticks = bench_support::cpu_ticks(pid) - before;
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::sort(mapped.begin(), mapped.end());
    std::printf("exec to window mapped: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n",
                mapped[mapped.size() / 2], mapped.front(), mapped.back(), runs);
    std::printf("peak resident memory: %ld KiB\n", rss);
    std::printf("CPU time over 5 idle seconds: %ld ticks (%.0f ms)\n", idle_ticks,
                idle_ticks * 1000.0 / double(sysconf(_SC_CLK_TCK)));
    XCloseDisplay(d);
    return idle_ticks == 0 ? 0 : 1;
}
