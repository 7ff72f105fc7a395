// Without Xlib the X server cannot be asked directly.
#include "platform/sdl/sdl_x11_probe.h"

namespace platform::sdl {

std::string x11_display_problem() {
    return {};
}

} // namespace platform::sdl
