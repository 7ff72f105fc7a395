/*
 * Asks the X server directly, over SDL's connection, for the pointer buttons and the keyboard
 * focus. Both queries return false when no connection is found.
 */
#include "platform/sdl/sdl_x11_query.h"

#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_display.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

bool x11_pointer_buttons(uint32_t& buttons) {
    Display* display = x11_display();
    if (!display)
        return false;
    ::Window root = 0, child = 0;
    int root_x = 0, root_y = 0, x = 0, y = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y,
                       &mask))
        return false;
    // X numbers the right button 3 and the middle button 2, so Button3Mask sets bit 1 and
    // Button2Mask sets bit 2.
    buttons = ((mask & Button1Mask) ? 1u : 0u) | ((mask & Button3Mask) ? 2u : 0u) |
              ((mask & Button2Mask) ? 4u : 0u);
    return true;
}

bool x11_focus_free(bool& free) {
    Display* display = x11_display();
    if (!display)
        return false;
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    free = focus == None || focus == PointerRoot || focus == DefaultRootWindow(display);
    // The loop stops at the first of our windows that holds the focus; free stays false when none
    // of them does.
    for (auto it = state().windows.begin(); !free && it != state().windows.end(); ++it) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        free = SDL_GetWindowWMInfo(it->second.sdl, &info) && info.subsystem == SDL_SYSWM_X11 &&
               info.info.x11.window == focus;
    }
    return true;
}

} // namespace platform::sdl
