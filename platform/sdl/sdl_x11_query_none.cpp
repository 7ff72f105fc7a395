// Without Xlib there is no X server to ask.
#include "platform/sdl/sdl_x11_query.h"

namespace platform::sdl {

bool x11_pointer_buttons(uint32_t&) {
    return false;
}

bool x11_focus_free(bool&) {
    return false;
}

} // namespace platform::sdl
