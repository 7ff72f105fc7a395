// Internal: starting and stopping the platform core. Only platform start-up
// (platform/startup), which chooses the backend, includes this file.
#pragma once

#include "platform/backend.h"

#include <string>

namespace platform::core {

// Starts the core on `backend`, running the backend's start; false with the
// reason when that fails.
bool start(const backend::Backend& backend, std::string& error);

// Destroys every window, as destroy_window does for each top-level one.
void destroy_all_windows();

// Stops the backend and forgets every window, message and timer.
void stop();

// The message box shown when the backend has none of its own (nullptr: such
// a box answers at once with its default).
using MessageBoxFunction = MessageBoxResult (*)(WindowId owner, std::string_view text,
                                                std::string_view caption, MessageBoxStyle style);
void set_message_box_fallback(MessageBoxFunction show);

} // namespace platform::core
