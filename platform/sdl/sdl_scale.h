// How the sdl backend picks the integer scale windows are shown at.
#pragma once

#include <string>

namespace platform::sdl {

// The smallest screen the runtime is laid out for; a scale is chosen so that
// this many unscaled pixels still fit on the display.
constexpr int design_width = 800;
constexpr int design_height = 600;
constexpr int max_scale = 8;

// The scale a setting (the value of QUILLMOOR_SCALE, or nullptr) asks for:
// 0 when it is unset or empty, so that the display decides. false + reason
// when it holds anything but a whole number 1..max_scale.
bool read_scale_setting(const char* setting, int& scale, std::string& error);

// The scale for a display of `width` x `height` pixels: `setting` when it is
// not 0, else the largest scale at which the design screen fits, at least 1.
int choose_scale(int width, int height, int setting);

} // namespace platform::sdl
