// One start of a program under an X display, timed from its exec by the
// X server's own notices: every top-level window mapped is seen as a
// MapNotify on the root window the moment the server maps it, so nothing
// polls and nothing is missed.
//
//   start_watch [--board-width W] [--idle-seconds S] PROGRAM [ARGS...]
//
// Prints one line of key=value pairs: `first_map_ms`, the time to the first
// window mapped (the game's splash); `board_map_ms`, the time to the first
// window --board-width pixels wide (without it, the first window); one
// second later `peak_rss_kib` (VmHWM); with --idle-seconds, `idle_cpu_ms`,
// the CPU time used over that many further seconds. The program then gets
// SIGTERM and must end within 5 s.
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include "process_stats.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Waits at most until `deadline` for a MapNotify; returns its window, or 0.
Window next_map(Display* d, Clock::time_point deadline) {
    const int fd = ConnectionNumber(d);
    while (Clock::now() < deadline) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapNotify)
                return e.xmap.window;
        }
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, 10000};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    return 0;
}

int window_width(Display* d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) ? a.width : -1;
}

} // namespace

int main(int argc, char** argv) {
    int board_width = 0, idle_seconds = 0, first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--board-width") == 0)
            board_width = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--idle-seconds") == 0)
            idle_seconds = std::atoi(argv[first + 1]);
        else
            break;
    }
    if (first >= argc || argv[first][0] == '-') {
        std::fprintf(stderr, "usage: start_watch [--board-width W] [--idle-seconds S] PROGRAM "
                             "[ARGS...]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "start_watch: no display\n");
        return 2;
    }
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, True);
    const Clock::time_point t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execvp(argv[first], argv + first);
        _exit(127);
    }
    int status = 1;
    const Clock::time_point deadline = t0 + std::chrono::seconds(20);
    Window w = next_map(d, deadline);
    if (!w) {
        std::fprintf(stderr, "start_watch: no window was mapped\n");
    } else {
        std::printf("first_map_ms=%.1f", ms_since(t0));
        status = 0;
        while (board_width && w && window_width(d, w) != board_width)
            w = next_map(d, deadline);
        if (!w) {
            std::fprintf(stderr, "\nstart_watch: no window %d pixels wide was mapped\n",
                         board_width);
            status = 1;
        } else {
            std::printf(" board_map_ms=%.1f", ms_since(t0));
            sleep(1); // the board drawn and nothing left to do
            std::printf(" peak_rss_kib=%ld", bench_support::status_kib(pid, "VmHWM:"));
            if (idle_seconds > 0) {
                const long before = bench_support::cpu_ticks(pid);
                sleep(unsigned(idle_seconds));
                const long ticks = bench_support::cpu_ticks(pid) - before;
                std::printf(" idle_cpu_ms=%.0f", ticks * 1000.0 / double(sysconf(_SC_CLK_TCK)));
            }
        }
        std::printf("\n");
    }
    // A program that does not end within 5 s of the request is killed, and
    // the run counts as failed.
    kill(pid, SIGTERM);
    bool ended = false;
    for (int i = 0; i < 500 && !ended; ++i) {
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        if (!ended)
            usleep(10000);
    }
    if (!ended) {
        std::fprintf(stderr, "start_watch: the program did not end within 5 s of SIGTERM\n");
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        status = 1;
    }
    XCloseDisplay(d);
    return status;
}
