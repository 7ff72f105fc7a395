// Telling why the X server that DISPLAY names cannot be used.
#pragma once

#include <string>

namespace platform::sdl {

// "" when DISPLAY is unset or its server answers (and always in a build
// without Xlib); otherwise the reason, naming the display.
std::string x11_display_problem();

} // namespace platform::sdl
