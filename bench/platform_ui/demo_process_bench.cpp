// Whole-process figures of platform-demo under an X display:
//   * milliseconds from exec to its window being mapped (seen as a MapNotify
//     on the root window, so it counts everything up to the first picture),
//   * its peak resident memory (VmHWM) once it has settled,
//   * the CPU time it uses over 5 idle seconds (it should be none).
//
//   demo_process_bench PLATFORM_DEMO [RUNS]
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

long peak_rss_kib(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// User plus system CPU time of the process, in clock ticks.
long cpu_ticks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15)
            stime = std::atol(field.c_str());
    }
    return utime + stime;
}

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
            rss = peak_rss_kib(pid);
            const long before = cpu_ticks(pid);
            sleep(5);
            idle_ticks = cpu_ticks(pid) - before;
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
