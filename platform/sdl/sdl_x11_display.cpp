/*
 * Finds SDL's X connection by asking the first window in the map for its window-system info. The
 * connection is cached in the shared state so it outlives every window.
 */
#include "platform/sdl/sdl_x11_display.h"

#include "platform/sdl/sdl_state.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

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

} // namespace platform::sdl
