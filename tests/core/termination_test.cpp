// A termination request (SIGTERM, SIGINT, SIGHUP) sent to a running program
// ends it through ApplicationQuit: the application's Close event runs, then
// the process exits with status 0. The programs are the ending_* fixture
// images on the headless backend, busy in a wait on the runtime's clock
// when the signal comes.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A program on the headless backend whose stderr the test reads.
class Program {
  public:
    explicit Program(const char* path) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(fds[1], 2);
            close(fds[0]);
            close(fds[1]);
            setenv("QUILLMOOR_PLATFORM", "headless", 1);
            unsetenv("QUILLMOOR_SCRIPT");
            execl(path, path, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        m_err = fds[0];
    }
    ~Program() {
        if (m_pid > 0 && !m_reaped) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_err >= 0)
            close(m_err);
    }

    // Reads stderr until it holds `text` or ends; waits at most `limit_ms`
    // between two reads (a guard against a hang, not a measured time).
    bool read_until(const std::string& text, int limit_ms = 10000) {
        while (m_output.find(text) == std::string::npos) {
            pollfd p{m_err, POLLIN, 0};
            if (poll(&p, 1, limit_ms) != 1)
                return false;
            char buffer[512];
            ssize_t n = read(m_err, buffer, sizeof buffer);
            if (n <= 0)
                return false;
            m_output.append(buffer, size_t(n));
        }
        return true;
    }

    // Reads stderr to its end, then reaps the process: its exit status, or
    // -1 when it did not end by itself.
    int finish() {
        read_until("\x01 never printed");
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(100000);
        }
        return -1;
    }

    pid_t pid() const { return m_pid; }
    const std::string& output() const { return m_output; }

  private:
    pid_t m_pid = -1;
    int m_err = -1;
    bool m_reaped = false;
    std::string m_output;
};

const char kBusyShown[] = "message box: Message|busy -> OK";
const char kCloseRan[] = "message box (not shown, the program is ending): Message|Close -> OK";
const char kRanOn[] = "went on running";

} // namespace

TEST(Termination, EachSignalEndsABusyProgramThroughItsQuitPath) {
    struct Case {
        const char* program;
        int signal_number;
        bool stuck; // the busy wait never ends: the runtime ends the run itself
    };
    const Case cases[] = {
        {ENDING_BUSY, SIGTERM, false},   {ENDING_BUSY, SIGINT, false},
        {ENDING_BUSY, SIGHUP, false},    {ENDING_STUBBORN, SIGTERM, true},
        {ENDING_STUBBORN, SIGINT, true}, {ENDING_STUBBORN, SIGHUP, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + strsignal(c.signal_number));
        Program program(c.program);
        ASSERT_GT(program.pid(), 0);
        ASSERT_TRUE(program.read_until(kBusyShown)) << program.output();
        usleep(50000); // well inside the wait
        ASSERT_EQ(kill(program.pid(), c.signal_number), 0);
        EXPECT_EQ(program.finish(), 0) << program.output();
        EXPECT_NE(program.output().find(kCloseRan), std::string::npos) << program.output();
        EXPECT_EQ(program.output().find(kRanOn) != std::string::npos, c.stuck) << program.output();
    }
}
