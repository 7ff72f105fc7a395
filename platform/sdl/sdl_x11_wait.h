// Waiting for X events without SDL's own wait (sdl backend on X11).
#pragma once

#include <cstdint>

namespace platform::sdl {

// Blocks until the X connection or `wake_fd` (-1: none) has input, or
// `timeout_ms` passes (-1: no limit). false when no X connection is known
// (no window has been made yet, or another window system is in use); the
// caller then waits some other way.
//
// SDL's own wait wakes itself by sending a message to one of our windows
// over a second connection; when that window is being destroyed, the X
// server answers with an error that ends the program. Without any window it
// polls every millisecond. Waiting on the connection ourselves sends
// nothing and sleeps until something arrives.
bool wait_for_x11_input(int32_t timeout_ms, int wake_fd);

} // namespace platform::sdl
