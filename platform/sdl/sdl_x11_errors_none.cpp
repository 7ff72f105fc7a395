// Without Xlib there is no X error handler to install.
#include "platform/sdl/sdl_x11_errors.h"

namespace platform::sdl {

void install_x11_error_handler() {
}
void keep_x11_error_handler() {
}

} // namespace platform::sdl
