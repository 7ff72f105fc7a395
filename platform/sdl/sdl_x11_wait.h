// Waiting for X events without SDL's own wait (sdl backend on X11).
#pragma once

#include <cstdint>

namespace platform::sdl {

// Blocks until the X connection has input or `timeout_ms` passes (-1: no
// limit). false when there is no X connection to wait on; the caller then
// waits through SDL instead.
//
// SDL's own wait wakes itself by sending a message to one of our windows
// over a second connection; when that window is being destroyed, the X
// server answers with an error that ends the program. Waiting on the
// connection ourselves sends nothing.
bool wait_for_x11_input(int32_t timeout_ms);

} // namespace platform::sdl
