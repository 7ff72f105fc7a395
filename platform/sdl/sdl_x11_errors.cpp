// X protocol errors must not end the program. SDL wakes its event wait by
// sending a message to one of our windows over a second connection to the
// X server; when that window has just been destroyed on the main
// connection, the server answers BadWindow, and Xlib's default handler
// exits the process. Such errors about our own vanished windows are
// harmless: they are dropped, anything else is reported on stderr.
#include "platform/sdl/sdl_x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>

namespace platform::sdl {

namespace {

int on_x_error(Display* display, XErrorEvent* e) {
    if (e->error_code == BadWindow && e->request_code == X_SendEvent)
        return 0;
    char text[160] = {};
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "quillmoor: X error ignored: %s (request %d)\n", text,
                 int(e->request_code));
    return 0;
}

bool installed = false;

} // namespace

void install_x11_error_handler() {
    installed = true;
    XSetErrorHandler(on_x_error);
}

void keep_x11_error_handler() {
    if (installed)
        XSetErrorHandler(on_x_error);
}

} // namespace platform::sdl
