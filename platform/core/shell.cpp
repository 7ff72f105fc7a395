// Shell "open" through xdg-open, started with posix_spawn (no shell, so no
// quoting of the target is ever needed).
#include "platform/core/spawn.h"
#include "platform/core/window_store.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform::core {

std::vector<std::string>& shell_log() {
    static std::vector<std::string> log;
    return log;
}

bool spawn_detached(const std::vector<std::string>& argv, std::string& error) {
    if (argv.empty()) {
        error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        return false;
    }
    // Reap the child when it ends so that it does not stay a zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace platform::core

namespace platform {

bool shell_open(std::string_view target, std::string& error) {
    if (target.empty() || target.find('\0') != std::string_view::npos) {
        error = target.empty() ? "nothing to open" : "the target holds a NUL byte";
        return false;
    }
    const core::State& s = core::state();
    if (s.backend && s.backend->records_shell) {
        core::shell_log().emplace_back(target);
        return true;
    }
    return core::spawn_detached({"xdg-open", std::string(target)}, error);
}

} // namespace platform
