/*
 * Parses the scale setting and picks the integer window scale from it, or from the display size
 * when it is unset.
 */
#include "platform/sdl/sdl_scale.h"

#include "platform/base/printable_text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace platform::sdl {

bool read_scale_setting(const char* setting, int& scale, std::string& error) {
    scale = 0;
    if (!setting || !*setting)
        return true;
    const char* end = setting + std::strlen(setting);
    int value = 0;
    auto [stop, ec] = std::from_chars(setting, end, value);
    // from_chars accepts no plus sign or spaces, and stop != end rejects trailing text such as
    // "2x".
    if (ec != std::errc() || stop != end || value < 1 || value > max_scale) {
        error = "QUILLMOOR_SCALE must be a whole number from 1 to " + std::to_string(max_scale) +
                ", not \"" + printable_text(setting) + "\"";
        return false;
    }
    scale = value;
    return true;
}

int choose_scale(int width, int height, int setting) {
    if (setting > 0)
        return std::min(setting, max_scale);
    // A 2560 x 1440 display gives min(3, 2) = 2; one below 800 x 600 gives 0, which is raised to
    // 1.
    int fit = std::min(width / design_width, height / design_height);
    return std::clamp(fit, 1, max_scale);
}

} // namespace platform::sdl
