/*
 * Tests the X server that DISPLAY names by opening, then at once closing, a connection of its own.
 * Only a failure yields a message, with the name passed through printable_text at 256.
 */
#include "platform/sdl/sdl_x11_probe.h"

#include "platform/base/printable_text.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace platform::sdl {

std::string x11_display_problem() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return {};
    if (Display* display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return {};
    }
    return "the X server of DISPLAY=\"" + printable_text(name, 256) + "\" does not answer";
}

} // namespace platform::sdl
