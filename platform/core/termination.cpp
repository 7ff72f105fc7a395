// Requests to end the program: SIGTERM (a service manager or `kill`),
// SIGINT (Ctrl+C) and SIGHUP (the terminal or the session went away).
//
// The handler only notes the signal and writes a byte to a pipe; both are
// safe inside a signal handler. The queue turns the note into the quit
// message at its next peek, wait or clock read, and a backend that blocks
// watches the pipe so that the wait ends at once.
#include "platform/core/termination.h"

#include "platform/core/window_store.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platform::core {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t g_signal = 0;
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];
bool g_installed = false;

// A second Ctrl+C while the first is still being answered ends the program
// at once, as a user at a terminal expects; a repeated SIGTERM or SIGHUP
// leaves the orderly end that is under way alone.
void on_signal(int signal_number) {
    const int saved_errno = errno;
    if (g_signal != 0) {
        if (signal_number == SIGINT) {
            ::signal(SIGINT, SIG_DFL);
            ::raise(SIGINT);
        }
        errno = saved_errno;
        return;
    }
    g_signal = signal_number;
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] ssize_t written = ::write(g_pipe[1], &byte, 1);
    }
    errno = saved_errno;
}

void close_pipe() {
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

bool install_termination_handlers() {
    if (g_installed)
        return true;
    g_signal = 0;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaddset(&action.sa_mask, s);
    // Interrupted reads and writes go on; the waits that must end (poll)
    // return early whatever the flags say, and the pipe wakes them anyway.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_installed = true;
    return true;
}

void remove_termination_handlers() {
    if (!g_installed)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    close_pipe();
    g_signal = 0;
    g_installed = false;
}

void take_termination_request() {
    State& s = state();
    if (g_signal == 0 || s.termination_signal != 0)
        return;
    s.termination_signal = g_signal;
    char buffer[16];
    while (g_pipe[0] >= 0 && ::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    post_quit_message(0);
}

} // namespace platform::core

namespace platform {

int termination_signal() {
    return int(core::g_signal);
}

} // namespace platform

namespace platform::backend {

int termination_wake_fd() {
    return core::g_pipe[0];
}

} // namespace platform::backend
