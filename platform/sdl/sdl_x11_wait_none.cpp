// Without Xlib the backend always waits through SDL.
#include "platform/sdl/sdl_x11_wait.h"

namespace platform::sdl {

bool wait_for_x11_input(int32_t) {
    return false;
}

} // namespace platform::sdl
