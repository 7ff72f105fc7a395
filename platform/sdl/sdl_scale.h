// How the sdl backend picks the integer scale windows are shown at.
#pragma once

namespace platform::sdl {

// The smallest screen the runtime is laid out for; a scale is chosen so that
// this many unscaled pixels still fit on the display.
constexpr int design_width = 800;
constexpr int design_height = 600;
constexpr int max_scale = 8;

// The scale for a display of `width` x `height` pixels. A setting (the value
// of QUILLMOOR_SCALE, or nullptr) holding a whole number 1..8 wins; anything
// else in it is ignored. Otherwise the largest scale at which the design
// screen fits, at least 1.
int choose_scale(int width, int height, const char* setting);

} // namespace platform::sdl
