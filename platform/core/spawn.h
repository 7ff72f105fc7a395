// Internal: starting a program without a shell.
#pragma once

#include <string>
#include <vector>

namespace platform::core {

// Starts `argv[0]` (looked up on PATH) with the arguments as they are, not
// waiting for it; the child is reaped in the background. false + reason
// when it cannot be started.
bool spawn_detached(const std::vector<std::string>& argv, std::string& error);

// Targets handed to shell_open on a backend that records them.
std::vector<std::string>& shell_log();

} // namespace platform::core
