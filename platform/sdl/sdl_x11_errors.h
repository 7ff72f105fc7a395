// Keeps X protocol errors from ending the program (sdl backend on X11).
#pragma once

namespace platform::sdl {

// Installs a process-wide Xlib error handler that reports instead of
// exiting. SDL may put the default handler back while it works on a
// window, so the backend calls this again after its window operations.
void install_x11_error_handler();
// The same, when the handler was installed once (a no-op otherwise).
void keep_x11_error_handler();

} // namespace platform::sdl
