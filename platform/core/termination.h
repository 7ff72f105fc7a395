// Internal: the signal handlers behind termination requests.
#pragma once

namespace platform::core {

// Takes over SIGTERM, SIGINT and SIGHUP until remove_termination_handlers()
// puts the previous handlers back. false when the wake-up pipe cannot be made.
bool install_termination_handlers();
void remove_termination_handlers();

// A safe point of the queue: a request that arrived since the last one
// posts the quit message (once) and empties the wake-up pipe.
void take_termination_request();

} // namespace platform::core
