/*
 * Flushes queued requests and returns at once when events have already been read; otherwise it
 * sleeps in poll. It returns true even after a timeout, so the caller pumps either way.
 */
#include "platform/sdl/sdl_x11_wait.h"

#include "platform/sdl/sdl_x11_display.h"

#include <X11/Xlib.h>

#include <poll.h>

namespace platform::sdl {

bool wait_for_x11_input(int32_t timeout_ms, int wake_fd) {
    Display* display = x11_display();
    if (!display)
        return false;
    XFlush(display);
    if (XPending(display) > 0)
        return true;
    pollfd p[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_fd, POLLIN, 0}};
    poll(p, wake_fd >= 0 ? 2 : 1, timeout_ms < 0 ? -1 : timeout_ms);
    return true;
}

} // namespace platform::sdl
