#include "platform/sdl/sdl_x11_wait.h"

#include "platform/sdl/sdl_state.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <poll.h>

namespace platform::sdl {

namespace {

// SDL's connection to the X server, found through any of our windows. It
// lasts as long as SDL's video, so it is kept for when no window is left.
Display* x11_display() {
    if (state().x11_display)
        return static_cast<Display*>(state().x11_display);
    for (auto& [id, w] : state().windows) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(w.sdl, &info) && info.subsystem == SDL_SYSWM_X11)
            state().x11_display = info.info.x11.display;
        break;
    }
    return static_cast<Display*>(state().x11_display);
}

} // namespace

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
