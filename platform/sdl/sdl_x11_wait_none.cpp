// Without Xlib there is no X connection to wait on.
#include "platform/sdl/sdl_x11_wait.h"

namespace platform::sdl {

bool wait_for_x11_input(int32_t, int) {
    return false;
}

} // namespace platform::sdl
