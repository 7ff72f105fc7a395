// SDL's own connection to the X server (sdl backend on X11).
#pragma once

struct _XDisplay;

namespace platform::sdl {

// The connection, found through any of our windows; nullptr before a window
// exists or when another window system is in use. It lasts as long as SDL's
// video, so it is kept for when no window is left.
_XDisplay* x11_display();

} // namespace platform::sdl
