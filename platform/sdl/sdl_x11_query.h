// Asking the X server what SDL answers from a cache or not at all (sdl
// backend on X11). Each returns false when there is no X connection to ask.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Sets `buttons` (1 left, 2 right, 4 middle) from the server's pointer state.
//
// SDL's SDL_GetGlobalMouseState keeps the answer of its last query until it
// takes in more X input; a program polling for a release without taking
// messages would see the button held for ever.
bool x11_pointer_buttons(uint32_t& buttons);

// Sets `free` to true when the keyboard focus is on none of another
// program's windows: on one of ours, on the root, or nowhere (it reverted
// there when our focused window was hidden, and no window manager moved it).
bool x11_focus_free(bool& free);

} // namespace platform::sdl
